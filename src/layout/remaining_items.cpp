/*
 * Keeps the remaining items in two structures updated together: a circular doubly linked list
 * through next_ and prev_, with head_ as sentinel, gives their order, and a segment tree of side
 * bounds answers the size questions. Take unlinks, subtracts padded area and resets a leaf, so an
 * item must still remain when taken.
 */
#include "layout/remaining_items.h"

#include <algorithm>
#include <climits>

namespace tessarin {

TRemainingItems::TRemainingItems(const std::vector<TTextureSize>& sizes, int spacing)
    : sizes_(sizes), spacing_(spacing), head_(sizes.size()), next_(sizes.size() + 1), prev_(sizes.size() + 1) {
  // Links 0..n-1 in a ring through the sentinel; with three items head_ is 3, next_ runs 0→1→2→3→0
  // and prev_[0] is 3.
  for (size_t i = 0; i <= head_; ++i) {
    next_[i] = i == head_ ? 0 : i + 1;
    prev_[i] = i == 0 ? head_ : i - 1;
  }
  if (sizes.empty()) next_[head_] = prev_[head_] = head_;
  while (leaves_ < sizes.size()) leaves_ *= 2;
  tree_.assign(2 * leaves_, Gone());
  for (size_t i = 0; i < sizes.size(); ++i) {
    tree_[leaves_ + i] = {sizes[i].width, sizes[i].height, sizes[i].width, sizes[i].height};
    paddedArea_ += (int64_t{sizes[i].width} + spacing) * (int64_t{sizes[i].height} + spacing);
  }
  for (size_t node = leaves_ - 1; node > 0; --node) tree_[node] = Merge(tree_[2 * node], tree_[2 * node + 1]);
}

// Merging with this leaves the other node unchanged.
TRemainingItems::TNode TRemainingItems::Gone() { return {INT_MAX, INT_MAX, INT_MIN, INT_MIN}; }

TRemainingItems::TNode TRemainingItems::Merge(const TNode& a, const TNode& b) {
  return {std::min(a.minW, b.minW), std::min(a.minH, b.minH), std::max(a.maxW, b.maxW), std::max(a.maxH, b.maxH)};
}

std::vector<size_t> TRemainingItems::Items() const {
  std::vector<size_t> items;
  for (size_t item = First(); item != kEnd; item = Next(item)) items.push_back(item);
  return items;
}

void TRemainingItems::Take(size_t item) {
  next_[prev_[item]] = next_[item];
  prev_[next_[item]] = prev_[item];
  paddedArea_ -= (int64_t{sizes_[item].width} + spacing_) * (int64_t{sizes_[item].height} + spacing_);
  size_t node = leaves_ + item;
  tree_[node] = Gone();
  for (node /= 2; node > 0; node /= 2) tree_[node] = Merge(tree_[2 * node], tree_[2 * node + 1]);
}

TTextureSize TRemainingItems::SmallestFrom(size_t item) const {
  TNode found = Gone();
  // Bottom-up over [item, leaves_): a left end that is a right child is taken whole.
  for (size_t low = leaves_ + std::min(item, leaves_), high = 2 * leaves_; low < high; low /= 2, high /= 2) {
    // With four leaves and item 1, this takes leaf 5, then node 3 covering leaves 6 and 7.
    if (low & 1) found = Merge(found, tree_[low++]);
    if (high & 1) found = Merge(found, tree_[--high]);
  }
  return {found.minW, found.minH};
}

TTextureSize TRemainingItems::Largest() const {
  // Checked first, as tree_[1] of an empty set holds INT_MIN sides.
  return Empty() ? TTextureSize{} : TTextureSize{tree_[1].maxW, tree_[1].maxH};
}

}  // namespace tessarin
