/*
 * Turns the command line into PackOptions with CLI11. ParseCommandLine defines every option group
 * on one CLI::App, parses, runs the checks that span several options, and only then converts the
 * values held aside in local strings and structs (sort, size, font values, the --split and
 * --attach lists) into their typed fields. Those conversions run after the try block, so they only
 * see input that passed every validator. A parse or validation error returns no options, with
 * kExitUsage, or kExitDone when CLI11's exit code is 0, as for --help and --version. GivenSettings
 * records which export settings the command line named, so a project's settings apply only to the
 * rest.
 */
#include "cli/pack_options.h"

#include <CLI/CLI.hpp>
#include <cstdlib>
#include <map>

#include "cli/cell_size.h"
#include "cli/mark_requests.h"
#include "cli/template_options.h"
#include "files/atlas_reader.h"
#include "files/descriptor.h"
#include "files/texture_file.h"
#include "fonts/character_set.h"
#include "fonts/font_layout.h"
#include "layout/atlas_option_names.h"
#include "platform/image_io.h"

namespace tessarin {
namespace {

// The keys are the same three words --sort accepts through IsMember, so the .at lookup after
// parsing never meets an unknown key.
const std::map<std::string, int> kSortModes = {{"area", 0}, {"longest", 1}, {"perimeter", 2}};
// Used by CheckedTransformer on --names, which refuses any word that is not a key here.
const std::map<std::string, EntryNaming> kNamings = {{"file", EntryNaming::File}, {"relative", EntryNaming::Relative}};

// The words -f accepts: the key of each descriptor format, then "none".
std::vector<std::string> FormatKeys() {
  std::vector<std::string> keys;
  for (const auto& format : DescriptorFormats()) keys.push_back(format.key);
  keys.push_back("none");
  return keys;
}

// Checks a --cell value: the empty text when it is good, else the reason.
std::string CheckCell(const std::string& text) {
  // ParseCellSize gives nothing when the text is not in WxH form, which is refused before any
  // range is checked.
  const auto cell = ParseCellSize(text);
  if (!cell) return "expected WxH, such as 16x24";
  // Both bounds are inclusive, so a side of 0, as in 0x24, is refused.
  const auto inRange = [](int side) { return side >= 1 && side <= TFontLayout::kMaxCellSide; };
  if (!inRange(cell->first) || !inRange(cell->second)) {
    return "each side must be 1 to " + std::to_string(TFontLayout::kMaxCellSide);
  }
  // CLI11 validators treat an empty string as acceptance.
  return "";
}

// The values of --split and --attach, kept apart by CLI11 until they are interleaved.
struct SetOptionValues {
  // The lists are filled by CLI11; the option pointers let InOrder recognise each option in the
  // parse order.
  std::vector<std::string> splits, attaches;
  CLI::Option* split = nullptr;
  CLI::Option* attach = nullptr;
};

// An empty path would silently write nothing where the user asked for a file.
const CLI::Validator kNotEmpty(
    [](const std::string& value) { return value.empty() ? std::string("the path is empty") : std::string(); },
    "PATH");

// A repeatable option taking one value per occurrence, so that what follows is an INPUT.
CLI::Option* AddRepeatable(CLI::App& app, const std::string& name, std::vector<std::string>& values,
                           const std::string& description) {
  // Exactly one value per occurrence, and no extra arguments, so in "--pivot hero=0.5,1 a.png" the
  // file goes to INPUT; TakeAll keeps every occurrence instead of only the last.
  return app.add_option(name, values, description)
      ->expected(1)
      ->allow_extra_args(false)
      ->multi_option_policy(CLI::MultiOptionPolicy::TakeAll);
}

// CLI11 keeps each option's values in its own list; its parse order tells how
// the occurrences of the two options interleave on the command line.
std::vector<SetRequest> InOrder(const CLI::App& app, const SetOptionValues& values) {
  // The two counters index each option's own list and advance once per occurrence met.
  std::vector<SetRequest> requests;
  size_t split = 0, attach = 0;
  // parse_order lists an option once per occurrence. For "--split a=8x8 --attach r=f --split
  // b=4x4" this gives Split a, Attach r, Split b.
  for (const CLI::Option* option : app.parse_order()) {
    if (option == values.split) requests.push_back({SetRequest::Kind::Split, values.splits[split++]});
    if (option == values.attach) requests.push_back({SetRequest::Kind::Attach, values.attaches[attach++]});
  }
  return requests;
}

// Checks a --font value: the empty text when it is good, else the reason.
std::string CheckFont(const std::string& text) {
  // A size is only range-checked when the text carries one; a bare PATH passes.
  const FontRequest font = ParseFontRequest(text);
  if (font.size && (*font.size < 1 || *font.size > TMIFont::MAXSIZE)) {
    return "the size after the colon must be 1 to " + std::to_string(TMIFont::MAXSIZE);
  }
  return "";
}

// Checks a --chars value: the empty text when it is good, else the reason.
std::string CheckRanges(const std::string& text) { return CharacterRanges(text).error; }

// The values of the font options that are read once the command line is parsed.
struct FontOptionValues {
  std::vector<std::string> fonts;
  std::string cell;
  // "cells" is the default shown in help through capture_default_str, and it is what
  // TakeFontOptions keeps when the option is absent.
  std::string layout = "cells";
  bool noKerning = false;
};

void DefineFontOptions(CLI::App& app, PackOptions& options, FontOptionValues& values) {
  AddRepeatable(app, "--font", values.fonts,
                "Add the glyphs of a TrueType or OpenType font as one set, after the INPUTs; PATH:SIZE gives "
                "this font its own pixel size (repeatable)")
      ->check(CLI::Validator(CheckFont, "PATH[:SIZE]"));
  // This size applies to every font that has no PATH:SIZE of its own.
  app.add_option("--font-size", options.fontSize, "Pixel size of the fonts")
      ->check(CLI::Range(1, TMIFont::MAXSIZE))
      ->capture_default_str();
  app.add_option("--cell", values.cell, "Glyph cell size WxH (default: the widest character by the line height)")
      ->check(CLI::Validator(CheckCell, "WxH"));
  app.add_option("--chars", options.charRanges,
                 "Characters of the fonts: code points and ranges such as 32-126,0xA0-0x17F (default: 32-126)")
      ->check(CLI::Validator(CheckRanges, "RANGES"));
  // Each occurrence takes one value or more.
  app.add_option("--chars-file", options.charFiles,
                 "Add every character of these UTF-8 text files to the fonts' characters")
      ->expected(1, CLI::detail::expected_max_vector_size);
  app.add_option("--font-layout", values.layout,
                 "cells: each glyph centred in a cell of one size; glyphs: each glyph's own box of pixels")
      ->check(CLI::IsMember({"cells", "glyphs"}))
      ->capture_default_str();
  // The flag is inverted into options.kerning when the values are taken.
  app.add_flag("--no-kerning", values.noKerning, "Leave the fonts' kerning pairs out of the BMFont");
}

// Runs only after a successful parse, so every font text here has already passed CheckFont.
void TakeFontOptions(const FontOptionValues& values, PackOptions& options) {
  for (const auto& text : values.fonts) options.fonts.push_back(ParseFontRequest(text));
  // When ParseCellSize gives nothing, as for an absent --cell, options.cell keeps its existing
  // value.
  if (const auto cellSize = ParseCellSize(values.cell)) options.cell = GlyphCell{cellSize->first, cellSize->second};
  // IsMember limits the word to two values, so anything other than "glyphs" here is "cells".
  options.fontLayout = values.layout == "glyphs" ? GlyphShape::Glyphs : GlyphShape::Cells;
  options.kerning = !values.noKerning;
}

// --size auto instead of -W and -H, and --max-size, which only it takes.
void DefineAutoSize(CLI::App& app, PackOptions& options, std::string& size) {
  // excludes makes --size together with -W or -H a usage error.
  CLI::Option* sizeOption =
      app.add_option("--size", size, "auto: the smallest power-of-two texture that holds every entry")
          ->check(CLI::IsMember({"auto"}))
          ->excludes("-W")
          ->excludes("-H");
  // needs makes --max-size without --size a usage error.
  app.add_option("--max-size", options.atlas.maxSize, "Largest side that --size auto may choose")
      ->check(CLI::Range(1, kMaxImageSide))
      ->needs(sizeOption)
      ->capture_default_str();
}

// What a game pipeline asks of the atlas beyond packing the pictures as they are.
void DefinePipelineOptions(CLI::App& app, TAtlasOptions& atlas) {
  app.add_flag("--trim", atlas.trim,
               "Pack each picture's box of non-transparent pixels; descriptors say where it sits in the whole");
  app.add_flag("--alias", atlas.alias, "Pack pictures with identical pixels once; their names share the place");
  app.add_option("--extrude", atlas.extrude, "Repeat each picture's edge pixels N times around it")
      ->check(CLI::Range(0, 64))
      ->capture_default_str();
  // Up to half the largest side, since the border is kept on both opposite edges.
  app.add_option("--border", atlas.border, "Keep N free pixels along the texture's edges")
      ->check(CLI::Range(0, kMaxImageSide / 2))
      ->capture_default_str();
  app.add_flag("--multipack", atlas.multipack,
               "Open further textures NAME-0.png, NAME-1.png, ... when the entries do not fit one");
  app.add_option("--scale", atlas.scale, "Resample every picture by this factor first (0 < F <= 4)")
      ->check(CLI::Validator(
          [](const std::string& text) {
            // strtod gives 0 for text that does not start with a number, so such text fails the
            // "above 0" test.
            const double factor = std::strtod(text.c_str(), nullptr);
            return factor > 0 && factor <= 4 ? std::string() : std::string("the factor must be above 0 and at most 4");
          },
          "F"))
      ->capture_default_str();
}

// A choice among named values, refusing any other word with the list of those it takes.
template <typename Value>
void AddNamedOption(CLI::App& app, const std::string& flag, Value& value, const TNamedValues<Value>& names,
                    const std::string& help) {
  // The accepted words, in the order of names, for IsMember's check.
  std::vector<std::string> words;
  for (const auto& name : names) words.push_back(name.first);
  // The callback parses only words IsMember let through; the help names the first entry of names
  // as the default.
  app.add_option_function<std::string>(
         flag, [&value, &names](const std::string& word) { ParseName(names, word, value); },
         help + " (" + NamesText(names) + "; default " + names.front().first + ")")
      ->check(CLI::IsMember(words));
}

// How --trim finds each box, and making the sets whose frames share one.
void DefineTrimOptions(CLI::App& app, PackOptions& options) {
  // The names come from TrimModeNames; the default is its first entry.
  AddNamedOption(app, "--trim-mode", options.atlas.trimMode, TrimModeNames(),
                 "With --trim: a box per picture, or one per animation set (the union of its frames' boxes), so "
                 "that frames drawn at their anchor never move against each other");
  // The range stops at 254 so that a fully opaque pixel always counts as part of the box.
  app.add_option("--alpha-threshold", options.atlas.alphaThreshold,
                 "With --trim: pixels of alpha at most N count as transparent when finding the box (they are kept)")
      ->check(CLI::Range(0, 254))
      ->capture_default_str();
  app.add_option("--trim-margin", options.atlas.trimMargin,
                 "With --trim: keep N transparent pixels around each box, never beyond the picture")
      ->check(CLI::Range(0, kMaxImageSide))
      ->capture_default_str();
  // Only entries that are in no set yet after the split and attach requests are considered.
  app.add_flag("--detect-sets", options.detectSets,
               "After --split and --attach, make a set of every run of entries, in no set yet, whose names differ "
               "only in a trailing number (walk_01, walk_02, ...), ordered by its value, the lowest the root");
}

// How places are found, and the sizes --size auto may choose.
void DefinePackerOptions(CLI::App& app, TAtlasOptions& atlas) {
  // Each of these three takes its words and default from the names table it is given.
  AddNamedOption(app, "--packer", atlas.packer, PackerNames(),
                 "How places are found: first fit in entry order, or maximal free rectangles");
  AddNamedOption(app, "--heuristic", atlas.heuristic, HeuristicNames(),
                 "Where maxrects puts each entry; best tries each heuristic in four orders and keeps the smallest "
                 "atlas");
  AddNamedOption(app, "--size-rule", atlas.sizeRule, SizeRuleNames(),
                 "The sizes --size auto may choose: power-of-two sides, multiples of 4, square power of two, any");
  app.add_flag("--rotate", atlas.rotate,
               "Let maxrects place an entry turned a quarter where that packs tighter; the descriptor says so "
               "(json-hash, json-array, sparrow, libgdx, phaser3, cocos2d-plist)");
}

// How folders are read, and watching them.
void DefineFolderOptions(CLI::App& app, PackOptions& options) {
  app.add_flag("-r,--recursive", options.scan.recursive, "Enter the folders among the INPUTs at every depth");
  // The transformer maps file or relative to the enum; default_str only sets the help text shown.
  app.add_option("--names", options.scan.naming,
                 "Name a folder's entries after the file (file) or its path in the folder, such as "
                 "creatures/snowball/walk-0 (relative)")
      ->transform(CLI::CheckedTransformer(kNamings))
      ->default_str("file");
  // Only sets options.watch; the repeated runs are handled by RunPack.
  app.add_flag("--watch", options.watch,
               "After the first run, keep running and pack again whenever an input changes; Ctrl+C ends it");
}

// A check of one option value by a parser that gives the reason it refuses one.
template <typename Parser>
CLI::Validator ParsedBy(Parser parse, const std::string& form) {
  // The parser's Reason is empty for text it accepts, so CLI11 takes it as valid.
  return CLI::Validator([parse](const std::string& text) { return parse(text).Reason(); }, form);
}

// Where engines anchor each entry and which borders they keep unstretched.
void DefineMarkOptions(CLI::App& app, PackOptions& options) {
  // Each text is checked here but kept as the raw string in options.pivots.
  AddRepeatable(app, "--pivot", options.pivots,
                "Give an entry a pivot as fractions of its picture, such as hero=0.5,1 (repeatable)")
      ->check(ParsedBy(ParsePivotRequest, "NAME=X,Y"));
  // The callback dereferences ParsePivot's result, relying on the ParsedBy check having refused
  // any text it cannot parse.
  app.add_option_function<std::string>(
         "--default-pivot", [&options](const std::string& text) { options.defaultPivot = *ParsePivot(text); },
         "The pivot X,Y of every entry without its own (default: none written)")
      ->check(ParsedBy(ParsePivot, "X,Y"));
  AddRepeatable(app, "--nine-slice", options.nineSlices,
                "Give an entry nine-slice borders in pixels of its picture, such as button=4,4,4,4; a NAME.9.png "
                "nine-patch gives its own (repeatable)")
      ->check(ParsedBy(ParseNineSliceRequest, "NAME=LEFT,TOP,RIGHT,BOTTOM"));
}

// Reading an atlas back instead of, or after, packing one.
void DefineAtlasOptions(CLI::App& app, PackOptions& options) {
  // A folder path given with --unpack cannot be combined with --font.
  app.add_option("--unpack", options.unpack,
                 "Write every frame of an atlas (.json, .xml, .atlas) as its own PNG into the folder -o names")
      ->check(kNotEmpty)
      ->excludes("--font");
  // expected(0, 1) lets --verify stand alone; verifyAtlas then stays empty, and options.verify is
  // set from the count after parsing.
  app.add_option_function<std::string>(
         "--verify", [&options](const std::string& atlas) { options.verifyAtlas = atlas; },
         "Check ATLAS (frames outside their page, overlapping, differing from the INPUTs matched by name, "
         "missing set members; exit 5 for faults); last, without ATLAS, check this run's own outputs")
      ->expected(0, 1);
}

void DefineOptions(CLI::App& app, PackOptions& options, std::string& sort, SetOptionValues& sets) {
  // Positional; emptiness is only refused later, when neither --font, --unpack nor --verify ATLAS
  // is given.
  app.add_option("INPUT", options.inputs,
                 "Image file (PNG, JPEG, BMP), folder of image files, project file (.tsp) or atlas (.json, .xml, "
                 ".atlas; its frames), added in order; "
                 "required unless --font is given");
  app.add_option("-o,--output", options.output,
                 "Texture to write: NAME.png, or NAME.webp for WebP (\".png\" added when the name has no "
                 "extension; any other extension is refused); the descriptor goes beside it")
      ->check(kNotEmpty);
  app.add_option("-f,--format", options.format, "Descriptor format")
      ->check(CLI::IsMember(FormatKeys()))
      ->capture_default_str();
  app.add_option("-W,--width", options.atlas.size.width, "Texture width")
      ->check(CLI::Range(1, kMaxImageSide))
      ->capture_default_str();
  app.add_option("-H,--height", options.atlas.size.height, "Texture height")
      ->check(CLI::Range(1, kMaxImageSide))
      ->capture_default_str();
  app.add_option("-s,--spacing", options.atlas.spacing, "Free pixels kept between entries")
      ->check(CLI::Range(0, kMaxImageSide))
      ->capture_default_str();
  // Kept in a string so that an absent --sort leaves sortMode unset, meaning input order.
  app.add_option("--sort", sort, "Sort the entries, largest first, before packing (default: input order)")
      ->check(CLI::IsMember({"area", "longest", "perimeter"}));
  // The returned option pointers are stored so that InOrder can restore the interleaving.
  sets.split = AddRepeatable(app, "--split", sets.splits,
                             "Cut an entry into CW x CH cells, one set (independent cells with :separate), "
                             "and remove the entry: ENTRY=CWxCH[:separate] (repeatable)");
  sets.attach = AddRepeatable(app, "--attach", sets.attaches,
                              "Attach frames to a root in the order given: ROOT=FRAME[,FRAME]... (repeatable)");
  AddRepeatable(app, "--apply", options.applies,
                "Apply an effect to an entry before packing: ENTRY=EFFECT[:key=value]... (repeatable)");
  app.add_option("--save-project", options.projectPath, "Also save the sheet as a project file")->check(kNotEmpty);
  app.add_flag("--premultiply", options.premultiply,
               "Premultiply the texture's colour by its alpha (libGDX atlases say \"pma: true\")");
  app.add_option("--quality", options.quality, "Write a .webp texture lossy at quality Q (0..100) instead of lossless")
      ->check(CLI::Range(0, 100));
  app.add_flag("--dry-run", options.dryRun, "Pack and report, but write no file");
  app.add_flag("--allow-unpacked", options.allowUnpacked, "Exit with 0 even when some entries did not fit");
  app.add_flag("-q,--quiet", options.quiet, "Print no summary line and no progress");
  app.add_flag("--timings", options.timings, "Print the milliseconds of each phase to standard error");
}

// --unpack and --verify ATLAS read an atlas and pack nothing.
void CheckAtlasOptions(const PackOptions& options) {
  // Here -o names the folder the frames go to, so it is required.
  if (!options.unpack.empty() && options.output.empty()) {
    throw CLI::ValidationError("--unpack", "needs -o DIR, the folder the frames are written to");
  }
  // options.verify is true for --verify with or without an atlas.
  if (!options.unpack.empty() && (options.verify || !options.inputs.empty())) {
    throw CLI::ValidationError("--unpack", "reads one atlas and takes neither INPUTs nor --verify");
  }
  // Without an atlas, --verify checks this run's own outputs, and none of the following tests
  // apply.
  if (options.verifyAtlas.empty()) return;
  // A value that is not a descriptor name is most likely an INPUT taken by --verify's optional
  // argument, hence the hint in the message.
  if (!IsAtlasDescriptorName(options.verifyAtlas)) {
    throw CLI::ValidationError("--verify", options.verifyAtlas +
                                               " is no atlas descriptor (.json, .xml, .atlas); to check this run's "
                                               "outputs put --verify after the INPUTs");
  }
  // Checking a given atlas writes nothing, so an -o here would be ignored.
  if (!options.output.empty()) {
    throw CLI::ValidationError("--verify", "checking " + options.verifyAtlas +
                                               " writes nothing; give -o only to pack, with --verify after the INPUTs");
  }
}

// The export settings the command line gives, by their keys.
std::set<std::string> GivenSettings(const CLI::App& app) {
  std::set<std::string> given;
  // Any of -W, -H or --size marks the single "size" setting as given.
  if (app.count("--width") + app.count("--height") + app.count("--size") > 0) given.insert("size");
  for (const char* key : {"max-size", "spacing", "format", "output", "quality", "trim", "alias", "extrude", "border",
                          "multipack", "scale", "premultiply", "recursive", "names", "packer", "heuristic",
                          "size-rule", "rotate", "trim-mode", "alpha-threshold", "trim-margin"}) {
    // Every other key matches its long option name without the leading dashes.
    if (app.count(std::string("--") + key) > 0) given.insert(key);
  }
  return given;
}

}  // namespace

ParsedCommandLine ParseCommandLine(int argc, const char* const* argv) {
  CLI::App app{"Packs pictures into one texture atlas and writes the texture (PNG or WebP) and its descriptor.",
               "tessarin-pack"};
  // --version prints this text and ends the parse with exit code 0.
  app.set_version_flag("--version", "tessarin-pack 0.1.0");
  app.get_formatter()->column_width(30);
  PackOptions options;
  std::string sort, size;
  SetOptionValues sets;
  FontOptionValues fonts;
  DefineOptions(app, options, sort, sets);
  DefineFontOptions(app, options, fonts);
  DefineAutoSize(app, options, size);
  DefinePipelineOptions(app, options.atlas);
  DefinePackerOptions(app, options.atlas);
  DefineTrimOptions(app, options);
  DefineFolderOptions(app, options);
  TemplateOptionValues templateValues;
  DefineTemplateOptions(app, templateValues);
  DefineMarkOptions(app, options);
  DefineAtlasOptions(app, options);
  // The checks below throw CLI11 errors, so they share the parse's reporting and exit codes.
  try {
    app.parse(argc, argv);
    // Counted rather than read from verifyAtlas, since a bare --verify leaves that empty.
    options.verify = app.count("--verify") > 0;
    CheckAtlasOptions(options);
    // A glyph sheet alone is a whole job, so INPUT is needed only without --font.
    if (options.inputs.empty() && fonts.fonts.empty() && options.unpack.empty() && options.verifyAtlas.empty()) {
      throw CLI::RequiredError("INPUT");
    }
    // Runs inside the try, so any CLI::ParseError it throws is reported like a parse error.
    options.userTemplate = ReadUserTemplate(templateValues);
    // A lossy quality silently dropped would leave the user believing it was used.
    if (options.quality && !options.output.empty() &&
        TextureFileTypeOf(TexturePath(options.output)) != TextureFileType::WebP) {
      throw CLI::ValidationError("--quality", "only a .webp texture can be lossy, and " +
                                                  TexturePath(options.output) + " is not one");
    }
  } catch (const CLI::ParseError& error) {
    // app.exit prints the help, version or error message and gives 0 for help and version.
    const int code = app.exit(error);
    return {std::nullopt, code == 0 ? kExitDone : kExitUsage};
  }
  // Runs only after the try block has passed; a checked word always has its key in kSortModes.
  if (!sort.empty()) options.sortMode = kSortModes.at(sort);
  TakeFontOptions(fonts, options);
  // The IsMember check leaves size either empty or "auto".
  options.atlas.autoSize = size == "auto";
  // Needs the parsed app, since the interleaving comes only from its parse order.
  options.setRequests = InOrder(app, sets);
  // Read from the counts, so a setting given explicitly at its default value still counts as
  // given.
  options.given = GivenSettings(app);
  return {options, kExitDone};
}

}  // namespace tessarin
