#pragma once

#include <cstddef>
#include <cstdint>
#include <limits>
#include <vector>

namespace tessarin {

// Where earlier searches found their first fit, as lower bounds for later ones.
// Cells only ever become occupied between two resets, so the first place of a
// w x h entry never moves backwards, and no entry at least as wide and as high
// fits before it either: the latest first fits of all entries up to w x h bound
// where the search for w x h may begin. Sizes up to the table's side are kept,
// in a two-dimensional Fenwick tree of maxima.
class FitBounds {
 public:
  static constexpr int64_t kNone = -1;                                   // nothing known
  static constexpr int64_t kNever = std::numeric_limits<int64_t>::max();  // fits nowhere

  // Forgets everything; sizes up to `side` will be kept.
  void Reset(int side);
  // The furthest recorded first fit (row-major index) of an entry no larger than w x h.
  int64_t Bound(int w, int h) const;
  // Records the first fit (row-major index, or kNever) of a w x h entry.
  void Record(int w, int h, int64_t place);

  size_t Bytes() const { return tree_.size() * sizeof(int64_t); }

 private:
  int side_ = 0;
  std::vector<int64_t> tree_;  // (side_ + 1)^2 nodes, 1-based in both axes
};

}  // namespace tessarin
