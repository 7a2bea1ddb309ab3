#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "pack/texture_size.h"

namespace tessarin {

// The rectangles no page has taken yet, in their order, with what the pages
// still to come must know of them: the smallest sides from any point on, and
// the widest, the tallest and the area of them all. Every question and every
// Take costs O(log n), so filling a page costs in proportion to what it tries.
class TRemainingItems {
 public:
  static constexpr size_t kEnd = static_cast<size_t>(-1);

  // Every one of the sizes remains; the area counts each grown by spacing to the right and below.
  TRemainingItems(const std::vector<TTextureSize>& sizes, int spacing);

  bool Empty() const { return next_[head_] == head_; }
  size_t First() const { return Step(next_[head_]); }
  size_t Next(size_t item) const { return Step(next_[item]); }
  // The items in order; O(remaining).
  std::vector<size_t> Items() const;
  void Take(size_t item);

  // The smallest width and the smallest height (of possibly different items)
  // among those remaining at or after item; INT_MAX sides when there are none.
  TTextureSize SmallestFrom(size_t item) const;
  // The widest width and tallest height of all remaining; 0 when none.
  TTextureSize Largest() const;
  int64_t PaddedArea() const { return paddedArea_; }

 private:
  struct TNode {
    int minW, minH, maxW, maxH;
  };
  size_t Step(size_t link) const { return link == head_ ? kEnd : link; }
  static TNode Merge(const TNode& a, const TNode& b);
  static TNode Gone();

  std::vector<TTextureSize> sizes_;
  int spacing_;
  size_t head_;  // the list's sentinel, index sizes_.size()
  std::vector<size_t> next_, prev_;
  size_t leaves_ = 1;
  std::vector<TNode> tree_;  // a segment tree over the items, leaves from leaves_
  int64_t paddedArea_ = 0;
};

}  // namespace tessarin
