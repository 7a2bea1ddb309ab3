#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "pack/cell_bits.h"

namespace tessarin {

// One level of the block pyramid: the cell grid cut into square blocks of
// 2^shift cells, a block occupied as soon as one of its cells is. A free block
// run of the right length is a cheap necessary condition for an entry, so the
// search can skip whole bands of rows before it looks at single cells.
//
// From shift 2 (blocks of 4 x 4) up a level also keeps, per block, how many of its
// leftmost and rightmost columns are free in all its rows; with them the width a
// run of free blocks offers is known to the cell, not only to the block.
class BlockLevel {
 public:
  // An all-free level over a grid of w x h cells.
  void Reset(int shift, int w, int h);
  // Occupies the blocks that meet cell columns [x0, x1) and rows [y0, y1), a
  // non-empty range inside the grid, and narrows their free edges.
  void Fill(int x0, int y0, int x1, int y1);

  int Shift() const { return shift_; }
  int Side() const { return 1 << shift_; }
  const CellBits& Blocks() const { return blocks_; }

  // Free columns at the right edge of block (bx, by) in all its rows; Side() - 1
  // (the most an occupied block can have) when the level keeps no edges.
  int RightFree(int bx, int by) const {
    return rightFree_.empty() ? Side() - 1 : rightFree_[static_cast<size_t>(by) * blocks_.Width() + bx];
  }
  // Free columns at the left edge of block (bx, by), likewise.
  int LeftFree(int bx, int by) const {
    return leftFree_.empty() ? Side() - 1 : leftFree_[static_cast<size_t>(by) * blocks_.Width() + bx];
  }

  // Widest span in cells that a run of free blocks of block row `by` offers, its
  // edge columns included; never below the truth, but possibly above it since the
  // row last changed.
  int RowCapacity(int by) const { return rowCapacity_[by]; }
  // Brings RowCapacity(by) up to date if the row changed since it was computed.
  void TightenRowCapacity(int by) {
    if (rowStale_[by]) Refresh(by);
  }

  // True when an earlier search found no run of `runBlocks` free blocks in
  // `rows` block rows from `by` on; such a failure holds for every longer run
  // and taller band, as cells only ever become occupied.
  bool KnownToFail(int by, int runBlocks, int rows) const;
  // Notes that no run of `runBlocks` free blocks lies in `rows` block rows from `by` on.
  void RememberFailure(int by, int runBlocks, int rows);

  size_t Bytes() const;

 private:
  static constexpr int kEdgeShift = 2;
  static constexpr int kFailureSlots = 16;  // run lengths up to 15; longer ones look at the last slot
  static constexpr uint8_t kNoFailure = UINT8_MAX;

  int BlockWidth(int bx) const;
  // Makes every column of every block of block row `by` free at both edges.
  void FreeEdges(int by);
  void Refresh(int by);

  int shift_ = 0;
  int cellWidth_ = 0;
  CellBits blocks_;
  std::vector<uint8_t> leftFree_;   // per block, row-major; empty below kEdgeShift
  std::vector<uint8_t> rightFree_;  // per block, row-major; empty below kEdgeShift
  std::vector<int> rowCapacity_;    // per block row
  std::vector<uint8_t> rowStale_;   // per block row
  std::vector<uint8_t> failures_;   // per block row and run length: the fewest failed rows
  std::vector<uint64_t> rowWords_;  // scratch: one block row
};

}  // namespace tessarin
