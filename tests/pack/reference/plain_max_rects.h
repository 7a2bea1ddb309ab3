#pragma once

// MaxRects as plainly as it can be said: the free space is a grid of cells,
// its maximal free rectangles are found anew for every search by trying every
// rectangle of the grid, and each place is scored from the cells. Slow, and
// only for small areas; the tests compare the bin's places with it.

#include <algorithm>
#include <optional>
#include <tuple>
#include <vector>

namespace tessarin::reference {

enum class PlainChoice { BestShortSide, BestLongSide, BestArea, BottomLeft, ContactPoint };

struct PlainPlace {
  int x, y;
  bool turned;
};

class PlainMaxRects {
 public:
  PlainMaxRects(int w, int h) : w_(w), h_(h), cells_(static_cast<size_t>(w) * h, 0) {}

  std::optional<PlainPlace> Find(int w, int h, PlainChoice choice, bool mayTurn) const {
    std::optional<std::tuple<long long, long long, int, int, bool>> best;
    for (const Box& free : MaximalFree()) {
      for (const bool turned : {false, true}) {
        if (turned && (!mayTurn || w == h)) continue;
        const int cw = turned ? h : w, ch = turned ? w : h;
        if (cw > free.w || ch > free.h) continue;
        const auto [primary, secondary] = Score(free, cw, ch, choice);
        const auto key = std::make_tuple(primary, secondary, free.y, free.x, turned);
        if (!best || key < *best) best = key;
      }
    }
    if (!best) return std::nullopt;
    return PlainPlace{std::get<3>(*best), std::get<2>(*best), std::get<4>(*best)};
  }

  void Place(int x, int y, int w, int h) {
    for (int row = y; row < y + h; ++row) {
      for (int col = x; col < x + w; ++col) cells_[Index(col, row)] = 1;
    }
  }

 private:
  struct Box {
    int x, y, w, h;
  };

  size_t Index(int x, int y) const { return static_cast<size_t>(y) * w_ + x; }
  bool Taken(int x, int y) const { return x < 0 || y < 0 || x >= w_ || y >= h_ || cells_[Index(x, y)]; }

  bool Free(int x, int y, int w, int h) const {
    if (x < 0 || y < 0 || x + w > w_ || y + h > h_) return false;
    for (int row = y; row < y + h; ++row) {
      for (int col = x; col < x + w; ++col) {
        if (cells_[Index(col, row)]) return false;
      }
    }
    return true;
  }

  // Every free rectangle that cannot grow by a column or a row on any side.
  std::vector<Box> MaximalFree() const {
    std::vector<Box> boxes;
    for (int y = 0; y < h_; ++y) {
      for (int x = 0; x < w_; ++x) {
        for (int h = 1; y + h <= h_; ++h) {
          for (int w = 1; x + w <= w_; ++w) {
            if (!Free(x, y, w, h)) break;
            if (Free(x - 1, y, w + 1, h) || Free(x, y - 1, w, h + 1) || Free(x, y, w + 1, h) || Free(x, y, w, h + 1)) {
              continue;
            }
            boxes.push_back({x, y, w, h});
          }
        }
      }
    }
    return boxes;
  }

  // Cells outside the box next to its edge cells that are the area's edge or taken.
  long long Contact(int x, int y, int w, int h) const {
    long long length = 0;
    for (int col = x; col < x + w; ++col) length += Taken(col, y - 1) + Taken(col, y + h);
    for (int row = y; row < y + h; ++row) length += Taken(x - 1, row) + Taken(x + w, row);
    return length;
  }

  std::pair<long long, long long> Score(const Box& free, int w, int h, PlainChoice choice) const {
    const long long leftW = free.w - w, leftH = free.h - h;
    switch (choice) {
      case PlainChoice::BestShortSide:
        return {std::min(leftW, leftH), std::max(leftW, leftH)};
      case PlainChoice::BestLongSide:
        return {std::max(leftW, leftH), std::min(leftW, leftH)};
      case PlainChoice::BestArea:
        return {1LL * free.w * free.h - 1LL * w * h, std::min(leftW, leftH)};
      case PlainChoice::BottomLeft:
        return {free.y + h, free.x};
      case PlainChoice::ContactPoint:
        return {-Contact(free.x, free.y, w, h), 0};
    }
    return {0, 0};
  }

  int w_, h_;
  std::vector<char> cells_;
};

}  // namespace tessarin::reference
