#pragma once

#include <map>
#include <string>
#include <vector>

#include "platform/pixmap.h"

namespace tessarin {

// What checking an atlas found.
struct TAtlasCheck {
  size_t frames = 0;
  size_t pages = 0;
  std::vector<std::string> faults;  // one line each, in order: outside, overlapping, pictures, sets
};

// Checks the atlas whose descriptor is at path: frames outside their page,
// reserved areas that overlap (aliases sharing one area excepted), frames whose
// whole picture differs from the source picture of their name, sources that
// no frame names, and animation members that are no frame. Throws TFileError
// ("Cannot read atlas PATH: ...") when the descriptor or a page cannot be read.
TAtlasCheck CheckAtlas(const std::string& path, const std::map<std::string, TPixmap>& sources);

}  // namespace tessarin
