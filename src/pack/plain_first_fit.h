#pragma once

#include <optional>
#include <vector>

#include "pack/cell_box.h"

namespace tessarin {

// True when both corner probes of the scan lie inside the spaced window: then a
// position whose probe hits is one whose window is not free, and the scan's
// answer is simply the first position in row-major order with a free window.
inline bool ProbesInsideWindow(int spacing, int w, int h) {
  return spacing >= 0 && w >= 0 && h >= 0 && !(spacing == 0 && (w == 0 || h == 0));
}

// The first-fit scan as the atlas defines it, over a width x height grid whose
// occupied cells are the placed boxes (inside the grid): every position in
// row-major order, a whole entry width skipped when one of the two right-hand
// corner probes (rows y and y + h - 1 of column x + w - 1) hits an occupied
// cell, else the first position whose spaced window, clipped to the grid, is
// free. It gives the same answer as trying position after position, but passes
// the positions that it can tell will fail in strides: its cost grows with the
// boxes met, not with the grid's area.
std::optional<CellPoint> PlainFirstFit(const std::vector<CellBox>& placed, int width, int height, int spacing, int w,
                                       int h);

}  // namespace tessarin
