#pragma once

#include <string>

#include "files/file_error.h"

namespace tessarin {

// The error of a descriptor that cannot be read, naming the frame at fault
// when there is one: "frame \"walk\": ..." or the reason alone.
inline TFileError AtlasError(const std::string& frame, const std::string& reason) {
  return TFileError(frame.empty() ? reason : "frame \"" + frame + "\": " + reason);
}

}  // namespace tessarin
