#pragma once

#include <ostream>

#include "cli/pack_options.h"
#include "platform/notices.h"

namespace tessarin {

// --unpack: writes every frame of the atlas options.unpack as its whole
// picture, one PNG each, into the folder options.output, named after the frame
// (characters no file name may hold made "_"), and with --save-project a
// project of those pictures. Prints "Unpacked N frames to DIR" unless quiet.
// Returns the exit code: kExitInput when the atlas cannot be read,
// kExitOutput when a file cannot be written.
int RunUnpack(const PackOptions& options, Notices& notices, std::ostream& out);

}  // namespace tessarin
