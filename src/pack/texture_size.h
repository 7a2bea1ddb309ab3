#pragma once

namespace tessarin {

// The width and height of a texture, in pixels.
struct TTextureSize {
  int width = 0;
  int height = 0;
  bool operator==(const TTextureSize&) const = default;
};

}  // namespace tessarin
