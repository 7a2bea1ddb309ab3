/*
 * Rotates a pixmap a quarter turn by copying each pixel's bytes into a new pixmap whose width and
 * height are swapped.
 */
#include "layout/turned_picture.h"

#include <cstring>

namespace tessarin {

TPixmap Turned(const TPixmap& pixels, TTurn turn) {
  const int w = pixels.Width(), h = pixels.Height();
  TPixmap turned(h, w, pixels.Format());
  const size_t bytes = static_cast<size_t>(BytesPerPixel(pixels.Format()));
  for (int y = 0; y < h; ++y) {
    const uint8_t* from = pixels.Row(y);
    for (int x = 0; x < w; ++x, from += bytes) {
      // For example, with w 3, h 2 and a clockwise turn, source (0, 0) lands at (1, 0) and source
      // (2, 1) at (0, 2).
      const int toX = turn == TTurn::Clockwise ? h - 1 - y : y;
      const int toY = turn == TTurn::Clockwise ? x : w - 1 - x;
      std::memcpy(turned.Row(toY) + static_cast<size_t>(toX) * bytes, from, bytes);
    }
  }
  return turned;
}

}  // namespace tessarin
