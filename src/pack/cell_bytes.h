#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace tessarin {

// A grid of cells, one byte each (1 occupied): the store of textures a few
// columns wide, where a byte per cell takes less room than a row of bits.
class CellBytes {
 public:
  // An all-free grid of w x h cells; w and h may be 0.
  void Reset(int w, int h);

  int Width() const { return width_; }
  int Height() const { return height_; }

  // True when (x, y) lies inside the grid and is occupied.
  bool Occupied(int x, int y) const;
  // True when no occupied cell lies in columns [x0, x1) and rows [y0, y1), clipped to the grid.
  bool AreaFree(int x0, int y0, int x1, int y1) const { return LastOccupiedColumn(x0, y0, x1, y1) < 0; }
  // The rightmost column with an occupied cell in that area, or -1 when it is free.
  int LastOccupiedColumn(int x0, int y0, int x1, int y1) const;
  // Occupies columns [x0, x1) of rows [y0, y1); the range must lie inside the grid.
  void Fill(int x0, int y0, int x1, int y1);

  size_t Bytes() const { return cells_.size(); }

 private:
  int width_ = 0;
  int height_ = 0;
  std::vector<uint8_t> cells_;
};

}  // namespace tessarin
