#include "pack/free_rect_index.h"

#include <algorithm>
#include <bit>
#include <limits>

namespace tessarin {
namespace {

int16_t Saturated(int width) { return static_cast<int16_t>(std::min<int>(width, std::numeric_limits<int16_t>::max())); }

// Whether two nodes' widths differ, without a call to memcmp on this hot path.
template <typename Widths>
bool SameWidths(const Widths& a, const Widths& b) {
  int differ = 0;
  for (size_t c = 0; c < a.size(); ++c) differ |= a[c] ^ b[c];
  return differ == 0;
}

}  // namespace

void FreeRectIndex::Reset(int width, int height) {
  if (width == width_ && height == height_) {
    // Every ancestor of a used band is at least as full as the band, so a walk
    // up stops at the first node that an earlier walk of this reset emptied.
    for (int band : usedBands_) {
      bands_[band].clear();
      bandState_[band] = 0;
      for (int node = leaves_ + band; node >= 1 && reach_[node].lowest >= 0; node >>= 1) {
        widths_[node] = Widths{};
        reach_[node] = Reach{};
      }
    }
  } else {
    width_ = width;
    height_ = height;
    sliceShift_ = 0;
    while ((std::max(0, width - 1) >> sliceShift_) >= 64) ++sliceShift_;
    bandShift_ = 0;
    while ((std::max(0, height - 1) >> bandShift_) + 1 > kMaxBands) ++bandShift_;
    const int bandCount = BandOf(std::max(0, height - 1)) + 1;
    leaves_ = static_cast<int>(std::bit_ceil(static_cast<unsigned>(bandCount)));
    widths_.assign(2 * static_cast<size_t>(leaves_), Widths{});
    reach_.assign(2 * static_cast<size_t>(leaves_), Reach{});
    bands_.assign(bandCount, {});
    bandState_.assign(bandCount, 0);
  }
  usedBands_.clear();
  changedBands_.clear();
  where_.clear();
  freeIds_.clear();
}

int FreeRectIndex::Add(const CellBox& box) {
  int id;
  if (freeIds_.empty()) {
    id = static_cast<int>(where_.size());
    where_.emplace_back();
  } else {
    id = freeIds_.back();
    freeIds_.pop_back();
  }
  const int band = BandOf(box.y0);
  where_[id] = {band, static_cast<int>(bands_[band].size())};
  bands_[band].push_back(Entry{box, id});
  MarkChanged(band);
  return id;
}

void FreeRectIndex::Remove(int id) {
  const auto [band, slot] = where_[id];
  std::vector<Entry>& entries = bands_[band];
  entries[slot] = entries.back();
  where_[entries[slot].id].second = slot;
  entries.pop_back();
  freeIds_.push_back(id);
  MarkChanged(band);
}

void FreeRectIndex::MarkChanged(int band) {
  if (!(bandState_[band] & kUsed)) usedBands_.push_back(band);
  if (!(bandState_[band] & kChanged)) changedBands_.push_back(band);
  bandState_[band] = kUsed | kChanged;
}

// Level by level, so that a node whose children both changed is recomputed once.
void FreeRectIndex::Settle() {
  std::sort(changedBands_.begin(), changedBands_.end());
  changedNodes_.clear();
  for (int band : changedBands_) {
    bandState_[band] = kUsed;
    if (RefreshLeaf(band)) changedNodes_.push_back(leaves_ + band);
  }
  changedBands_.clear();
  while (!changedNodes_.empty()) {
    size_t kept = 0;
    int lastParent = 0;
    for (size_t i = 0; i < changedNodes_.size(); ++i) {
      const int parent = changedNodes_[i] >> 1;
      if (parent == 0 || parent == lastParent) continue;
      lastParent = parent;
      if (RefreshInner(parent)) changedNodes_[kept++] = parent;
    }
    changedNodes_.resize(kept);
  }
}

int FreeRectIndex::ClassOf(int height) {
  return std::min(static_cast<int>(std::bit_width(static_cast<unsigned>(height))) - 1, kClasses - 1);
}

bool FreeRectIndex::RefreshLeaf(int band) {
  Widths widths{};
  Reach reach;
  for (const Entry& entry : bands_[band]) {
    const CellBox& box = entry.box;
    int16_t& widest = widths[ClassOf(box.Height())];
    widest = std::max(widest, Saturated(box.Width()));
    reach.lowest = std::max(reach.lowest, box.y1);
    reach.slices |= SlicesOf(box.x0, box.x1 - 1);
  }
  for (int c = kClasses - 2; c >= 0; --c) widths[c] = std::max(widths[c], widths[c + 1]);
  return Store(leaves_ + band, widths, reach);
}

bool FreeRectIndex::RefreshInner(int node) {
  const int a = 2 * node, b = 2 * node + 1;
  Widths widths;
  for (int c = 0; c < kClasses; ++c) widths[c] = std::max(widths_[a][c], widths_[b][c]);
  return Store(node, widths, Reach{reach_[a].slices | reach_[b].slices, std::max(reach_[a].lowest, reach_[b].lowest)});
}

bool FreeRectIndex::Store(int node, const Widths& widths, const Reach& reach) {
  if (SameWidths(widths_[node], widths) && reach_[node] == reach) return false;
  widths_[node] = widths;
  reach_[node] = reach;
  return true;
}

void FreeRectIndex::Touching(const CellBox& area, std::vector<Entry>& found) const {
  if (area.y1 < 0 || height_ <= 0) return;
  const Near near{area, BandOf(std::min(area.y1, height_ - 1)), SlicesOf(std::max(0, area.x0 - 1), area.x1)};
  TouchingIn(1, 0, leaves_, near, found);
}

uint64_t FreeRectIndex::SlicesOf(int x0, int x1) const {
  const int first = std::min(x0 >> sliceShift_, 63), last = std::min(x1 >> sliceShift_, 63);
  return (last == 63 ? ~uint64_t{0} : (uint64_t{1} << (last + 1)) - 1) & (~uint64_t{0} << first);
}

void FreeRectIndex::TouchingIn(int node, int firstBand, int bandCount, const Near& near,
                               std::vector<Entry>& found) const {
  const Reach& reach = reach_[node];
  if (firstBand > near.lastBand || reach.lowest < near.area.y0 || (reach.slices & near.slices) == 0) return;
  if (bandCount == 1) {
    for (const Entry& entry : bands_[firstBand]) {
      if (entry.box.Touches(near.area)) found.push_back(entry);
    }
    return;
  }
  const int half = bandCount / 2;
  TouchingIn(2 * node, firstBand, half, near, found);
  TouchingIn(2 * node + 1, firstBand + half, half, near, found);
}

std::optional<CellPoint> FreeRectIndex::FirstFit(int w, int h, int fromRow) const {
  if (height_ <= 0) return std::nullopt;
  return FirstFitIn(1, 0, leaves_, w, h, ClassOf(h), BandOf(std::clamp(fromRow, 0, height_ - 1)));
}

std::optional<CellPoint> FreeRectIndex::FirstFitIn(int node, int firstBand, int bandCount, int w, int h,
                                                   int heightClass, int fromBand) const {
  if (firstBand + bandCount <= fromBand || widths_[node][heightClass] < Saturated(w)) return std::nullopt;
  if (bandCount == 1) return FirstFitInBand(firstBand, w, h);
  const int half = bandCount / 2;
  if (auto found = FirstFitIn(2 * node, firstBand, half, w, h, heightClass, fromBand)) return found;
  return FirstFitIn(2 * node + 1, firstBand + half, half, w, h, heightClass, fromBand);
}

std::optional<CellPoint> FreeRectIndex::FirstFitInBand(int band, int w, int h) const {
  std::optional<CellPoint> best;
  for (const Entry& entry : bands_[band]) {
    const CellBox& box = entry.box;
    if (box.Width() < w || box.Height() < h) continue;
    if (!best || box.y0 < best->y || (box.y0 == best->y && box.x0 < best->x)) best = CellPoint{box.x0, box.y0};
  }
  return best;
}

size_t FreeRectIndex::Bytes() const {
  size_t bytes = widths_.capacity() * sizeof(Widths) + reach_.capacity() * sizeof(Reach) +
                 where_.capacity() * sizeof(where_[0]) +
                 (freeIds_.capacity() + usedBands_.capacity() + changedBands_.capacity() + changedNodes_.capacity()) *
                     sizeof(int) +
                 bandState_.capacity();
  for (const auto& entries : bands_) bytes += sizeof(entries) + entries.capacity() * sizeof(Entry);
  return bytes;
}

}  // namespace tessarin
