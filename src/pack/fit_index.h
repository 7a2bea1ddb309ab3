#pragma once

#include <cstddef>
#include <optional>
#include <vector>

#include "pack/block_level.h"
#include "pack/cell_bits.h"
#include "pack/fit_bounds.h"
#include "pack/plain_first_fit.h"
#include "pack/window_search.h"

namespace tessarin {

// The store of textures of at least kMinSide x kMinSide cells: the cells as bits,
// the block pyramid over them and what earlier searches found, so that the
// first-fit search rarely has to look at single cells.
class FitIndex {
 public:
  static constexpr int kMinSide = 128;
  static constexpr int kLevels = 6;  // block sides 2 to 64

  // True when a w x h texture is large enough for the index.
  static bool Suits(int w, int h) { return w >= kMinSide && h >= kMinSide; }

  // An all-free index over w x h cells; Suits(w, h) must hold.
  void Reset(int w, int h);

  int Width() const { return cells_.Width(); }
  int Height() const { return cells_.Height(); }
  bool Occupied(int x, int y) const { return cells_.Occupied(x, y); }
  bool AreaFree(int x0, int y0, int x1, int y1) const { return cells_.AreaFree(x0, y0, x1, y1); }
  int LastOccupiedColumn(int x0, int y0, int x1, int y1) const { return cells_.LastOccupiedColumn(x0, y0, x1, y1); }
  // Occupies columns [x0, x1) of rows [y0, y1); the range must lie inside the grid.
  void Fill(int x0, int y0, int x1, int y1);

  // The place that the plain first-fit scan chooses for a w x h entry, if any.
  std::optional<CellPoint> FindFirstFit(int spacing, int w, int h);

  size_t Bytes() const;

 private:
  CellBits cells_;
  std::vector<BlockLevel> levels_;  // levels_[i] has blocks of side 2^(i + 1)
  FitBounds bounds_;
  int boundsSpacing_ = 0;  // the spacing that bounds_ holds results for
  WindowSearch search_;
};

}  // namespace tessarin
