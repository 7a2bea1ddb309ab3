/*
 * Keeps the bit grid in 64-column slices, together with each slice's band of occupied rows. Fill
 * widens these bands, and both same-size Reset and OrRows touch only the rows inside them.
 */
#include "pack/cell_bits.h"

#include <algorithm>
#include <bit>

namespace tessarin {

void CellBits::Reset(int w, int h) {
  // A grid of the same size is cleared where it holds occupied cells only, so
  // that clearing a large texture that holds a few entries costs little.
  if (w == width_ && h == height_) {
    for (int slice = 0; slice < slices_; ++slice) {
      // An empty band, with its first row at or past its end, means the slice holds no occupied
      // cell.
      if (firstRow_[slice] >= endRow_[slice]) continue;
      uint64_t* column = bits_.data() + static_cast<size_t>(slice) * height_;
      std::fill(column + firstRow_[slice], column + endRow_[slice], uint64_t{0});
    }
    std::fill(firstRow_.begin(), firstRow_.end(), h);
    std::fill(endRow_.begin(), endRow_.end(), 0);
    return;
  }
  width_ = w;
  height_ = h;
  // A width of 100 needs two slices, and the second uses only its first 36 bits, for columns 64 to
  // 99.
  slices_ = (w + 63) / 64;
  bits_.assign(static_cast<size_t>(slices_) * h, 0);
  firstRow_.assign(slices_, h);
  endRow_.assign(slices_, 0);
}

int CellBits::LastOccupiedColumn(int x0, int y0, int x1, int y1) const {
  x0 = std::max(0, x0), y0 = std::max(0, y0);
  x1 = std::min(width_, x1), y1 = std::min(height_, y1);
  if (x0 >= x1 || y0 >= y1) return -1;
  // Slices are scanned from the rightmost one, so the first slice with a hit gives the answer.
  for (int slice = (x1 - 1) >> 6; slice >= x0 >> 6; --slice) {
    const uint64_t mask = BitRange(std::max(x0, slice * 64) - slice * 64, std::min(x1, slice * 64 + 64) - slice * 64);
    const uint64_t occupied = OrRows(slice, y0, y1) & mask;
    // The highest set bit is the rightmost column: a word with only bit 5 set has 58 leading
    // zeros, giving 63 - 58 = 5 within the slice.
    if (occupied) return slice * 64 + 63 - std::countl_zero(occupied);
  }
  return -1;
}

void CellBits::Fill(int x0, int y0, int x1, int y1) {
  // An empty column range runs no slice, so it fills nothing and leaves the bands unchanged.
  for (int slice = x0 >> 6; x0 < x1 && slice <= (x1 - 1) >> 6; ++slice) {
    const uint64_t mask = BitRange(std::max(x0, slice * 64) - slice * 64, std::min(x1, slice * 64 + 64) - slice * 64);
    uint64_t* column = bits_.data() + static_cast<size_t>(slice) * height_;
    for (int y = y0; y < y1; ++y) column[y] |= mask;
    firstRow_[slice] = std::min(firstRow_[slice], y0);
    endRow_[slice] = std::max(endRow_[slice], y1);
  }
}

}  // namespace tessarin
