#pragma once

#include <cstddef>
#include <variant>

#include "pack/cell_bits.h"
#include "pack/cell_bytes.h"
#include "pack/fit_index.h"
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

  // Frees every cell, for a grid of the current mWidth x mHeight.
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

  // Bytes that the cells and the search structures take: at most one per cell.
  size_t StorageBytes() const;

 private:
  // Textures with a side too short for the fit index keep the cells as bits (or
  // as bytes where that takes less room) and the plain scan; the others the fit
  // index. The search updates the index's caches, which do not change what the
  // atlas holds, hence mutable.
  mutable std::variant<CellBytes, CellBits, FitIndex> mCells;

  // Makes mCells a Store over the current size, all free.
  template <typename Store>
  void ResetStore();
};

}  // namespace tessarin
