#pragma once

#include <optional>
#include <string>
#include <vector>

#include "cli/pack_options.h"

namespace tessarin {

// The files a run with these options writes, in the order it writes them: the
// texture, its descriptor, the project file.
std::vector<std::string> OutputFiles(const PackOptions& options);

// The first file that names the same file as an earlier one of the list, as
// given; nothing when all differ. Paths are compared made absolute and normal.
std::optional<std::string> RepeatedFile(const std::vector<std::string>& files);

}  // namespace tessarin
