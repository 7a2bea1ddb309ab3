/*
 * A two-dimensional Fenwick tree of maxima. Record raises every node that covers sizes from w x h
 * upward, and Bound takes the maximum over the prefix up to w x h.
 */
#include "pack/fit_bounds.h"

#include <algorithm>

namespace tessarin {

void FitBounds::Reset(int side) {
  side_ = std::max(0, side);
  tree_.assign(static_cast<size_t>(side_ + 1) * (side_ + 1), kNone);
}

int64_t FitBounds::Bound(int w, int h) const {
  int64_t bound = kNone;
  // Larger sizes clamp to side_ - 1, whose prefix covers every recorded entry, since Record stores
  // only sizes below side_.
  for (int i = std::min(w, side_ - 1) + 1; i > 0; i -= i & -i) {
    for (int j = std::min(h, side_ - 1) + 1; j > 0; j -= j & -j) {
      bound = std::max(bound, tree_[static_cast<size_t>(i) * (side_ + 1) + j]);
    }
  }
  return bound;
}

void FitBounds::Record(int w, int h, int64_t place) {
  if (w >= side_ || h >= side_) return;
  for (int i = w + 1; i <= side_; i += i & -i) {
    for (int j = h + 1; j <= side_; j += j & -j) {
      int64_t& node = tree_[static_cast<size_t>(i) * (side_ + 1) + j];
      node = std::max(node, place);
    }
  }
}

}  // namespace tessarin
