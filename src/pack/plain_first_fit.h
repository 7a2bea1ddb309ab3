#pragma once

#include <algorithm>
#include <cstdint>
#include <limits>
#include <optional>

#include "pack/cell_box.h"

namespace tessarin {

// True when both corner probes of the scan lie inside the spaced window: then a
// position whose probe hits is one whose window is not free, and the scan's
// answer is simply the first position in row-major order with a free window.
inline bool ProbesInsideWindow(int spacing, int w, int h) {
  return spacing >= 0 && w >= 0 && h >= 0 && !(spacing == 0 && (w == 0 || h == 0));
}

// The first-fit scan as the atlas defines it, over any grid with Width, Height,
// Occupied and LastOccupiedColumn: every position in row-major order, a whole
// entry width skipped when one of the two right-hand corner probes hits an
// occupied cell, else the first position whose spaced rectangle is free. Where
// the probes lie inside the window, a blocked window also lets the scan go past
// every position that holds its rightmost occupied column: a long flat texture
// with wide entries would otherwise cost minutes.
template <typename Grid>
std::optional<CellPoint> PlainFirstFit(const Grid& grid, int spacing, int w, int h) {
  const int64_t s = spacing, W = grid.Width(), H = grid.Height();
  const bool skipBlocked = ProbesInsideWindow(spacing, w, h);
  // Window bounds far outside the grid act like the grid's edge; clamping keeps them in int.
  const auto clampToGrid = [](int64_t v, int64_t size) {
    return static_cast<int>(std::clamp<int64_t>(v, -1, size + 1));
  };
  for (int64_t y = 0; y <= H - h; ++y) {
    for (int64_t x = 0; x <= W - w;) {
      const int probeX = clampToGrid(x + w - 1, W);
      if (grid.Occupied(probeX, clampToGrid(y + h - 1, H)) || grid.Occupied(probeX, static_cast<int>(y))) {
        x += std::max(1, w);
        continue;
      }
      const int blocker = grid.LastOccupiedColumn(clampToGrid(x - s, W), clampToGrid(y - s, H), clampToGrid(x + w + s, W),
                                                  clampToGrid(y + h + s, H));
      if (blocker < 0) return CellPoint{static_cast<int>(x), static_cast<int>(y)};
      // Every position up to blocker + s has the blocker in its window as well.
      x = skipBlocked ? std::max(x + 1, blocker + s + 1) : x + 1;
    }
  }
  return std::nullopt;
}

}  // namespace tessarin
