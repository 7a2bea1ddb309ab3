#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace tessarin {

// Modification time of a file in seconds since the epoch; 0 when it cannot be read.
double FileModTime(const std::string& path);

// The whole contents of a regular file, read with one read call for a file
// that does not change meanwhile; nothing when it cannot be opened or read.
std::optional<std::vector<uint8_t>> ReadWholeFile(const std::string& path);

}  // namespace tessarin
