#pragma once

#include <optional>
#include <vector>

#include "pack/cell_box.h"

namespace tessarin {

// How a bin picks a rectangle's place among the free rectangles it fits in.
enum class TFreeRectChoice { BestShortSide, BestLongSide, BestArea, BottomLeft, ContactPoint };

// A place a bin found: the top-left corner, and whether the rectangle goes
// turned a quarter (then it covers h x w).
struct TBinPlace {
  int x = 0;
  int y = 0;
  bool turned = false;
  // The order that breaks ties between equal scores: upper, then left, then unturned.
  bool operator<(const TBinPlace& o) const {
    return y != o.y ? y < o.y : x != o.x ? x < o.x : turned < o.turned;
  }
};

// A w x h area whose free part is kept as its maximal free rectangles; a
// rectangle goes at the corner of one of them where the choice scores best
// (ties: the upper, then the left, then unturned), so the places depend only
// on the calls, not on the order the free rectangles are kept in. Rectangles given here are the reserved areas: callers grow
// them (and the bin) by their spacing.
class TMaxRectsBin {
 public:
  TMaxRectsBin(int w, int h);

  // The best place for a w x h rectangle (w, h >= 1), turned too when mayTurn; nothing when none fits.
  std::optional<TBinPlace> Find(int w, int h, TFreeRectChoice choice, bool mayTurn) const;
  // Takes the box out of the free space; it must lie inside the bin and overlap no placed box.
  void Place(const CellBox& box);

 private:
  struct TScore {
    long long primary = 0;
    long long secondary = 0;
    bool operator<(const TScore& o) const {
      return primary != o.primary ? primary < o.primary : secondary < o.secondary;
    }
  };
  TScore Score(const CellBox& free, int w, int h, TFreeRectChoice choice) const;
  long long ContactLength(const CellBox& box) const;
  void Split(const CellBox& free, const CellBox& box);
  void AddPiece(const CellBox& piece);
  void DropContained();
  // The buckets, kBucket pixels a side, that the box grown by a pixel touches.
  template <typename Visit>
  void ForBuckets(const CellBox& box, Visit visit) const;

  int width_ = 0;
  int height_ = 0;
  std::vector<CellBox> free_;
  std::vector<CellBox> pieces_;  // scratch of Place: the new free rectangles
  std::vector<CellBox> placed_;
  // Which placed boxes lie in each bucket of the area, so that a box's contact
  // is summed over its neighbours, not over every placed box; seen_ marks
  // those summed for the current box once (a box lies in several buckets).
  static constexpr int kBucket = 64;
  int bucketColumns_ = 0;
  std::vector<std::vector<unsigned>> buckets_;
  mutable std::vector<unsigned> seen_;
  mutable unsigned visit_ = 0;
};

}  // namespace tessarin
