#pragma once

#include <cstdint>
#include <set>
#include <utility>

#include "platform/pixmap.h"

namespace tessarin {

using PixelSet = std::set<std::pair<int, int>>;

// The points of the pixmap whose pixel differs from background.
inline PixelSet PixelsOtherThan(const TPixmap& pixmap, uint32_t background) {
  PixelSet points;
  for (int y = 0; y < pixmap.Height(); ++y) {
    for (int x = 0; x < pixmap.Width(); ++x) {
      if (pixmap.ReadPixel(x, y) != background) points.insert({x, y});
    }
  }
  return points;
}

// The points of the rectangle (x, y, w, h).
inline PixelSet RectPoints(int x, int y, int w, int h) {
  PixelSet points;
  for (int row = y; row < y + h; ++row) {
    for (int col = x; col < x + w; ++col) points.insert({col, row});
  }
  return points;
}

// The points on the one-pixel edge of the rectangle (x, y, w, h).
inline PixelSet OutlinePoints(int x, int y, int w, int h) {
  PixelSet points = RectPoints(x, y, w, h);
  for (const auto& inner : RectPoints(x + 1, y + 1, w - 2, h - 2)) points.erase(inner);
  return points;
}

}  // namespace tessarin
