#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <vector>

#include "pack/cell_box.h"
#include "pack/free_rect_index.h"

namespace tessarin {

// The free part of a w x h area as its maximal free rectangles: every free
// box of the area lies inside one of them, so the first corner in row-major
// order at which a w x h box is free is the top-left corner of one of them.
class FreeRects {
 public:
  // Makes the whole w x h area free. An area of the same size costs what was
  // added since the last reset, not the area.
  void Reset(int w, int h);
  // Takes the part of `obstacle` inside the area out of the free space.
  void Occupy(const CellBox& obstacle);
  // The smallest (y, x) at which a w x h box (w, h >= 1) is free, searching
  // from row fromRow's neighbourhood on; earlier rows must hold no such place.
  std::optional<CellPoint> FirstFit(int w, int h, int fromRow) const { return index_.FirstFit(w, h, fromRow); }

  size_t Bytes() const;

 private:
  // The pieces of the rectangles the obstacle cuts, by the side of the obstacle
  // they lie on: a piece can only lie inside a piece of the same side.
  enum Side { kLeft, kRight, kAbove, kBelow };

  void Cut(const CellBox& box, const CellBox& obstacle);
  static void KeepLargest(std::vector<CellBox>& side);

  int width_ = 0;
  int height_ = 0;
  FreeRectIndex index_;
  // Scratch of Occupy.
  std::vector<FreeRectIndex::Entry> touching_;
  std::vector<CellBox> neighbours_;
  std::array<std::vector<CellBox>, 4> pieces_;
};

}  // namespace tessarin
