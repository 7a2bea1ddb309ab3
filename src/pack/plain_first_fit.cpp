#include "pack/plain_first_fit.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <utility>

namespace tessarin {
namespace {

using Span = std::pair<int64_t, int64_t>;  // columns [first, second)

constexpr int64_t kNowhere = std::numeric_limits<int64_t>::max();

class Scan {
 public:
  Scan(const std::vector<CellBox>& placed, int width, int height, int spacing, int w, int h)
      : placed_(placed), W_(width), H_(height), s_(spacing), w_(w), h_(h),
        windowEmpty_(int64_t{w} + 2 * int64_t{spacing} <= 0 || int64_t{h} + 2 * int64_t{spacing} <= 0) {}

  std::optional<CellPoint> Run() {
    for (int64_t y = 0; y <= H_ - h_; y = nextRow_) {
      LookAtRow(y);
      if (const int64_t x = FirstInRow(); x != kNowhere) return CellPoint{static_cast<int>(x), static_cast<int>(y)};
    }
    return std::nullopt;
  }

 private:
  // Collects what row y's positions depend on: the boxes in the probe rows and
  // in the window's rows; a row before the next change of either fails alike.
  void LookAtRow(int64_t y) {
    probes_.clear();
    window_.clear();
    nextRow_ = H_ - h_ + 1;
    const auto changesAt = [&](int64_t row) {
      if (row > y) nextRow_ = std::min(nextRow_, row);
    };
    for (const CellBox& box : placed_) {
      const int64_t y0 = box.y0, y1 = box.y1;
      changesAt(y0), changesAt(y1), changesAt(y0 - h_ + 1), changesAt(y1 - h_ + 1);
      const bool lowProbe = y0 <= y + h_ - 1 && y + h_ - 1 < y1, highProbe = y0 <= y && y < y1;
      if (lowProbe || highProbe) probes_.push_back({box.x0, box.x1});
      if (windowEmpty_) continue;
      changesAt(y0 - h_ - s_ + 1), changesAt(y1 + s_);
      if (y0 < y + h_ + s_ && y - s_ < y1) window_.push_back({box.x0, box.x1});
    }
    MergeProbes();
  }

  void MergeProbes() {
    std::sort(probes_.begin(), probes_.end());
    size_t kept = 0;
    for (const Span& span : probes_) {
      if (kept > 0 && span.first <= probes_[kept - 1].second) {
        probes_[kept - 1].second = std::max(probes_[kept - 1].second, span.second);
      } else {
        probes_[kept++] = span;
      }
    }
    probes_.resize(kept);
  }

  // Positions whose probe hits are passed a whole entry width at a time; a
  // blocked window lets the scan go on to the first position that either holds
  // its rightmost occupied column no longer or meets the next probe span.
  int64_t FirstInRow() const {
    const int64_t step = std::max<int64_t>(1, w_);
    size_t next = 0;  // the first probe span that ends after the probe column
    for (int64_t x = 0; x <= W_ - w_;) {
      const int64_t column = x + w_ - 1;
      while (next < probes_.size() && probes_[next].second <= column) ++next;
      if (next < probes_.size() && probes_[next].first <= column) {
        x += (probes_[next].second - column + step - 1) / step * step;
        continue;
      }
      const int64_t blocker = LastOccupiedColumn(x);
      if (blocker < 0) return x;
      const int64_t nextHit = next < probes_.size() ? probes_[next].first - w_ + 1 : kNowhere;
      x = std::max(x + 1, std::min(blocker + s_ + 1, nextHit));
    }
    return kNowhere;
  }

  // The rightmost occupied column of the window at x, clipped to the grid; -1 when free.
  int64_t LastOccupiedColumn(int64_t x) const {
    if (windowEmpty_) return -1;
    const int64_t c0 = std::max<int64_t>(0, x - s_), c1 = std::min<int64_t>(W_, x + w_ + s_);
    int64_t last = -1;
    for (const Span& span : window_) {
      const int64_t hi = std::min(span.second, c1);
      if (std::max(span.first, c0) < hi) last = std::max(last, hi - 1);
    }
    return last;
  }

  const std::vector<CellBox>& placed_;
  const int64_t W_, H_, s_, w_, h_;
  const bool windowEmpty_;
  std::vector<Span> probes_;
  std::vector<Span> window_;
  int64_t nextRow_ = 0;
};

}  // namespace

std::optional<CellPoint> PlainFirstFit(const std::vector<CellBox>& placed, int width, int height, int spacing, int w,
                                       int h) {
  return Scan(placed, width, height, spacing, w, h).Run();
}

}  // namespace tessarin
