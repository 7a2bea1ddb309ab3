#pragma once

#include <ostream>

#include "cli/pack_options.h"
#include "platform/notices.h"

namespace tessarin {

// Runs the packer: adds the inputs in order, then the glyph cells of the fonts
// (an input or font that cannot be read ends the run with kExitInput before
// anything is written), runs the --split and --attach requests in the order
// given, applies the effects, sorts, packs, writes the texture, the descriptor
// and the project file (two of them at one path is a usage error found before
// anything is read), and prints one summary line to out unless quiet, also
// when a file could not be written. Notices go to notices. Returns the exit code.
// How a run shows how it goes: the progress line of loading goes to progress
// (null: none), one line per phase with its milliseconds to timings (null: none).
struct PackReporting {
  std::ostream* progress = nullptr;
  std::ostream* timings = nullptr;
};
int RunPack(const PackOptions& options, Notices& notices, std::ostream& out, const PackReporting& reporting = {});

}  // namespace tessarin
