#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "sheet/rect.h"

namespace tessarin::reference {

// The straightforward occupancy grid: one byte per cell and a first-fit search
// that tries every position in row-major order, skipping a whole entry width when
// one of the two corner probes hits. Kept as the yardstick for the fast TAtlas.
class PlainAtlas {
 public:
  // A cleared grid of at least 1 x 1 cells and a spacing of at least 0.
  static PlainAtlas Create(int w, int h, int spacing) {
    PlainAtlas atlas;
    atlas.mWidth = std::max(1, w);
    atlas.mHeight = std::max(1, h);
    atlas.spacing = std::max(0, spacing);
    atlas.Clear();
    return atlas;
  }

  int mWidth = 0;
  int mHeight = 0;
  int spacing = 0;  // may be set directly, also to a negative value

  // Frees every cell.
  void Clear() { mCells.assign(static_cast<size_t>(mWidth) * mHeight, 0); }

  // The cell at (x, y): 1 occupied, 0 free; 0 for any point outside the grid.
  int GetCell(int x, int y) const {
    if (x < 0 || y < 0 || x >= mWidth || y >= mHeight) return 0;
    return Occupied(x, y) ? 1 : 0;
  }

  // 1 when no cell of the grid covered by r is occupied.
  int IsValid(const TRect& r) const { return AreaIsFree(r.x, r.y, r.w, r.h) ? 1 : 0; }

  // Marks every cell covered by r as occupied; r must lie inside the grid.
  int PlaceRect(const TRect& r) {
    for (int row = r.y; row < r.y + r.h; ++row) {
      std::fill_n(mCells.begin() + static_cast<ptrdiff_t>(row) * mWidth + r.x, std::max(0, r.w), uint8_t{1});
    }
    return 1;
  }

  // The first fitting place in row-major order into r.x, r.y and 1; else 0.
  int FindFirstFit(TRect& r) const {
    const int s = spacing, w = r.w, h = r.h;
    for (int y = 0; y <= mHeight - h; ++y) {
      for (int x = 0; x <= mWidth - w;) {
        if (GetCell(x + w - 1, y + h - 1) || GetCell(x + w - 1, y)) {
          x += std::max(1, w);
          continue;
        }
        if (AreaIsFree(x - s, y - s, w + 2 * s, h + 2 * s)) {
          r.x = x;
          r.y = y;
          return 1;
        }
        ++x;
      }
    }
    return 0;
  }

 private:
  bool AreaIsFree(int x, int y, int w, int h) const {
    const int x0 = std::max(0, x), y0 = std::max(0, y);
    const int x1 = std::min(mWidth, x + w), y1 = std::min(mHeight, y + h);
    for (int row = y0; row < y1; ++row) {
      for (int col = x0; col < x1; ++col) {
        if (Occupied(col, row)) return false;
      }
    }
    return true;
  }

  bool Occupied(int x, int y) const { return mCells[static_cast<size_t>(y) * mWidth + x] != 0; }

  std::vector<uint8_t> mCells;
};

}  // namespace tessarin::reference
