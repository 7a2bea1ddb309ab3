#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "pack/cell_box.h"

namespace tessarin {

// A set of boxes ordered by their top row, answering "the box of the smallest
// (y0, x0) at least w wide and h high" without looking at most of them.
//
// The top rows are cut into at most kMaxBands bands of equal height. A segment
// tree over the bands keeps, per node, the widest box of each height class and
// the lowest bottom edge below it: a subtree without a box wide enough in a
// class at least as high as the query's is skipped. Within a class heights
// differ by less than a factor 1.5, so a subtree that passes may still hold no
// fitting box; the leaf's boxes are then tested one by one.
class FreeRectIndex {
 public:
  // Empties the index for boxes whose top row lies in [0, height). An index of
  // the same height resets only the bands that held boxes.
  void Reset(int height);

  // Adds a box (non-empty, top row inside) and returns its id.
  int Add(const CellBox& box);
  void Remove(int id);
  const CellBox& Box(int id) const { return boxes_[id]; }

  // Appends to ids every box with y0 <= maxTop and y1 >= minBottom.
  void Reaching(int maxTop, int minBottom, std::vector<int>& ids) const;
  // The top-left corner of the box of the smallest (y0, x0) that holds w x h,
  // w, h >= 1, among the boxes whose band is that of fromRow or a later one.
  std::optional<CellPoint> FirstFit(int w, int h, int fromRow) const;

  size_t Bytes() const;

 private:
  static constexpr int kMaxBands = 1024;
  static constexpr int kClasses = 32;

  // Per node: for each height class the widest box, saturated to int16; and the
  // largest y1 of its boxes, -1 when it has none.
  struct Summary {
    std::array<int16_t, kClasses> widest{};
    int32_t lowest = -1;
    bool operator==(const Summary&) const = default;
  };

  static int ClassOf(int height);
  int BandOf(int row) const { return row >> bandShift_; }
  bool Admits(const Summary& node, int w, int heightClass) const;
  void Refresh(int band);
  // The subtree of `node` covers bandCount bands from firstBand on.
  void ReachingIn(int node, int firstBand, int bandCount, int lastBand, int maxTop, int minBottom,
                  std::vector<int>& ids) const;
  std::optional<CellPoint> FirstFitIn(int node, int firstBand, int bandCount, int w, int h, int heightClass,
                                      int fromBand) const;
  std::optional<CellPoint> FirstFitInBand(int band, int w, int h) const;

  int height_ = -1;
  int bandShift_ = 0;
  int leaves_ = 0;  // a power of two, at least the number of bands
  std::vector<Summary> nodes_;             // 1-based heap order; leaf b is nodes_[leaves_ + b]
  std::vector<std::vector<int>> bands_;    // ids per band
  std::vector<int> usedBands_;             // bands that held a box since the last reset
  std::vector<uint8_t> bandUsed_;
  std::vector<CellBox> boxes_;             // by id
  std::vector<int> slot_;                  // by id: position in its band's list
  std::vector<int> freeIds_;
};

}  // namespace tessarin
