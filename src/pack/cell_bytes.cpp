/*
 * Stores one byte per cell, row by row, and answers occupancy and rightmost-occupied-column
 * queries. Reset always reallocates and clears the whole grid.
 */
#include "pack/cell_bytes.h"

#include <algorithm>

namespace tessarin {

void CellBytes::Reset(int w, int h) {
  width_ = w;
  height_ = h;
  cells_.assign(static_cast<size_t>(w) * h, 0);
}

bool CellBytes::Occupied(int x, int y) const {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return false;
  return cells_[static_cast<size_t>(y) * width_ + x] != 0;
}

int CellBytes::LastOccupiedColumn(int x0, int y0, int x1, int y1) const {
  x0 = std::max(0, x0), y0 = std::max(0, y0);
  x1 = std::min(width_, x1), y1 = std::min(height_, y1);
  int last = -1;
  // Once a column is found, later rows search only to its right, and the scan stops as soon as
  // column x1 - 1 is known to be occupied.
  for (int y = y0; y < y1 && last + 1 < x1; ++y) {
    const auto row = cells_.begin() + static_cast<ptrdiff_t>(y) * width_;
    for (int x = x1 - 1; x > std::max(last, x0 - 1); --x) {
      if (row[x]) {
        last = x;
        break;
      }
    }
  }
  return last;
}

void CellBytes::Fill(int x0, int y0, int x1, int y1) {
  for (int y = y0; y < y1; ++y) {
    const auto row = cells_.begin() + static_cast<ptrdiff_t>(y) * width_;
    std::fill(row + x0, row + x1, uint8_t{1});
  }
}

}  // namespace tessarin
