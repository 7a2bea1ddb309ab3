/*
 * Keeps one pyramid level up to date. Fill marks blocks occupied, narrows their free edges and
 * marks their rows stale. Refresh recomputes a stale row's capacity only when it is asked for.
 * Failure slots record which bands of block rows cannot hold a run. Reset must come before any
 * other call.
 */
#include "pack/block_level.h"

#include <algorithm>

#include "pack/free_runs.h"

namespace tessarin {

void BlockLevel::Reset(int shift, int w, int h) {
  const int side = 1 << shift;
  // Sides round up: w = 10 at shift 2 gives 3 blocks, and the last one covers only columns 8 and
  // 9.
  const int bw = (w + side - 1) >> shift, bh = (h + side - 1) >> shift;
  // A level of the same size frees the edges of the block rows that held
  // occupied blocks only, as its blocks clear their occupied rows only.
  const bool sameSize = shift == shift_ && w == cellWidth_ && bw == blocks_.Width() && bh == blocks_.Height();
  // Fill narrows edges only in rows it occupies, so at the same size only those rows need their
  // edges restored.
  const auto [firstEdgeRow, endEdgeRow] = sameSize ? blocks_.OccupiedRows() : std::pair{0, bh};
  shift_ = shift;
  cellWidth_ = w;
  blocks_.Reset(bw, bh);
  if (shift < kEdgeShift) {
    leftFree_.clear();
    rightFree_.clear();
  } else {
    leftFree_.resize(static_cast<size_t>(bw) * bh);
    rightFree_.resize(leftFree_.size());
    for (int by = firstEdgeRow; by < endEdgeRow; ++by) FreeEdges(by);
  }
  rowCapacity_.assign(bh, w);
  rowWords_.assign(blocks_.Slices(), 0);
  rowStale_.assign(bh, 0);
  failures_.assign(static_cast<size_t>(bh) * kFailureSlots, kNoFailure);
}

void BlockLevel::FreeEdges(int by) {
  const int bw = blocks_.Width();
  uint8_t* left = leftFree_.data() + static_cast<size_t>(by) * bw;
  std::fill(left, left + bw, static_cast<uint8_t>(Side()));
  // The last block of a row may be cut short by the grid's edge.
  left[bw - 1] = static_cast<uint8_t>(BlockWidth(bw - 1));
  std::copy(left, left + bw, rightFree_.data() + static_cast<size_t>(by) * bw);
}

int BlockLevel::BlockWidth(int bx) const { return std::min(Side(), cellWidth_ - (bx << shift_)); }

void BlockLevel::Fill(int x0, int y0, int x1, int y1) {
  // bx1 is one past the block holding column x1 - 1: columns [5, 9) at shift 2 give blocks [1, 3).
  const int bx0 = x0 >> shift_, bx1 = ((x1 - 1) >> shift_) + 1;
  const int by0 = y0 >> shift_, by1 = ((y1 - 1) >> shift_) + 1;
  blocks_.Fill(bx0, by0, bx1, by1);
  std::fill(rowStale_.begin() + by0, rowStale_.begin() + by1, uint8_t{1});
  if (leftFree_.empty()) return;
  const int firstLeft = bx0 << shift_, lastLeft = (bx1 - 1) << shift_;
  for (int by = by0; by < by1; ++by) {
    uint8_t* left = leftFree_.data() + static_cast<size_t>(by) * blocks_.Width();
    uint8_t* right = rightFree_.data() + static_cast<size_t>(by) * blocks_.Width();
    // The first block keeps the smaller of its old left edge and the columns before x0: with Side
    // 4, x0 = 6 in block 1 leaves 2.
    const auto firstLeftFree = static_cast<uint8_t>(std::min<int>(left[bx0], x0 - firstLeft));
    const auto lastRightFree = static_cast<uint8_t>(std::min<int>(right[bx1 - 1], lastLeft + BlockWidth(bx1 - 1) - x1));
    // Every column of the blocks the rectangle meets now holds an occupied cell,
    // except those before x0 in the first block and those from x1 on in the last.
    std::fill(left + bx0, left + bx1, uint8_t{0});
    std::fill(right + bx0, right + bx1, uint8_t{0});
    left[bx0] = firstLeftFree;
    right[bx1 - 1] = lastRightFree;
  }
}

void BlockLevel::Refresh(int by) {
  const int blockCount = blocks_.Width();
  for (int slice = 0; slice < blocks_.Slices(); ++slice) rowWords_[slice] = blocks_.Word(slice, by);
  FenceColumns(rowWords_.data(), 0, blockCount);
  int widest = 0;
  ForEachFreeRun(rowWords_.data(), 0, blockCount, [&](int p, int q) {
    const int left = p > 0 ? RightFree(p - 1, by) : 0, right = q < blockCount ? LeftFree(q, by) : 0;
    // A free run [p, q) spans its cells, clipped to the grid width, plus the free right edge of
    // the block before it and the free left edge of the block after it. At shift 2, run [1, 3)
    // with edges 1 and 2 gives 8 + 3 = 11.
    widest = std::max(widest, std::min(cellWidth_, q << shift_) - (p << shift_) + left + right);
    return false;
  });
  rowCapacity_[by] = widest;
  rowStale_[by] = 0;
}

bool BlockLevel::KnownToFail(int by, int runBlocks, int rows) const {
  // Lengths of 15 or more read the last slot, which RememberFailure lowers for every shorter
  // failed run.
  const uint8_t fewest = failures_[static_cast<size_t>(by) * kFailureSlots + std::min(runBlocks, kFailureSlots - 1)];
  return fewest != kNoFailure && fewest <= rows;
}

void BlockLevel::RememberFailure(int by, int runBlocks, int rows) {
  // Lengths past the table are not stored, and row counts of 255 or more are not stored because
  // 255 marks no failure.
  if (runBlocks >= kFailureSlots || rows >= kNoFailure) return;
  uint8_t* slots = failures_.data() + static_cast<size_t>(by) * kFailureSlots;
  for (int k = runBlocks; k < kFailureSlots; ++k) slots[k] = static_cast<uint8_t>(std::min<int>(slots[k], rows));
}

size_t BlockLevel::Bytes() const {
  return blocks_.Bytes() + leftFree_.size() + rightFree_.size() + rowCapacity_.size() * sizeof(int) +
         rowStale_.size() + failures_.size() + rowWords_.size() * sizeof(uint64_t);
}

}  // namespace tessarin
