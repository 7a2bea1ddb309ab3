#pragma once

#include <string>

namespace tessarin {

// Modification time of a file in seconds since the epoch; 0 when it cannot be read.
double FileModTime(const std::string& path);

}  // namespace tessarin
