#include "pack/free_rect_index.h"

#include <algorithm>
#include <bit>
#include <limits>

namespace tessarin {
namespace {

int16_t Saturated(int width) { return static_cast<int16_t>(std::min<int>(width, std::numeric_limits<int16_t>::max())); }

}  // namespace

void FreeRectIndex::Reset(int height) {
  if (height == height_) {
    // Every ancestor of a used band is at least as full as the band, so a walk
    // up stops at the first node that an earlier walk of this reset emptied.
    for (int band : usedBands_) {
      bands_[band].clear();
      bandUsed_[band] = 0;
      for (int node = leaves_ + band; node >= 1 && nodes_[node] != Summary{}; node >>= 1) nodes_[node] = Summary{};
    }
  } else {
    height_ = height;
    bandShift_ = 0;
    while ((std::max(0, height - 1) >> bandShift_) + 1 > kMaxBands) ++bandShift_;
    const int bandCount = BandOf(std::max(0, height - 1)) + 1;
    leaves_ = static_cast<int>(std::bit_ceil(static_cast<unsigned>(bandCount)));
    nodes_.assign(2 * static_cast<size_t>(leaves_), Summary{});
    bands_.assign(bandCount, {});
    bandUsed_.assign(bandCount, 0);
  }
  usedBands_.clear();
  boxes_.clear();
  slot_.clear();
  freeIds_.clear();
}

int FreeRectIndex::Add(const CellBox& box) {
  int id;
  if (freeIds_.empty()) {
    id = static_cast<int>(boxes_.size());
    boxes_.push_back(box);
    slot_.push_back(0);
  } else {
    id = freeIds_.back();
    freeIds_.pop_back();
    boxes_[id] = box;
  }
  const int band = BandOf(box.y0);
  slot_[id] = static_cast<int>(bands_[band].size());
  bands_[band].push_back(id);
  if (!bandUsed_[band]) {
    bandUsed_[band] = 1;
    usedBands_.push_back(band);
  }
  Refresh(band);
  return id;
}

void FreeRectIndex::Remove(int id) {
  const int band = BandOf(boxes_[id].y0);
  std::vector<int>& ids = bands_[band];
  const int last = ids.back();
  ids[slot_[id]] = last;
  slot_[last] = slot_[id];
  ids.pop_back();
  freeIds_.push_back(id);
  Refresh(band);
}

int FreeRectIndex::ClassOf(int height) {
  const int log = std::bit_width(static_cast<unsigned>(height)) - 1;
  const int half = log > 0 ? (height >> (log - 1)) & 1 : 0;
  return std::min(2 * log + half, kClasses - 1);
}

bool FreeRectIndex::Admits(const Summary& node, int w, int heightClass) const {
  int16_t widest = 0;
  for (int c = heightClass; c < kClasses; ++c) widest = std::max(widest, node.widest[c]);
  return widest >= Saturated(w);
}

void FreeRectIndex::Refresh(int band) {
  Summary leaf;
  for (int id : bands_[band]) {
    const CellBox& box = boxes_[id];
    int16_t& widest = leaf.widest[ClassOf(box.Height())];
    widest = std::max(widest, Saturated(box.Width()));
    leaf.lowest = std::max(leaf.lowest, box.y1);
  }
  int node = leaves_ + band;
  if (nodes_[node] == leaf) return;
  nodes_[node] = leaf;
  for (node >>= 1; node >= 1; node >>= 1) {
    Summary merged;
    const Summary &left = nodes_[2 * node], &right = nodes_[2 * node + 1];
    for (int c = 0; c < kClasses; ++c) merged.widest[c] = std::max(left.widest[c], right.widest[c]);
    merged.lowest = std::max(left.lowest, right.lowest);
    if (nodes_[node] == merged) return;
    nodes_[node] = merged;
  }
}

void FreeRectIndex::Reaching(int maxTop, int minBottom, std::vector<int>& ids) const {
  if (maxTop < 0 || height_ <= 0) return;
  ReachingIn(1, 0, leaves_, BandOf(std::min(maxTop, height_ - 1)), maxTop, minBottom, ids);
}

void FreeRectIndex::ReachingIn(int node, int firstBand, int bandCount, int lastBand, int maxTop, int minBottom,
                               std::vector<int>& ids) const {
  if (firstBand > lastBand || nodes_[node].lowest < minBottom) return;
  if (bandCount == 1) {
    for (int id : bands_[firstBand]) {
      if (boxes_[id].y0 <= maxTop && boxes_[id].y1 >= minBottom) ids.push_back(id);
    }
    return;
  }
  const int half = bandCount / 2;
  ReachingIn(2 * node, firstBand, half, lastBand, maxTop, minBottom, ids);
  ReachingIn(2 * node + 1, firstBand + half, half, lastBand, maxTop, minBottom, ids);
}

std::optional<CellPoint> FreeRectIndex::FirstFit(int w, int h, int fromRow) const {
  if (height_ <= 0) return std::nullopt;
  return FirstFitIn(1, 0, leaves_, w, h, ClassOf(h), BandOf(std::clamp(fromRow, 0, height_ - 1)));
}

std::optional<CellPoint> FreeRectIndex::FirstFitIn(int node, int firstBand, int bandCount, int w, int h,
                                                   int heightClass, int fromBand) const {
  if (firstBand + bandCount <= fromBand || !Admits(nodes_[node], w, heightClass)) return std::nullopt;
  if (bandCount == 1) return FirstFitInBand(firstBand, w, h);
  const int half = bandCount / 2;
  if (auto found = FirstFitIn(2 * node, firstBand, half, w, h, heightClass, fromBand)) return found;
  return FirstFitIn(2 * node + 1, firstBand + half, half, w, h, heightClass, fromBand);
}

std::optional<CellPoint> FreeRectIndex::FirstFitInBand(int band, int w, int h) const {
  std::optional<CellPoint> best;
  for (int id : bands_[band]) {
    const CellBox& box = boxes_[id];
    if (box.Width() < w || box.Height() < h) continue;
    if (!best || box.y0 < best->y || (box.y0 == best->y && box.x0 < best->x)) best = CellPoint{box.x0, box.y0};
  }
  return best;
}

size_t FreeRectIndex::Bytes() const {
  size_t bytes = nodes_.capacity() * sizeof(Summary) + boxes_.capacity() * sizeof(CellBox) +
                 (slot_.capacity() + freeIds_.capacity() + usedBands_.capacity()) * sizeof(int) + bandUsed_.capacity();
  for (const auto& ids : bands_) bytes += sizeof(ids) + ids.capacity() * sizeof(int);
  return bytes;
}

}  // namespace tessarin
