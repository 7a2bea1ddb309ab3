#include "pack/free_rect_index.h"

#include <algorithm>
#include <bit>
#include <limits>

namespace tessarin {
namespace {

int16_t Saturated(int width) { return static_cast<int16_t>(std::min<int>(width, std::numeric_limits<int16_t>::max())); }

}  // namespace

void FreeRectIndex::Reset(int width, int height) {
  if (width == width_ && height == height_) {
    for (int band : usedBands_) {
      bands_[band].clear();
      bandState_[band] = 0;
      bandSummaries_[band] = Summary{};
      bandSlices_[band] = 0;
      blockSummaries_[band / kBandsPerBlock] = Summary{};
      sliceBands_[band / kBandsPerBlock] = {};
      heldBands_[band / kBandsPerBlock] = 0;
    }
    usedBands_.clear();
  } else {
    width_ = width;
    height_ = height;
    sliceShift_ = 0;
    while ((std::max(0, width - 1) >> sliceShift_) >= 64) ++sliceShift_;
    int bandShift = 0;
    while ((std::max(0, height - 1) >> bandShift) + 1 > kMaxBands) ++bandShift;
    LayOutBands(bandShift);
  }
  changedBands_.clear();
  where_.clear();
  freeIds_.clear();
}

void FreeRectIndex::LayOutBands(int bandShift) {
  bandShift_ = bandShift;
  const int bandCount = BandOf(std::max(0, height_ - 1)) + 1;
  bands_.assign(bandCount, {});
  bandState_.assign(bandCount, 0);
  bandSummaries_.assign(bandCount, Summary{});
  bandSlices_.assign(bandCount, 0);
  blockSummaries_.assign((bandCount + kBandsPerBlock - 1) / kBandsPerBlock, Summary{});
  sliceBands_.assign(blockSummaries_.size(), {});
  heldBands_.assign(blockSummaries_.size(), 0);
  usedBands_.clear();
  crowded_ = false;
}

// Every box goes again into the band of its top row, with the same id.
void FreeRectIndex::HalveBands() {
  std::vector<Entry> boxes;
  for (int band : usedBands_) boxes.insert(boxes.end(), bands_[band].begin(), bands_[band].end());
  LayOutBands(bandShift_ - 1);
  changedBands_.clear();
  for (const Entry& entry : boxes) {
    const int band = BandOf(entry.box.y0);
    where_[entry.id] = {band, static_cast<int>(bands_[band].size())};
    bands_[band].push_back(entry);
    MarkChanged(band);
  }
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
  bands_[band].push_back(Entry{box, id, ClassOf(box.Height()), SlicesOf(box.x0, box.x1 - 1)});
  crowded_ = crowded_ || bands_[band].size() > kCrowded;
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

void FreeRectIndex::Settle() {
  if (crowded_ && bandShift_ > 0) HalveBands();
  for (int band : changedBands_) SettleBand(band);
  changedBands_.clear();
}

// The block's summary takes in the band's new one by maxima, unless the band
// held the block's widest box of some class or its lowest edge and no longer
// does: only then is the block's summary made again from all its bands.
void FreeRectIndex::SettleBand(int band) {
  bandState_[band] = kUsed;
  const uint64_t slices = SlicesOfBand(band);
  FlipSliceBands(band, bandSlices_[band] ^ slices);
  bandSlices_[band] = slices;
  const int block = band / kBandsPerBlock;
  heldBands_[block] = bands_[band].empty() ? heldBands_[block] & ~BitOf(band) : heldBands_[block] | BitOf(band);
  const Summary after = SummaryOfBand(band);
  const bool lost = MergeInto(blockSummaries_[block], bandSummaries_[band], after);
  bandSummaries_[band] = after;
  if (lost) blockSummaries_[block] = SummaryOfBlock(block);
}

// A box across many slices joins or leaves them all at once, so the flipped
// bits go by runs, each a loop over consecutive slices that compiles to vector
// instructions; bit by bit, this took more than making the band's summary.
void FreeRectIndex::FlipSliceBands(int band, uint64_t flipped) {
  std::array<uint32_t, 64>& sliceBands = sliceBands_[band / kBandsPerBlock];
  const uint32_t bit = BitOf(band);
  while (flipped != 0) {
    const int first = std::countr_zero(flipped), end = first + std::countr_one(flipped >> first);
    for (int slice = first; slice < end; ++slice) sliceBands[slice] ^= bit;
    flipped &= end == 64 ? 0 : ~uint64_t{0} << end;
  }
}

// Raises the block's summary to a band's new summary and tells whether the
// band's old one held a maximum of the block's that the new one gave up. Every
// class is taken, with no early exit, so that the loop compiles to a few
// vector instructions.
bool FreeRectIndex::MergeInto(Summary& block, const Summary& before, const Summary& after) {
  int16_t lost = 0;
  for (int c = 0; c < kClasses; ++c) {
    lost |= static_cast<int16_t>((after.widest[c] < before.widest[c]) & (before.widest[c] == block.widest[c]));
    block.widest[c] = std::max(block.widest[c], after.widest[c]);
  }
  const bool lostLowest = after.lowest < before.lowest && before.lowest == block.lowest;
  block.lowest = std::max(block.lowest, after.lowest);
  return lost != 0 || lostLowest;
}

// Four classes from one power of two to the next: 1, 2, 3, 4, 5, 6, 7, 8..9, 10..11, ...
int FreeRectIndex::ClassOf(int height) {
  const int octave = static_cast<int>(std::bit_width(static_cast<unsigned>(height))) - 1;
  const int heightClass = octave < 2 ? height - 1 : 4 * octave - 5 + ((height >> (octave - 2)) & 3);
  return std::min(heightClass, kClasses - 1);
}

uint64_t FreeRectIndex::SlicesOf(int x0, int x1) const {
  const int first = std::min(x0 >> sliceShift_, 63), last = std::min(x1 >> sliceShift_, 63);
  return (last == 63 ? ~uint64_t{0} : (uint64_t{1} << (last + 1)) - 1) & (~uint64_t{0} << first);
}

// Each box raises the widest of its class and of every class below at once,
// which compiles to a few vector instructions per box.
FreeRectIndex::Summary FreeRectIndex::SummaryOfBand(int band) const {
  Summary summary;
  for (const Entry& entry : bands_[band]) {
    const int16_t width = Saturated(entry.box.Width()), heightClass = static_cast<int16_t>(entry.heightClass);
    for (int16_t c = 0; c < kClasses; ++c) {
      summary.widest[c] = std::max(summary.widest[c], c <= heightClass ? width : int16_t{0});
    }
    summary.lowest = std::max(summary.lowest, entry.box.y1);
  }
  return summary;
}

uint64_t FreeRectIndex::SlicesOfBand(int band) const {
  uint64_t slices = 0;
  for (const Entry& entry : bands_[band]) slices |= entry.slices;
  return slices;
}

// Only the bands from the block's first band that holds a box to its last
// are read: in a texture of few rows per band, as small textures have, most
// bands of a block are empty.
FreeRectIndex::Summary FreeRectIndex::SummaryOfBlock(int block) const {
  Summary summary;
  const uint32_t held = heldBands_[block];
  if (held == 0) return summary;
  const int first = block * kBandsPerBlock + std::countr_zero(held);
  const int last = block * kBandsPerBlock + kBandsPerBlock - 1 - std::countl_zero(held);
  for (int band = first; band <= last; ++band) {
    const Summary& part = bandSummaries_[band];
    for (int c = 0; c < kClasses; ++c) summary.widest[c] = std::max(summary.widest[c], part.widest[c]);
    summary.lowest = std::max(summary.lowest, part.lowest);
  }
  return summary;
}

void FreeRectIndex::Touching(const CellBox& area, std::vector<Entry>& found) const {
  if (area.y1 < 0 || height_ <= 0) return;
  const int lastBand = BandOf(std::min(area.y1, height_ - 1));
  const uint64_t slices = SlicesOf(std::max(0, area.x0 - 1), area.x1);
  const int lastBlock = lastBand / kBandsPerBlock;
  for (int block = 0; block <= lastBlock; ++block) {
    if (blockSummaries_[block].lowest < area.y0) continue;
    uint32_t candidates = 0;
    for (uint64_t s = slices; s != 0; s &= s - 1) candidates |= sliceBands_[block][std::countr_zero(s)];
    if (block == lastBlock) candidates &= ~uint32_t{0} >> (kBandsPerBlock - 1 - lastBand % kBandsPerBlock);
    for (; candidates != 0; candidates &= candidates - 1) {
      const int band = block * kBandsPerBlock + std::countr_zero(candidates);
      if (bandSummaries_[band].lowest < area.y0) continue;
      for (const Entry& entry : bands_[band]) {
        if (entry.box.Touches(area)) found.push_back(entry);
      }
    }
  }
}

std::optional<CellPoint> FreeRectIndex::FirstFit(int w, int h, int fromRow) const {
  if (height_ <= 0) return std::nullopt;
  const int heightClass = ClassOf(h);
  const int16_t width = Saturated(w);
  const int bandCount = static_cast<int>(bands_.size()), blockCount = static_cast<int>(blockSummaries_.size());
  const int fromBand = BandOf(std::clamp(fromRow, 0, height_ - 1));
  for (int block = fromBand / kBandsPerBlock; block < blockCount; ++block) {
    if (blockSummaries_[block].widest[heightClass] < width) continue;
    const int end = std::min(bandCount, (block + 1) * kBandsPerBlock);
    for (int band = std::max(fromBand, block * kBandsPerBlock); band < end; ++band) {
      if (bandSummaries_[band].widest[heightClass] < width) continue;
      if (const auto found = FirstFitInBand(band, w, h)) return found;
    }
  }
  return std::nullopt;
}

std::optional<CellPoint> FreeRectIndex::FirstFitInBand(int band, int w, int h) const {
  // Every comparison is taken, as in CellBox; only finding a better box branches.
  constexpr int kNone = std::numeric_limits<int>::max();
  CellPoint best{kNone, kNone};
  for (const Entry& entry : bands_[band]) {
    const CellBox& box = entry.box;
    const bool fits = (box.Width() >= w) & (box.Height() >= h);
    if (fits & ((box.y0 < best.y) | ((box.y0 == best.y) & (box.x0 < best.x)))) best = CellPoint{box.x0, box.y0};
  }
  if (best.y == kNone) return std::nullopt;
  return best;
}

size_t FreeRectIndex::Bytes() const {
  size_t bytes = (bandSummaries_.capacity() + blockSummaries_.capacity()) * sizeof(Summary) +
                 bandSlices_.capacity() * sizeof(uint64_t) +
                 sliceBands_.capacity() * sizeof(sliceBands_[0]) + heldBands_.capacity() * sizeof(uint32_t) + where_.capacity() * sizeof(where_[0]) +
                 (freeIds_.capacity() + usedBands_.capacity() + changedBands_.capacity()) * sizeof(int) +
                 bandState_.capacity();
  for (const auto& entries : bands_) bytes += sizeof(entries) + entries.capacity() * sizeof(Entry);
  return bytes;
}

}  // namespace tessarin
