#include "cli/pack_options.h"

#include <CLI/CLI.hpp>
#include <map>

#include "files/descriptor.h"
#include "platform/image_io.h"

namespace tessarin {
namespace {

const std::map<std::string, int> kSortModes = {{"area", 0}, {"longest", 1}, {"perimeter", 2}};

std::vector<std::string> FormatKeys() {
  std::vector<std::string> keys;
  for (const auto& format : DescriptorFormats()) keys.push_back(format.key);
  keys.push_back("none");
  return keys;
}

void DefineOptions(CLI::App& app, PackOptions& options, std::string& sort) {
  app.add_option("INPUT", options.inputs,
                 "Image file (PNG, JPEG, BMP), folder of image files, or project file (.tsp), added in order")
      ->required();
  app.add_option("-o,--output", options.output, "Texture PNG to write; the descriptor goes beside it");
  app.add_option("-f,--format", options.format, "Descriptor format")
      ->check(CLI::IsMember(FormatKeys()))
      ->capture_default_str();
  app.add_option("-W,--width", options.width, "Texture width")
      ->check(CLI::Range(1, kMaxImageSide))
      ->capture_default_str();
  app.add_option("-H,--height", options.height, "Texture height")
      ->check(CLI::Range(1, kMaxImageSide))
      ->capture_default_str();
  app.add_option("-s,--spacing", options.spacing, "Free pixels kept between entries")
      ->check(CLI::Range(0, kMaxImageSide))
      ->capture_default_str();
  app.add_option("--sort", sort, "Sort the entries, largest first, before packing (default: input order)")
      ->check(CLI::IsMember({"area", "longest", "perimeter"}));
  app.add_option("--apply", options.applies,
                 "Apply an effect to an entry before packing: ENTRY=EFFECT[:key=value]... (repeatable)")
      ->expected(1)
      ->allow_extra_args(false)  // one value per --apply: what follows is an INPUT
      ->multi_option_policy(CLI::MultiOptionPolicy::TakeAll);
  app.add_option("--save-project", options.projectPath, "Also save the sheet as a project file");
  app.add_flag("--allow-unpacked", options.allowUnpacked, "Exit with 0 even when some entries did not fit");
  app.add_flag("-q,--quiet", options.quiet, "Print no summary line");
}

}  // namespace

ParsedCommandLine ParseCommandLine(int argc, const char* const* argv) {
  CLI::App app{"Packs pictures into one texture atlas and writes the texture PNG and its descriptor.",
               "tessarin-pack"};
  app.set_version_flag("--version", "tessarin-pack 0.1.0");
  app.get_formatter()->column_width(30);
  PackOptions options;
  std::string sort;
  DefineOptions(app, options, sort);
  try {
    app.parse(argc, argv);
  } catch (const CLI::ParseError& error) {
    const int code = app.exit(error);
    return {std::nullopt, code == 0 ? kExitDone : kExitUsage};
  }
  if (!sort.empty()) options.sortMode = kSortModes.at(sort);
  return {options, kExitDone};
}

}  // namespace tessarin
