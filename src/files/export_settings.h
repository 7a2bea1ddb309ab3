#pragma once

#include <optional>
#include <string>

#include <vector>

#include "layout/atlas_options.h"
#include "platform/input_paths.h"

namespace tessarin {

// How a sheet is exported, as a project keeps it so that the next export
// writes the same outputs without being told again.
struct TExportSettings {
  TAtlasOptions atlas;
  std::string format;  // descriptor format key; empty: not chosen
  std::string output;  // the texture path, relative to the project file's folder unless absolute; empty: not chosen
  bool premultiply = false;
  std::optional<int> quality;  // a .webp texture's lossy quality, 0..100; nothing: lossless
  // The folders whose pictures the sheet takes, relative to the project file's
  // folder unless absolute, and how they are read: a re-run reads them again.
  std::vector<std::string> folders;
  TInputScan scan;
  // Pictures of those folders that the user took out of the sheet, kept out
  // when the folders are read again; paths as the folders' are.
  std::vector<std::string> excluded;

  bool IsDefault() const { return *this == TExportSettings{}; }
  bool operator==(const TExportSettings&) const = default;
};

// The settings as "key=value" lines, one per setting that differs from its
// default, in a fixed order, one "folder=" line per folder and one "exclude="
// line per excluded picture; empty for default settings. A path that holds a
// line break cannot be kept and is left out.
std::string SettingsText(const TExportSettings& settings);

// The path (an output or a folder) as a project at projectFile keeps it: relative to the project's
// folder, or absolute when there is no project file.
std::string OutputForProject(const std::string& output, const std::string& projectFile);

// The path of an output or folder that a project at projectFile keeps: a
// relative one joined to the project's folder.
std::string OutputOfProject(const std::string& kept, const std::string& projectFile);

// The path a project at projectFile keeps for an entry's picture file: a
// relative one made relative to the project's folder, so that the project
// names the same file from any working folder; an absolute one, or any with
// no project file, as it is. OutputOfProject reads it back.
std::string FileForProject(const std::string& file, const std::string& projectFile);

// The settings of a project at fromProject as a project at toProject keeps
// them: the output, the folders and the excluded pictures relative to the new project's folder
// (absolute when toProject is empty).
TExportSettings SettingsMovedTo(TExportSettings settings, const std::string& fromProject, const std::string& toProject);

// The settings of such lines; unknown keys are skipped, so that a later
// version's settings do not make a project unreadable. Nothing when a known
// key has a value out of range, with the reason in error.
std::optional<TExportSettings> ParseSettingsText(const std::string& text, std::string& error);

}  // namespace tessarin
