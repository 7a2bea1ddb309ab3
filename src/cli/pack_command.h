#pragma once

#include <ostream>

#include <string>
#include <vector>

#include "cli/output_files.h"
#include "cli/pack_options.h"
#include "platform/input_paths.h"
#include "platform/notices.h"
#include "platform/png_encode_bands.h"
#include "sheet/decoded_cache.h"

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
// With --watch, packs again whenever an input changes, until SIGINT or SIGTERM.
int RunPack(const PackOptions& options, Notices& notices, std::ostream& out, const PackReporting& reporting = {});

// Tells, and is true, when two outputs of the options name one file.
bool OutputsRepeat(const PackOptions& options, Notices& notices);

// What one run did: its exit code, the summary line (empty when the run ended
// before packing), the files it wrote, the folders a project had it read, and
// the files it writes (with a project's output among them).
struct TPackRun {
  int exitCode = kExitDone;
  std::string summary;
  std::vector<std::string> written;
  std::vector<std::string> folders;
  TOwnOutputs outputs;
};

// What a run keeps for the next when runs repeat: the pictures decoded, by
// file, and what encoding each texture left.
struct TRunMemory {
  TDecodedCache pictures;
  std::vector<TPngBandMemory> textures;
};

// One run of RunPack over inputs already expanded. The first project among
// them gives the export settings the options do not. Pictures of folders that
// are the run's outputs (TOwnOutputs) are left out; an output that would be
// written over a file the run reads is refused. With memory, only files that
// changed are decoded and only texture rows that changed are encoded.
TPackRun PackInputs(const PackOptions& options, const std::vector<PackInput>& inputs, Notices& notices,
                    const PackReporting& reporting, TRunMemory* memory);

}  // namespace tessarin
