#pragma once

#include <optional>
#include <set>
#include <string>
#include <vector>

#include "cli/font_request.h"
#include "files/user_template.h"
#include "fonts/font_layout.h"
#include "layout/atlas_options.h"
#include "platform/input_paths.h"
#include "sheet/entry_marks.h"

namespace tessarin {

// One --split or --attach, as given; they run in the order given.
struct SetRequest {
  enum class Kind { Split, Attach };
  Kind kind;
  std::string text;
  bool operator==(const SetRequest&) const = default;
};

// The size of the glyph cells of --font.
struct GlyphCell {
  int width = 0;
  int height = 0;
  bool operator==(const GlyphCell&) const = default;
};

// What one run of the command-line packer is asked to do.
struct PackOptions {
  std::vector<std::string> inputs;   // image files, folders and project files, in order
  TInputScan scan;                   // how folders are read and their entries named
  std::vector<std::string> projectFolders;  // folders a project among the inputs keeps, read again after it
  std::vector<std::string> projectExcluded;  // pictures of those folders the project keeps out
  std::string output;                // texture file (.png or .webp); empty: no texture, no descriptor
  std::string format = "tessimage";  // descriptor format key, or "none"
  std::optional<TUserTemplate> userTemplate;  // writes the descriptor in place of format
  TAtlasOptions atlas;               // page size (or --size auto and --max-size), spacing, trimming, pages...
  std::optional<int> sortMode;       // 0 area, 1 longest side, 2 perimeter
  std::vector<FontRequest> fonts;    // font files, each added as one set of glyphs, in order
  int fontSize = 26;                 // pixel size of the fonts that give none of their own
  std::optional<GlyphCell> cell;     // glyph cell size; none: fitted to each font
  std::string charRanges;            // --chars; empty: the characters 32 to 126 unless charFiles give some
  std::vector<std::string> charFiles;  // --chars-file: every character of these UTF-8 texts
  GlyphShape fontLayout = GlyphShape::Cells;
  bool kerning = true;               // the BMFont lists the pairs the font kerns
  std::vector<SetRequest> setRequests;  // --split and --attach, interleaved as given
  bool detectSets = false;              // after them, sets of the entries whose names differ in a trailing number
  std::vector<std::string> applies;  // ENTRY=EFFECT[:key=value]... in the order given
  std::vector<std::string> pivots;      // NAME=X,Y in the order given
  std::vector<std::string> nineSlices;  // NAME=LEFT,TOP,RIGHT,BOTTOM in the order given
  std::optional<TPivot> defaultPivot;   // for every entry without its own; none: no pivot is written
  std::string projectPath;           // --save-project; empty: none
  bool premultiply = false;          // the texture's colour premultiplied by its alpha
  std::optional<int> quality;        // a .webp texture's lossy quality 0..100; nothing: lossless
  bool dryRun = false;               // pack and report, write nothing
  bool watch = false;                // after the first run, run again whenever an input changes
  bool allowUnpacked = false;
  bool quiet = false;
  bool timings = false;  // one line per phase on standard error
  // Reading atlases back: --unpack writes an atlas's frames to -o DIR; --verify
  // checks verifyAtlas against the INPUTs as sources, or without one this
  // run's own outputs against the sheet's pictures.
  std::string unpack;
  bool verify = false;
  std::string verifyAtlas;
  // The export settings given on the command line (or taken from a project),
  // by their keys: "size", "max-size", "spacing", "format", "output", "trim",
  // "alias", "extrude", "border", "multipack", "scale", "premultiply", "quality", "recursive", "names", "packer",
  // "heuristic", "size-rule", "trim-mode", "alpha-threshold", "trim-margin".
  std::set<std::string> given;
};

// Exit codes of the packer.
enum ExitCode : int {
  kExitDone = 0,
  kExitUsage = 1,
  kExitInput = 2,
  kExitUnpacked = 3,
  kExitOutput = 4,
  kExitFaults = 5,  // --verify found faults in the atlas
};

// The parsed options, or the exit code when the run ends here: 0 after --help or
// --version (printed to standard output), 1 after a usage error (printed to
// standard error).
struct ParsedCommandLine {
  std::optional<PackOptions> options;
  int exitCode = kExitDone;
};

ParsedCommandLine ParseCommandLine(int argc, const char* const* argv);

}  // namespace tessarin
