#pragma once

#include <algorithm>
#include <cstdint>
#include <limits>
#include <optional>

namespace tessarin {

// A top-left corner chosen by a first-fit search.
struct CellPoint {
  int x = 0;
  int y = 0;
};

// The first-fit scan as the atlas defines it, over any grid with Width, Height,
// Occupied and AreaFree: every position in row-major order, a whole entry width
// skipped when one of the two right-hand corner probes hits an occupied cell,
// else the first position whose spaced rectangle is free. It decides the cases
// where the probes, not the spaced rectangle, settle the result (a negative
// spacing, a zero-area entry without spacing, negative sizes).
template <typename Grid>
std::optional<CellPoint> PlainFirstFit(const Grid& grid, int spacing, int w, int h) {
  const int64_t s = spacing, W = grid.Width(), H = grid.Height();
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
      if (grid.AreaFree(clampToGrid(x - s, W), clampToGrid(y - s, H), clampToGrid(x + w + s, W),
                        clampToGrid(y + h + s, H))) {
        return CellPoint{static_cast<int>(x), static_cast<int>(y)};
      }
      ++x;
    }
  }
  return std::nullopt;
}

}  // namespace tessarin
