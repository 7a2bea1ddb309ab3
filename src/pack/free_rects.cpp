#include "pack/free_rects.h"

#include <algorithm>

namespace tessarin {

void FreeRects::Reset(int w, int h) {
  width_ = std::max(0, w);
  height_ = std::max(0, h);
  index_.Reset(width_, height_);
  if (width_ > 0 && height_ > 0) index_.Add(CellBox{0, 0, width_, height_});
  index_.Settle();
}

// The maximal free rectangles after the obstacle are the old ones it misses and
// the maximal ones among the pieces of those it cuts. A piece that is not
// maximal lies inside a piece of the same side or inside an old rectangle that
// touches the obstacle, as the piece reaches the obstacle's edge.
void FreeRects::Occupy(const CellBox& obstacle) {
  const CellBox o{std::max(0, obstacle.x0), std::max(0, obstacle.y0), std::min(width_, obstacle.x1),
                  std::min(height_, obstacle.y1)};
  if (o.Empty()) return;
  touching_.clear();
  index_.Touching(o, touching_);
  neighbours_.clear();
  for (auto& side : pieces_) side.clear();
  for (const FreeRectIndex::Entry& entry : touching_) {
    if (entry.box.Overlaps(o)) {
      Cut(entry.box, o);
      index_.Remove(entry.id);
    } else {
      neighbours_.push_back(entry.box);
    }
  }
  for (auto& side : pieces_) {
    KeepLargest(side);
    for (const CellBox& piece : side) {
      if (std::none_of(neighbours_.begin(), neighbours_.end(), [&](const CellBox& n) { return n.Contains(piece); })) {
        index_.Add(piece);
      }
    }
  }
  index_.Settle();
}

void FreeRects::Cut(const CellBox& box, const CellBox& o) {
  if (box.x0 < o.x0) pieces_[kLeft].push_back({box.x0, box.y0, o.x0, box.y1});
  if (o.x1 < box.x1) pieces_[kRight].push_back({o.x1, box.y0, box.x1, box.y1});
  if (box.y0 < o.y0) pieces_[kAbove].push_back({box.x0, box.y0, box.x1, o.y0});
  if (o.y1 < box.y1) pieces_[kBelow].push_back({box.x0, o.y1, box.x1, box.y1});
}

// Leaves the pieces of a side that lie inside no other, one of equal ones.
// Each piece is compared only with those kept so far, which lie inside no
// earlier piece: about half of a side's pieces lie inside another.
void FreeRects::KeepLargest(std::vector<CellBox>& side) {
  size_t kept = 0;
  for (size_t i = 0; i < side.size(); ++i) {
    const CellBox piece = side[i];
    const auto keptEnd = side.begin() + kept;
    if (std::any_of(side.begin(), keptEnd, [&](const CellBox& k) { return k.Contains(piece); })) continue;
    kept = std::remove_if(side.begin(), keptEnd, [&](const CellBox& k) { return piece.Contains(k); }) - side.begin();
    side[kept++] = piece;
  }
  side.resize(kept);
}

size_t FreeRects::Bytes() const {
  size_t bytes = index_.Bytes() + touching_.capacity() * sizeof(FreeRectIndex::Entry) + neighbours_.capacity() * sizeof(CellBox);
  for (const auto& side : pieces_) bytes += side.capacity() * sizeof(CellBox);
  return bytes;
}

}  // namespace tessarin
