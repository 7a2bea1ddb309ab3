#pragma once

#include <string>

namespace tessarin {

// The file a path names, as one text for every spelling of it: absolute, with
// its symbolic links followed, also a last one whose target does not exist yet
// (writing through it creates that), "." and ".." folded.
std::string ResolvedFile(const std::string& path);

}  // namespace tessarin
