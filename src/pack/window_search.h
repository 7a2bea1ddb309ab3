#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "pack/block_level.h"
#include "pack/cell_bits.h"
#include "pack/plain_first_fit.h"

namespace tessarin {

// The first-fit search for entries whose spaced window decides where they fit:
// the first position (x, y) in row-major order whose window of columns
// [x - s, x + w + s) and rows [y - s, y + h + s), clipped to the grid, holds no
// occupied cell.
//
// The search goes down the block pyramid. On the coarsest useful level every
// w x h entry covers at least one whole free block, so a band of block rows
// without a long enough run of free blocks is skipped as a whole; the runs that
// remain narrow the columns the next finer level has to look at, down to the
// rows of cells, where the exact window is tested. Bands are taken top to
// bottom and, within a band, candidates left to right, so the first window found
// is the first in row-major order.
class WindowSearch {
 public:
  // Prepares the scratch space for a grid w cells wide and levels of shift 1 to levelCount.
  void Reset(int w, int levelCount);

  // The first position at or after row startRow whose spaced window is free, for
  // 0 <= w <= width, 0 <= h <= height, spacing >= 0 and w + 2 spacing, h + 2 spacing
  // above 0. levels[i] is the level of shift i + 1.
  std::optional<CellPoint> Find(const CellBits& cells, std::vector<BlockLevel>& levels, int spacing, int w, int h,
                                int startRow);

  size_t Bytes() const;

 private:
  // Candidate x positions, lo to hi inclusive.
  struct XSpan {
    int lo;
    int hi;
  };

  bool SearchBands(int depth, int firstRow, int lastRow);
  bool SearchRows(int depth, int firstRow, int lastRow);
  bool SkipBand(BlockLevel& level, int& by, int runBlocks, int rows);
  bool BlockCandidates(const BlockLevel& level, int by, int runBlocks, int rows, bool wholeRow,
                       const std::vector<XSpan>& in, std::vector<XSpan>& out);
  int FirstFreeX(int y, const std::vector<XSpan>& in);
  int EdgeFree(const BlockLevel& level, int bx, int by, int rows, bool right) const;
  static void Append(std::vector<XSpan>& spans, int lo, int hi);

  // The query in progress.
  const CellBits* cells_ = nullptr;
  std::vector<BlockLevel>* levels_ = nullptr;
  int topShift_ = 0;
  int s_ = 0;
  int w_ = 0;
  int h_ = 0;
  CellPoint found_;

  std::vector<std::vector<XSpan>> spans_;  // per depth: the candidates that depth works on
  std::vector<uint64_t> words_;             // OR of block or cell rows, one word per slice
};

}  // namespace tessarin
