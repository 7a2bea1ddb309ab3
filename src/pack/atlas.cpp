#include "pack/atlas.h"

#include <algorithm>

namespace tessarin {

TAtlas TAtlas::Create(int w, int h, int spacing) {
  TAtlas atlas;
  atlas.mWidth = std::max(1, w);
  atlas.mHeight = std::max(1, h);
  atlas.spacing = std::max(0, spacing);
  atlas.Clear();
  return atlas;
}

void TAtlas::Clear() { mCells.assign(static_cast<size_t>(mWidth) * mHeight, 0); }

int TAtlas::GetCell(int x, int y) const {
  if (x < 0 || y < 0 || x >= mWidth || y >= mHeight) return 0;
  return Occupied(x, y) ? 1 : 0;
}

bool TAtlas::AreaIsFree(int x, int y, int w, int h) const {
  const int x0 = std::max(0, x), y0 = std::max(0, y);
  const int x1 = std::min(mWidth, x + w), y1 = std::min(mHeight, y + h);
  for (int row = y0; row < y1; ++row) {
    for (int col = x0; col < x1; ++col) {
      if (Occupied(col, row)) return false;
    }
  }
  return true;
}

int TAtlas::IsValid(const TRect& r) const { return AreaIsFree(r.x, r.y, r.w, r.h) ? 1 : 0; }

int TAtlas::PlaceRect(const TRect& r) {
  for (int row = r.y; row < r.y + r.h; ++row) {
    std::fill_n(mCells.begin() + static_cast<ptrdiff_t>(row) * mWidth + r.x, std::max(0, r.w), uint8_t{1});
  }
  return 1;
}

int TAtlas::FindFirstFit(TRect& r) const {
  const int s = spacing, w = r.w, h = r.h;
  for (int y = 0; y <= mHeight - h; ++y) {
    for (int x = 0; x <= mWidth - w;) {
      if (GetCell(x + w - 1, y + h - 1) || GetCell(x + w - 1, y)) {
        x += std::max(1, w);
        continue;
      }
      if (AreaIsFree(x - s, y - s, w + 2 * s, h + 2 * s)) {
        r.x = x;
        r.y = y;
        return 1;
      }
      ++x;
    }
  }
  return 0;
}

}  // namespace tessarin
