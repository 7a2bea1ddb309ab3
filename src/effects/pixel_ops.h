#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "platform/pixmap.h"

namespace tessarin {

// The pixel at (x, y) as ARGB, or 0 (transparent black) outside the pixmap.
inline uint32_t SafeReadPixel(const TPixmap& pixmap, int x, int y) {
  if (x < 0 || y < 0 || x >= pixmap.Width() || y >= pixmap.Height()) return 0;
  if (pixmap.Format() == PixelFormat::RGBA8888) {  // the common format, read in place
    const uint8_t* p = pixmap.Row(y) + 4 * x;
    return Argb(p[3], p[0], p[1], p[2]);
  }
  return pixmap.ReadPixel(x, y);
}

// Writes the ARGB pixel at (x, y) when that lies inside the pixmap; does nothing otherwise.
inline void SafeWritePixel(TPixmap& pixmap, int x, int y, uint32_t pixel) {
  if (x < 0 || y < 0 || x >= pixmap.Width() || y >= pixmap.Height()) return;
  if (pixmap.Format() == PixelFormat::RGBA8888) {
    uint8_t* p = pixmap.Row(y) + 4 * x;
    p[0] = static_cast<uint8_t>(RedOf(pixel)), p[1] = static_cast<uint8_t>(GreenOf(pixel));
    p[2] = static_cast<uint8_t>(BlueOf(pixel)), p[3] = static_cast<uint8_t>(AlphaOf(pixel));
    return;
  }
  pixmap.WritePixel(x, y, pixel);
}

// A channel float truncated toward zero (2.9 -> 2, -2.9 -> -2). Values beyond the
// int range saturate and NaN gives 0, so no setting can make the conversion undefined.
inline int TruncateChannel(float value) {
  if (std::isnan(value)) return 0;
  return static_cast<int>(std::clamp(value, -2147483648.0f, 2147483520.0f));
}

}  // namespace tessarin
