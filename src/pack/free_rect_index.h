#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

#include "pack/cell_box.h"

namespace tessarin {

// A set of boxes ordered by their top row, answering "the box of the smallest
// (y0, x0) at least w wide and h high" without looking at most of them.
//
// The top rows are cut into bands of equal height, at most kMaxBands of them
// after a reset, and the bands into blocks of kBandsPerBlock. When a band
// holds more than kCrowded boxes, as the packing's front of many small entries
// in a large texture does, every band is made half as high, down to one row:
// the index then grows with the boxes it holds, not with the texture.
//
// Every band and every block keeps a summary of its boxes: the widest of them
// at least as high as each height class (four classes from one power of two to
// the next) and their lowest bottom edge; every band also keeps the column
// slices its boxes cover, and every block which of its bands hold boxes. The
// searches read the few block summaries in order, then the band summaries of
// the blocks that pass, and test single boxes only in the bands that pass: two
// short scans in order, whose branches the processor predicts well. A band
// that passes the fit test may still hold no fitting box, as heights in a
// class (below 512 rows) differ by less than a quarter; with classes of whole
// octaves, false passes made up three quarters of the bands a search read. A
// block's summary follows its bands' by maxima and is made again from them only
// when a band gives up one of its maxima. The look near a spot reads, per block,
// only the bands that hold a box in the spot's column slices: most bands of a
// block are empty there or elsewhere, and testing them one by one cost more
// than all the rest.
class FreeRectIndex {
 public:
  // Empties the index for boxes inside a width x height area. An index of the
  // same size resets only the bands that held boxes, and keeps their height.
  void Reset(int width, int height);

  // A box as the index keeps it, with what the summaries take from it.
  struct Entry {
    CellBox box;
    int id;
    int heightClass;
    uint64_t slices;
  };

  // Adds a box (non-empty, top row inside) and returns its id.
  int Add(const CellBox& box);
  void Remove(int id);
  // Brings the summaries up to date after Add and Remove; FirstFit and Touching need it.
  void Settle();

  // Appends every box that overlaps or touches `area` to `found`.
  void Touching(const CellBox& area, std::vector<Entry>& found) const;
  // The top-left corner of the box of the smallest (y0, x0) that holds w x h,
  // w, h >= 1, among the boxes whose band is that of fromRow or a later one.
  std::optional<CellPoint> FirstFit(int w, int h, int fromRow) const;

  size_t Bytes() const;

 private:
  static constexpr int kMaxBands = 1024;  // after a reset
  static constexpr size_t kCrowded = 32;   // boxes in one band that make the bands half as high
  static constexpr int kBandsPerBlock = 32;  // one bit per band in heldBands_ and sliceBands_
  static constexpr int kClasses = 32;  // heights of 512 and more share the last
  static constexpr uint8_t kUsed = 1;
  static constexpr uint8_t kChanged = 2;

  // What a band or block holds: for each height class c the widest box of class
  // c or above, saturated to int16, and the largest y1 of its boxes, -1 when it
  // has none.
  struct Summary {
    std::array<int16_t, kClasses> widest{};
    int lowest = -1;
  };

  static int ClassOf(int height);
  int BandOf(int row) const { return row >> bandShift_; }
  // The band's bit in its block's masks.
  static uint32_t BitOf(int band) { return uint32_t{1} << (band % kBandsPerBlock); }
  // The slices that columns [x0, x1] meet, x0 <= x1.
  uint64_t SlicesOf(int x0, int x1) const;
  void MarkChanged(int band);
  // Empty bands of 1 << bandShift rows each.
  void LayOutBands(int bandShift);
  void HalveBands();
  // Brings the band's summary, its column slices and its block's summary up to date.
  void SettleBand(int band);
  void FlipSliceBands(int band, uint64_t flipped);
  static bool MergeInto(Summary& block, const Summary& before, const Summary& after);
  Summary SummaryOfBand(int band) const;
  uint64_t SlicesOfBand(int band) const;
  Summary SummaryOfBlock(int block) const;
  std::optional<CellPoint> FirstFitInBand(int band, int w, int h) const;

  int width_ = -1;
  int height_ = -1;
  int sliceShift_ = 0;
  int bandShift_ = 0;
  bool crowded_ = false;  // a band has held more than kCrowded boxes since the bands were laid out
  std::vector<Summary> bandSummaries_;
  std::vector<Summary> blockSummaries_;
  // Per band, the column slices its boxes cover: bit i for columns
  // i << sliceShift_ to ((i + 1) << sliceShift_) - 1.
  std::vector<uint64_t> bandSlices_;
  // Per block and column slice, the bands of the block whose boxes cover the
  // slice: bit b for band block * kBandsPerBlock + b.
  std::vector<std::array<uint32_t, 64>> sliceBands_;
  // Per block, the bands that hold a box.
  std::vector<uint32_t> heldBands_;
  std::vector<std::vector<Entry>> bands_;
  std::vector<int> usedBands_;              // bands that held a box since the last reset
  std::vector<int> changedBands_;           // bands changed since the last Settle
  std::vector<uint8_t> bandState_;          // per band: kUsed and kChanged bits
  std::vector<std::pair<int, int>> where_;  // by id: band and position in it
  std::vector<int> freeIds_;
};

}  // namespace tessarin
