#pragma once

#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "cli/pack_options.h"
#include "platform/notices.h"
#include "sheet/sheet.h"

namespace tessarin {

// --verify ATLAS [SOURCE...]: checks the atlas against the pictures of the
// INPUTs (files and folders, matched to frames by entry name) and prints each
// fault on a line of out, then "ATLAS: N frames on P pages, K faults" unless
// quiet. Returns kExitFaults when there are faults, kExitInput when the atlas
// or a source cannot be read.
int RunVerify(const PackOptions& options, Notices& notices, std::ostream& out);

// Why --verify cannot check the outputs these options write (a format or
// texture it does not read back); nothing when it can.
std::optional<std::string> VerifyRefusal(const PackOptions& options);

// Checks the descriptors a run has just written (written, its files) against
// the sheet's pictures, telling each fault as a serious notice; the exit code
// when the outputs are not right, nothing when they are.
std::optional<int> VerifyOutputs(const TSheet& sheet, const PackOptions& options,
                                 const std::vector<std::string>& written, Notices& notices);

}  // namespace tessarin
