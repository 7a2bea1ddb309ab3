#pragma once

#include <optional>
#include <string>

#include "cli/pack_options.h"
#include "sheet/sheet.h"

namespace tessarin {

// Runs one --split or --attach request on the sheet. --split cuts the entry
// into cells (one set, or independent cells with ":separate") and removes the
// entry; --attach selects the root and attaches the frames in order, a refusal
// being told through the sheet's notices. The error text for a usage error
// (the sheet may then be half changed), or nothing.
std::optional<std::string> RunSetRequest(TSheet& sheet, const SetRequest& request);

}  // namespace tessarin
