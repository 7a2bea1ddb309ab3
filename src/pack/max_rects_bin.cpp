#include "pack/max_rects_bin.h"

#include <algorithm>

namespace tessarin {
namespace {

// How long a stretch the ranges [a0, a1) and [b0, b1) share.
long long Shared(int a0, int a1, int b0, int b1) { return std::max(0, std::min(a1, b1) - std::max(a0, b0)); }

}  // namespace

TMaxRectsBin::TMaxRectsBin(int w, int h) : width_(w), height_(h) {
  if (w <= 0 || h <= 0) return;
  free_.push_back({0, 0, w, h});
  bucketColumns_ = (w + kBucket - 1) / kBucket;
  buckets_.resize(static_cast<size_t>(bucketColumns_) * ((h + kBucket - 1) / kBucket));
}

template <typename Visit>
void TMaxRectsBin::ForBuckets(const CellBox& box, Visit visit) const {
  const int rows = static_cast<int>(buckets_.size()) / bucketColumns_;
  const int x0 = std::max(0, box.x0 - 1) / kBucket, x1 = std::min(bucketColumns_ - 1, box.x1 / kBucket);
  const int y0 = std::max(0, box.y0 - 1) / kBucket, y1 = std::min(rows - 1, box.y1 / kBucket);
  for (int row = y0; row <= y1; ++row) {
    for (int column = x0; column <= x1; ++column) visit(static_cast<size_t>(row) * bucketColumns_ + column);
  }
}

TMaxRectsBin::TScore TMaxRectsBin::Score(const CellBox& free, int w, int h, TFreeRectChoice choice) const {
  const long long leftW = free.Width() - w, leftH = free.Height() - h;
  const long long shortSide = std::min(leftW, leftH), longSide = std::max(leftW, leftH);
  switch (choice) {
    case TFreeRectChoice::BestShortSide:
      return {shortSide, longSide};
    case TFreeRectChoice::BestLongSide:
      return {longSide, shortSide};
    case TFreeRectChoice::BestArea:
      return {static_cast<long long>(free.Width()) * free.Height() - static_cast<long long>(w) * h, shortSide};
    case TFreeRectChoice::BottomLeft:
      return {free.y0 + h, free.x0};
    case TFreeRectChoice::ContactPoint:
      return {-ContactLength({free.x0, free.y0, free.x0 + w, free.y0 + h}), 0};
  }
  return {};
}

// The length of the box's edges that lie on the bin's edges or on placed boxes.
long long TMaxRectsBin::ContactLength(const CellBox& box) const {
  long long length = 0;
  length += box.Height() * ((box.x0 == 0) + (box.x1 == width_));
  length += box.Width() * ((box.y0 == 0) + (box.y1 == height_));
  ++visit_;
  ForBuckets(box, [&](size_t bucket) {
    for (const unsigned index : buckets_[bucket]) {
      if (seen_[index] == visit_) continue;
      seen_[index] = visit_;
      const CellBox& p = placed_[index];
      if (p.x1 == box.x0 || p.x0 == box.x1) length += Shared(p.y0, p.y1, box.y0, box.y1);
      if (p.y1 == box.y0 || p.y0 == box.y1) length += Shared(p.x0, p.x1, box.x0, box.x1);
    }
  });
  return length;
}

std::optional<TBinPlace> TMaxRectsBin::Find(int w, int h, TFreeRectChoice choice, bool mayTurn) const {
  std::optional<TBinPlace> best;
  TScore bestScore;
  const auto consider = [&](const CellBox& free, int cw, int ch, bool turned) {
    if (cw > free.Width() || ch > free.Height()) return;
    const TScore score = Score(free, cw, ch, choice);
    const TBinPlace place{free.x0, free.y0, turned};
    if (!best || score < bestScore || (!(bestScore < score) && place < *best)) {
      best = place;
      bestScore = score;
    }
  };
  for (const CellBox& free : free_) {
    consider(free, w, h, false);
    if (mayTurn && w != h) consider(free, h, w, true);
  }
  return best;
}

void TMaxRectsBin::Place(const CellBox& box) {
  pieces_.clear();
  size_t kept = 0;
  for (size_t i = 0; i < free_.size(); ++i) {
    if (free_[i].Overlaps(box)) {
      Split(free_[i], box);
    } else {
      free_[kept++] = free_[i];
    }
  }
  free_.resize(kept);
  DropContained();
  const auto index = static_cast<unsigned>(placed_.size());
  placed_.push_back(box);
  seen_.push_back(0);
  ForBuckets(box, [&](size_t bucket) { buckets_[bucket].push_back(index); });
}

// The parts of free on each side of box, each as large as it can be.
void TMaxRectsBin::Split(const CellBox& free, const CellBox& box) {
  if (box.x0 > free.x0) AddPiece({free.x0, free.y0, box.x0, free.y1});
  if (box.x1 < free.x1) AddPiece({box.x1, free.y0, free.x1, free.y1});
  if (box.y0 > free.y0) AddPiece({free.x0, free.y0, free.x1, box.y0});
  if (box.y1 < free.y1) AddPiece({free.x0, box.y1, free.x1, free.y1});
}

// Keeps a new free rectangle unless another new one holds it; drops the new ones it holds.
void TMaxRectsBin::AddPiece(const CellBox& piece) {
  for (const CellBox& other : pieces_) {
    if (other.Contains(piece)) return;
  }
  pieces_.erase(std::remove_if(pieces_.begin(), pieces_.end(), [&](const CellBox& p) { return piece.Contains(p); }),
                pieces_.end());
  pieces_.push_back(piece);
}

// A new piece may lie inside an earlier free rectangle, which is then kept
// alone. No earlier one lies inside a piece: the piece lies inside the free
// rectangle it was cut from, which held no other free rectangle.
void TMaxRectsBin::DropContained() {
  pieces_.erase(std::remove_if(pieces_.begin(), pieces_.end(),
                               [&](const CellBox& piece) {
                                 return std::any_of(free_.begin(), free_.end(),
                                                    [&](const CellBox& f) { return f.Contains(piece); });
                               }),
                pieces_.end());
  free_.insert(free_.end(), pieces_.begin(), pieces_.end());
}

}  // namespace tessarin
