#include "pack/window_search.h"

#include <algorithm>

#include "pack/free_runs.h"

namespace tessarin {

void WindowSearch::Reset(int w, int levelCount) {
  // Candidate spans are disjoint and at least one column apart, so a depth never
  // holds more than w / 2 + 1 of them; reserving that keeps the footprint fixed.
  spans_.resize(levelCount + 2);
  for (auto& spans : spans_) {
    spans.clear();
    spans.reserve(w / 2 + 1);
  }
  words_.assign((w + 63) / 64, 0);
}

size_t WindowSearch::Bytes() const {
  size_t bytes = words_.capacity() * sizeof(uint64_t);
  for (const auto& spans : spans_) bytes += spans.capacity() * sizeof(XSpan);
  return bytes;
}

std::optional<CellPoint> WindowSearch::Find(const CellBits& cells, std::vector<BlockLevel>& levels, int spacing, int w,
                                            int h, int startRow) {
  cells_ = &cells;
  levels_ = &levels;
  // Beyond the larger side a wider spacing clips to the same window.
  s_ = std::min(spacing, std::max(cells.Width(), cells.Height()));
  w_ = w;
  h_ = h;
  // The coarsest level at which every w x h window still covers a whole block in
  // both directions: 2^(shift + 1) - 1 <= min(w, h).
  topShift_ = 0;
  while (topShift_ < static_cast<int>(levels.size()) && (2 << (topShift_ + 1)) - 1 <= std::min(w, h)) ++topShift_;
  spans_[0].assign(1, XSpan{0, cells.Width() - w});
  if (!SearchBands(0, startRow, cells.Height() - h)) return std::nullopt;
  return found_;
}

bool WindowSearch::SearchBands(int depth, int firstRow, int lastRow) {
  if (depth == topShift_) return SearchRows(depth, firstRow, lastRow);
  BlockLevel& level = (*levels_)[topShift_ - depth - 1];
  const int shift = level.Shift(), side = level.Side();
  const int runBlocks = (w_ + 1) / side - 1, rows = (h_ + 1) / side - 1;
  // Block row `by` holds the top rows y with by = ceil(y / side) of the windows
  // whose whole blocks start at block row by.
  for (int by = (firstRow + side - 1) >> shift; by <= (lastRow + side - 1) >> shift; ++by) {
    if (depth == 0 && SkipBand(level, by, runBlocks, rows)) continue;
    std::vector<XSpan>& next = spans_[depth + 1];
    const bool anyRun = BlockCandidates(level, by, runBlocks, rows, depth == 0, spans_[depth], next);
    if (next.empty()) {
      // Recomputing a row's capacity costs about as much as the test just made, so
      // it is done only where it failed: later searches may then skip the band.
      if (depth == 0 && !anyRun) level.RememberFailure(by, runBlocks, rows);
      if (depth == 0) {
        for (int row = by; row < by + rows; ++row) level.TightenRowCapacity(row);
      }
      continue;
    }
    const int bandFirst = std::max(firstRow, ((by - 1) << shift) + 1), bandLast = std::min(lastRow, by << shift);
    if (SearchBands(depth + 1, bandFirst, bandLast)) return true;
  }
  return false;
}

bool WindowSearch::SkipBand(BlockLevel& level, int& by, int runBlocks, int rows) {
  // From the bottom row up, so that a narrow row lets the scan jump past it.
  for (int row = by + rows - 1; row >= by; --row) {
    if (level.RowCapacity(row) < w_) {
      by = row;
      return true;
    }
  }
  return level.KnownToFail(by, runBlocks, rows);
}

bool WindowSearch::BlockCandidates(const BlockLevel& level, int by, int runBlocks, int rows, bool wholeRow,
                                   const std::vector<XSpan>& in, std::vector<XSpan>& out) {
  out.clear();
  const CellBits& blocks = level.Blocks();
  const int shift = level.Shift(), blockCount = blocks.Width();
  bool anyRun = false;
  for (const XSpan& span : in) {
    // Whole blocks of a window at x start at block ceil(x / side); beyond the last
    // start a run only needs its first runBlocks blocks. The whole row is looked at
    // on the top level, so that a failure there holds for any entry width.
    const int p0 = wholeRow ? 0 : (span.lo + level.Side() - 1) >> shift;
    const int p1 = wholeRow ? blockCount : std::min(blockCount, ((span.hi + level.Side() - 1) >> shift) + runBlocks);
    if (p0 >= p1) continue;
    for (int slice = p0 >> 6; slice <= (p1 - 1) >> 6; ++slice) words_[slice] = blocks.OrRows(slice, by, by + rows);
    FenceColumns(words_.data(), p0, p1);
    ForEachFreeRun(words_.data(), p0, p1, [&](int p, int q) {
      if (q - p < runBlocks) return false;
      anyRun = true;
      int lo = std::max(span.lo, ((p - 1) << shift) + 1), hi = std::min(span.hi, (q - runBlocks) << shift);
      // Where the run ends at an occupied block, the window can reach into it only
      // as far as that block's edge columns are free.
      if (p > p0) lo = std::max(lo, (p << shift) - EdgeFree(level, p - 1, by, rows, true));
      if (q < p1) hi = std::min(hi, (q << shift) + EdgeFree(level, q, by, rows, false) - w_);
      Append(out, lo, hi);
      return false;
    });
  }
  return anyRun;
}

int WindowSearch::EdgeFree(const BlockLevel& level, int bx, int by, int rows, bool right) const {
  int free = level.Side();
  for (int row = by; row < by + rows; ++row) {
    free = std::min(free, right ? level.RightFree(bx, row) : level.LeftFree(bx, row));
  }
  return free;
}

void WindowSearch::Append(std::vector<XSpan>& spans, int lo, int hi) {
  if (lo > hi) return;
  if (!spans.empty() && spans.back().hi + 1 >= lo) {
    spans.back().hi = std::max(spans.back().hi, hi);
  } else {
    spans.push_back(XSpan{lo, hi});
  }
}

bool WindowSearch::SearchRows(int depth, int firstRow, int lastRow) {
  for (int y = firstRow; y <= lastRow; ++y) {
    const int x = FirstFreeX(y, spans_[depth]);
    if (x >= 0) {
      found_ = CellPoint{x, y};
      return true;
    }
  }
  return false;
}

int WindowSearch::FirstFreeX(int y, const std::vector<XSpan>& in) {
  const int width = cells_->Width();
  const int r0 = std::max(0, y - s_), r1 = std::min(cells_->Height(), y + h_ + s_);
  for (const XSpan& span : in) {
    const int c0 = std::max(0, span.lo - s_), c1 = std::min(width, span.hi + w_ + s_);
    for (int slice = c0 >> 6; slice <= (c1 - 1) >> 6; ++slice) words_[slice] = cells_->OrRows(slice, r0, r1);
    FenceColumns(words_.data(), c0, c1);
    int first = -1;
    // A run that meets the grid's edge may hold the window's spacing outside the grid.
    ForEachFreeRun(words_.data(), c0, c1, [&](int a, int b) {
      const int lo = std::max(span.lo, a == 0 ? 0 : a + s_);
      const int hi = std::min(span.hi, b == width ? width - w_ : b - w_ - s_);
      if (lo <= hi) first = lo;
      return lo <= hi;
    });
    if (first >= 0) return first;
  }
  return -1;
}

}  // namespace tessarin
