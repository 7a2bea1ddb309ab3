#pragma once

#include <cstddef>
#include <optional>
#include <vector>

#include "pack/cell_bits.h"
#include "pack/cell_box.h"
#include "pack/fit_bounds.h"
#include "pack/free_rects.h"
#include "sheet/rect.h"

namespace tessarin {

// The texture as a grid of cells, one per pixel, each free or occupied, with the
// first-fit search that places entries with a clearance of `spacing` pixels.
// Its cost follows the entries placed since the last Clear, not the texture's area.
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

  // Bytes that the placed entries and the search structures take: they grow
  // with the entries and the texture's height, not with its area, as long as
  // no search needs the scan's cells (a negative spacing, an empty entry).
  size_t StorageBytes() const;

 private:
  // The placed rectangles, clipped to the grid, are the occupied cells. The
  // free rectangles hold the texture's free space with every placed rectangle
  // grown by mFreeSpacing; they are rebuilt when the spacing has changed since.
  // FindFirstFit does that, and it keeps the fit bounds, which do not change
  // what the atlas holds, hence mutable.
  std::vector<CellBox> mPlaced;
  int mGridWidth = 0;
  int mGridHeight = 0;
  mutable FreeRects mFree;
  mutable int mFreeSpacing = 0;
  mutable bool mFreeCurrent = false;
  mutable FitBounds mBounds;
  // Where the scan's corner probes decide, the scan runs over cells as bits,
  // made from the placed rectangles when a search first needs them after a Clear.
  mutable CellBits mScanCells;
  mutable bool mScanCellsCurrent = false;

  const CellBits& ScanCells() const;
  CellBox Grown(const CellBox& box, int by) const;
  void RebuildFreeSpace() const;
  std::optional<CellPoint> FirstFreeWindow(int w, int h) const;
};

}  // namespace tessarin
