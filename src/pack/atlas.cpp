#include "pack/atlas.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <type_traits>

namespace tessarin {
namespace {

// Columns [x0, x1) and rows [y0, y1) of a rectangle, clamped to a little beyond
// the grid so that far-out bounds act like the grid's edge and stay in int.
struct CellRange {
  int x0, y0, x1, y1;
};

CellRange RangeOf(const TRect& r, int width, int height) {
  const auto clampTo = [](int64_t v, int size) {
    return static_cast<int>(std::clamp<int64_t>(v, -1, int64_t{size} + 1));
  };
  return {clampTo(r.x, width), clampTo(r.y, height), clampTo(int64_t{r.x} + r.w, width),
          clampTo(int64_t{r.y} + r.h, height)};
}

}  // namespace

TAtlas TAtlas::Create(int w, int h, int spacing) {
  TAtlas atlas;
  atlas.mWidth = std::max(1, w);
  atlas.mHeight = std::max(1, h);
  atlas.spacing = std::max(0, spacing);
  atlas.Clear();
  return atlas;
}

void TAtlas::Clear() {
  if (FitIndex::Suits(mWidth, mHeight)) {
    ResetStore<FitIndex>();
  } else if (CellBits::BytesFor(mWidth, mHeight) <= static_cast<size_t>(std::max(0, mWidth)) * std::max(0, mHeight)) {
    ResetStore<CellBits>();
  } else {
    ResetStore<CellBytes>();
  }
}

template <typename Store>
void TAtlas::ResetStore() {
  if (!std::holds_alternative<Store>(mCells)) mCells.emplace<Store>();
  std::get<Store>(mCells).Reset(std::max(0, mWidth), std::max(0, mHeight));
}

int TAtlas::GetCell(int x, int y) const {
  return std::visit([&](const auto& cells) { return cells.Occupied(x, y) ? 1 : 0; }, mCells);
}

int TAtlas::IsValid(const TRect& r) const {
  return std::visit([&](const auto& cells) {
    const CellRange range = RangeOf(r, cells.Width(), cells.Height());
    return cells.AreaFree(range.x0, range.y0, range.x1, range.y1) ? 1 : 0;
  }, mCells);
}

int TAtlas::PlaceRect(const TRect& r) {
  std::visit([&](auto& cells) {
    const CellRange range = RangeOf(r, cells.Width(), cells.Height());
    const int x0 = std::max(0, range.x0), y0 = std::max(0, range.y0);
    const int x1 = std::min(cells.Width(), range.x1), y1 = std::min(cells.Height(), range.y1);
    if (x0 < x1 && y0 < y1) cells.Fill(x0, y0, x1, y1);
  }, mCells);
  return 1;
}

int TAtlas::FindFirstFit(TRect& r) const {
  const std::optional<CellPoint> place = std::visit([&](auto& cells) -> std::optional<CellPoint> {
    if constexpr (std::is_same_v<std::decay_t<decltype(cells)>, FitIndex>) {
      return cells.FindFirstFit(spacing, r.w, r.h);
    } else {
      return PlainFirstFit(cells, spacing, r.w, r.h);
    }
  }, mCells);
  if (!place) return 0;
  r.x = place->x;
  r.y = place->y;
  return 1;
}

size_t TAtlas::StorageBytes() const {
  return std::visit([](const auto& cells) { return cells.Bytes(); }, mCells);
}

}  // namespace tessarin
