#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "platform/image.h"

namespace tessarin {

// A w x h RGBA image whose pixel (x, y) is pixelAt(x, y).
inline ImagePtr ImageOf(int w, int h, const std::function<uint32_t(int, int)>& pixelAt) {
  TPixmap pixmap(w, h, PixelFormat::RGBA8888);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) pixmap.WritePixel(x, y, pixelAt(x, y));
  }
  return TImage::FromPixmap(pixmap);
}

// A w x h RGBA image of one colour.
inline ImagePtr FlatImage(int w, int h, uint32_t pixel) {
  return ImageOf(w, h, [pixel](int, int) { return pixel; });
}

// A w x h transparent RGBA image with one pixel at (px, py).
inline ImagePtr DotImage(int w, int h, int px, int py, uint32_t pixel) {
  return ImageOf(w, h, [=](int x, int y) { return x == px && y == py ? pixel : 0u; });
}

// A pixel that tells its place apart from every other: opaque (x, y, 7).
constexpr uint32_t PlacePixel(int x, int y) {
  return Argb(255, static_cast<uint32_t>(x), static_cast<uint32_t>(y), 7);
}

inline uint32_t PixelAt(const ImagePtr& image, int x, int y) { return image->Lock().ReadPixel(x, y); }

}  // namespace tessarin
