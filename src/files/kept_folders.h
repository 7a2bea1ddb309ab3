#pragma once

#include <optional>
#include <string>
#include <vector>

#include "files/export_settings.h"
#include "platform/input_paths.h"

namespace tessarin {

// The paths a project at projectFile keeps (folders or excluded pictures), as files to read.
std::vector<std::string> KeptPaths(const std::vector<std::string>& kept, const std::string& projectFile);

// The settings with the picture file excluded, when reading the kept folders
// again would add it and it is not excluded yet; nothing otherwise. The
// document's settings keep paths as a project at projectFile does.
std::optional<TExportSettings> WithExclusion(TExportSettings settings, const std::string& file,
                                             const std::string& projectFile);

// The inputs without the pictures of these files.
std::vector<PackInput> WithoutExcluded(std::vector<PackInput> inputs, const std::vector<std::string>& excluded);

}  // namespace tessarin
