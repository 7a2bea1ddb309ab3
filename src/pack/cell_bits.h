#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace tessarin {

// A grid of cells, one bit each (1 occupied), for the first-fit scan. The words
// of one 64-column slice follow each other row by row, so the rows of a slice
// read as one contiguous run: the scan's window test ORs many rows of a few
// slices.
class CellBits {
 public:
  // An all-free grid of w x h cells; w and h may be 0.
  void Reset(int w, int h);

  int Width() const { return width_; }
  int Height() const { return height_; }

  // True when (x, y) lies inside the grid and is occupied.
  bool Occupied(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return false;
    return (Word(x >> 6, y) >> (x & 63) & 1) != 0;
  }
  // The rightmost column with an occupied cell in that area, or -1 when it is free.
  int LastOccupiedColumn(int x0, int y0, int x1, int y1) const;
  // Occupies columns [x0, x1) of rows [y0, y1); the range must lie inside the grid.
  void Fill(int x0, int y0, int x1, int y1);

  // The occupancy of columns 64 * slice to 64 * slice + 63 in row y.
  uint64_t Word(int slice, int y) const { return bits_[static_cast<size_t>(slice) * height_ + y]; }
  // OR of Word(slice, y) over the rows [y0, y1); only the rows between the
  // slice's first and last occupied row are read.
  uint64_t OrRows(int slice, int y0, int y1) const {
    const uint64_t* column = bits_.data() + static_cast<size_t>(slice) * height_;
    uint64_t acc = 0;
    for (int y = std::max(y0, firstRow_[slice]), end = std::min(y1, endRow_[slice]); y < end; ++y) acc |= column[y];
    return acc;
  }

  size_t Bytes() const { return BytesFor(width_, height_); }
  // What a w x h grid takes.
  static size_t BytesFor(int w, int h) {
    const size_t slices = (static_cast<size_t>(std::max(0, w)) + 63) / 64;
    return slices * static_cast<size_t>(std::max(0, h)) * sizeof(uint64_t) + 2 * slices * sizeof(int);
  }

 private:
  int width_ = 0;
  int height_ = 0;
  int slices_ = 0;
  std::vector<uint64_t> bits_;
  // Per slice, the rows [firstRow_, endRow_) hold all its occupied cells; an empty
  // range for a free slice. Sparse textures then cost little to OR over.
  std::vector<int> firstRow_;
  std::vector<int> endRow_;
};

// Bits lo to hi - 1 of a word set, for 0 <= lo < hi <= 64.
inline uint64_t BitRange(int lo, int hi) {
  const uint64_t upTo = hi == 64 ? ~uint64_t{0} : (uint64_t{1} << hi) - 1;
  return upTo & (~uint64_t{0} << lo);
}

}  // namespace tessarin
