#pragma once

#include <string>

#include "cli/pack_options.h"
#include "files/export_settings.h"

namespace tessarin {

// The export settings a project saved by this run keeps: those given on the
// command line or taken from a project, the output made relative to the
// project file's folder. A run without such options keeps default settings,
// so its project file is the same as one without settings.
TExportSettings SettingsToKeep(const PackOptions& options);

// The options with every export setting that the project file at projectFile
// keeps and the command line does not give taken from the project, its output
// relative to that file's folder.
PackOptions WithProjectSettings(PackOptions options, const TExportSettings& settings, const std::string& projectFile);

}  // namespace tessarin
