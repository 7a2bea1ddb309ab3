#pragma once

#include <cstdint>
#include <vector>

#include "sheet/rect.h"

namespace tessarin {

// The texture as a grid of cells, one per pixel, each free or occupied, with the
// first-fit search that places entries with a clearance of `spacing` pixels.
class TAtlas {
 public:
  // A new, cleared atlas of at least 1 x 1 cells and a spacing of at least 0.
  static TAtlas Create(int w, int h, int spacing);

  int mWidth = 0;
  int mHeight = 0;
  int spacing = 0;  // may be set directly, also to a negative value

  // Frees every cell.
  void Clear();
  // The cell at (x, y): 1 occupied, 0 free; 0 for any point outside the grid.
  int GetCell(int x, int y) const;
  // 1 when no cell of the grid covered by r is occupied; cells outside the grid are not tested.
  int IsValid(const TRect& r) const;
  // Marks every cell covered by r as occupied; r must lie inside the grid.
  int PlaceRect(const TRect& r);
  // Writes the first fitting place in row-major order into r.x and r.y and
  // returns 1; returns 0 and leaves r unchanged when there is none.
  int FindFirstFit(TRect& r) const;

 private:
  bool AreaIsFree(int x, int y, int w, int h) const;
  bool Occupied(int x, int y) const { return mCells[static_cast<size_t>(y) * mWidth + x] != 0; }

  std::vector<uint8_t> mCells;
};

}  // namespace tessarin
