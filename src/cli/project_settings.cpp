/*
 * Moves export settings between PackOptions and a project's TExportSettings through a table of
 * links, each naming a key and copying its fields in both directions. SettingsToKeep copies, for
 * saving, only the settings whose key is in given, making output, folders and exclusions relative
 * to the project file. WithProjectSettings fills in, from a loaded project, the keys the command
 * line lacks and marks them given, so that a later save in the same run keeps them as well.
 */
#include "cli/project_settings.h"

#include <filesystem>
#include <functional>
#include <vector>

namespace tessarin {
namespace {

// One export setting as the command line and a project both hold it.
struct TSettingLink {
  const char* key;
  // take copies from project settings into options and keep copies the other way, so one table
  // serves both loading and saving.
  std::function<void(const TExportSettings& from, PackOptions& to)> take;
  std::function<void(const PackOptions& from, TExportSettings& to)> keep;
};

// Copies one field between the options' atlas and the settings' atlas.
template <auto Field>
TSettingLink AtlasLink(const char* key) {
  // Field is a pointer to a TAtlasOptions member, applied to the atlas on both sides.
  return {key, [](const TExportSettings& from, PackOptions& to) { to.atlas.*Field = from.atlas.*Field; },
          [](const PackOptions& from, TExportSettings& to) { to.atlas.*Field = from.atlas.*Field; }};
}

const std::vector<TSettingLink>& Links() {
  // A function-local static, built on the first call and shared by every call after it.
  static const std::vector<TSettingLink> links = {
      {"size",
       [](const TExportSettings& from, PackOptions& to) {
         // size and autoSize travel together under one key, so a project keeps --size auto and not
         // only a fixed size.
         to.atlas.size = from.atlas.size;
         to.atlas.autoSize = from.atlas.autoSize;
       },
       [](const PackOptions& from, TExportSettings& to) {
         to.atlas.size = from.atlas.size;
         to.atlas.autoSize = from.atlas.autoSize;
       }},
      AtlasLink<&TAtlasOptions::maxSize>("max-size"),
      AtlasLink<&TAtlasOptions::spacing>("spacing"),
      AtlasLink<&TAtlasOptions::trim>("trim"),
      AtlasLink<&TAtlasOptions::alias>("alias"),
      AtlasLink<&TAtlasOptions::extrude>("extrude"),
      AtlasLink<&TAtlasOptions::border>("border"),
      AtlasLink<&TAtlasOptions::multipack>("multipack"),
      AtlasLink<&TAtlasOptions::scale>("scale"),
      AtlasLink<&TAtlasOptions::packer>("packer"),
      AtlasLink<&TAtlasOptions::heuristic>("heuristic"),
      AtlasLink<&TAtlasOptions::sizeRule>("size-rule"),
      AtlasLink<&TAtlasOptions::rotate>("rotate"),
      AtlasLink<&TAtlasOptions::trimMode>("trim-mode"),
      AtlasLink<&TAtlasOptions::alphaThreshold>("alpha-threshold"),
      AtlasLink<&TAtlasOptions::trimMargin>("trim-margin"),
      {"premultiply", [](const TExportSettings& from, PackOptions& to) { to.premultiply = from.premultiply; },
       [](const PackOptions& from, TExportSettings& to) { to.premultiply = from.premultiply; }},
      {"quality", [](const TExportSettings& from, PackOptions& to) { to.quality = from.quality; },
       [](const PackOptions& from, TExportSettings& to) { to.quality = from.quality; }},
      {"recursive", [](const TExportSettings& from, PackOptions& to) { to.scan.recursive = from.scan.recursive; },
       [](const PackOptions& from, TExportSettings& to) { to.scan.recursive = from.scan.recursive; }},
      {"names", [](const TExportSettings& from, PackOptions& to) { to.scan.naming = from.scan.naming; },
       [](const PackOptions& from, TExportSettings& to) { to.scan.naming = from.scan.naming; }},
  };
  return links;
}

// Whether the settings hold a value of their own for the link's setting.
bool Stores(const TExportSettings& settings, const TSettingLink& link) {
  // Passes the setting through a default PackOptions into empty settings; the result differs from
  // TExportSettings{} only when the project holds a value other than the default, so a setting
  // stored at its default counts as not stored.
  PackOptions held;
  link.take(settings, held);
  TExportSettings kept;
  link.keep(held, kept);
  return !(kept == TExportSettings{});
}

// The folders among the inputs and those a project read keeps, relative to the
// project file to be saved.
std::vector<std::string> FoldersToKeep(const PackOptions& options) {
  std::vector<std::string> folders;
  for (const auto& input : options.inputs) {
    std::error_code error;
    // A path whose check fails is treated as no folder and is not kept.
    if (std::filesystem::is_directory(input, error)) folders.push_back(input);
  }
  folders.insert(folders.end(), options.projectFolders.begin(), options.projectFolders.end());
  // Every folder, including those read from an earlier project, is rewritten relative to the new
  // project file.
  for (auto& folder : folders) folder = OutputForProject(folder, options.projectPath);
  return folders;
}

}  // namespace

TExportSettings SettingsToKeep(const PackOptions& options) {
  TExportSettings settings;
  for (const auto& link : Links()) {
    // Keys not given stay at TExportSettings defaults, so a run without export options saves
    // default settings.
    if (options.given.count(link.key)) link.keep(options, settings);
  }
  // The format goes with the output: together they name the files an export writes.
  if (options.given.count("output") && !options.projectPath.empty()) {
    // The output is kept only when a project is being saved, since it is stored relative to that
    // file.
    settings.output = OutputForProject(options.output, options.projectPath);
  }
  // Thus "-o a.png" alone also keeps the format, even the default "tessimage", so a reload writes
  // the same descriptor.
  if (options.given.count("format") || !settings.output.empty()) settings.format = options.format;
  if (!options.projectPath.empty()) {
    settings.folders = FoldersToKeep(options);
    for (const auto& picture : options.projectExcluded) {
      settings.excluded.push_back(OutputForProject(picture, options.projectPath));
    }
  }
  return settings;
}

PackOptions WithProjectSettings(PackOptions options, const TExportSettings& settings,
                                const std::string& projectFile) {
  for (const auto& link : Links()) {
    // The command line wins: a key already given is left alone, and so is one the project holds
    // only at its default value.
    if (options.given.count(link.key) || !Stores(settings, link)) continue;
    link.take(settings, options);
    // Marking the key given lets SettingsToKeep keep it if this run also saves a project.
    options.given.insert(link.key);
  }
  if (!options.given.count("format") && !settings.format.empty()) {
    options.format = settings.format;
    // An empty format or output in the project means it keeps none, and the option keeps its own
    // value.
    options.given.insert("format");
  }
  if (!options.given.count("output") && !settings.output.empty()) {
    // The kept output is read back through OutputOfProject with the project file, the counterpart
    // of OutputForProject in saving.
    options.output = OutputOfProject(settings.output, projectFile);
    options.given.insert("output");
  }
  // Folders and exclusions are appended, so what the inputs already hold stays and the project's
  // folders are read after it.
  for (const auto& folder : settings.folders) options.projectFolders.push_back(OutputOfProject(folder, projectFile));
  for (const auto& picture : settings.excluded) {
    options.projectExcluded.push_back(OutputOfProject(picture, projectFile));
  }
  return options;
}

}  // namespace tessarin
