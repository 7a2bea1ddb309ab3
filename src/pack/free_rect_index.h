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
// The top rows are cut into at most kMaxBands bands of equal height. A segment
// tree over the bands keeps, per node, the widest of its boxes at least as high
// as each height class (the heights from one power of two to the next): a
// subtree without a box wide enough in the query's class is skipped. A subtree
// that passes may still hold no fitting box, as heights in a class differ by up
// to a factor 2; the leaf's boxes are then tested one by one. A node also keeps which of 64 column slices its boxes cover
// and their lowest bottom edge, so that a look for the boxes near a spot skips
// the many that lie in the same rows but elsewhere.
class FreeRectIndex {
 public:
  // Empties the index for boxes inside a width x height area. An index of the
  // same size resets only the bands that held boxes.
  void Reset(int width, int height);

  struct Entry {
    CellBox box;
    int id;
  };

  // Adds a box (non-empty, top row inside) and returns its id.
  int Add(const CellBox& box);
  void Remove(int id);
  // Brings the tree up to date after Add and Remove; FirstFit and Touching need it.
  void Settle();

  // Appends every box that overlaps or touches `area` to `found`.
  void Touching(const CellBox& area, std::vector<Entry>& found) const;
  // The top-left corner of the box of the smallest (y0, x0) that holds w x h,
  // w, h >= 1, among the boxes whose band is that of fromRow or a later one.
  std::optional<CellPoint> FirstFit(int w, int h, int fromRow) const;

  size_t Bytes() const;

 private:
  static constexpr int kMaxBands = 1024;
  static constexpr int kClasses = 16;
  static constexpr uint8_t kUsed = 1;
  static constexpr uint8_t kChanged = 2;

  // Per node, for the fit search: for each height class c the widest box of
  // class c or above, saturated to int16.
  using Widths = std::array<int16_t, kClasses>;
  // Per node, for the look near a spot: the column slices its boxes cover, bit i
  // for columns i << sliceShift_ to ((i + 1) << sliceShift_) - 1, and the largest
  // y1 of its boxes, -1 when it has none.
  struct Reach {
    uint64_t slices = 0;
    int lowest = -1;
    bool operator==(const Reach&) const = default;
  };

  static int ClassOf(int height);
  int BandOf(int row) const { return row >> bandShift_; }
  // The slices that columns [x0, x1] meet, x0 <= x1.
  uint64_t SlicesOf(int x0, int x1) const;
  void MarkChanged(int band);
  // Recompute a node from its band or its children; true when it changed.
  bool RefreshLeaf(int band);
  bool RefreshInner(int node);
  bool Store(int node, const Widths& widths, const Reach& reach);

  // What a look near an area needs at every node.
  struct Near {
    const CellBox& area;
    int lastBand;
    uint64_t slices;
  };
  // The subtree of `node` covers bandCount bands from firstBand on.
  void TouchingIn(int node, int firstBand, int bandCount, const Near& near, std::vector<Entry>& found) const;
  std::optional<CellPoint> FirstFitIn(int node, int firstBand, int bandCount, int w, int h, int heightClass,
                                      int fromBand) const;
  std::optional<CellPoint> FirstFitInBand(int band, int w, int h) const;

  int width_ = -1;
  int height_ = -1;
  int sliceShift_ = 0;
  int bandShift_ = 0;
  int leaves_ = 0;  // a power of two, at least the number of bands
  // Both in 1-based heap order: leaf b is node leaves_ + b.
  std::vector<Widths> widths_;
  std::vector<Reach> reach_;
  std::vector<std::vector<Entry>> bands_;
  std::vector<int> usedBands_;            // bands that held a box since the last reset
  std::vector<int> changedBands_;         // bands changed since the last Settle
  std::vector<int> changedNodes_;         // scratch of Settle
  std::vector<uint8_t> bandState_;        // per band: kUsed and kChanged bits
  std::vector<std::pair<int, int>> where_;  // by id: band and position in it
  std::vector<int> freeIds_;
};

}  // namespace tessarin
