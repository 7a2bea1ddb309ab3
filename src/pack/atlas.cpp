#include "pack/atlas.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "pack/plain_first_fit.h"

namespace tessarin {
namespace {

// Entry sizes below this side are remembered by the fit bounds.
constexpr int kBoundSide = 64;

// The fit bounds take at most a sixteenth of a byte per cell.
int BoundSide(int w, int h) {
  const double cellsPerNode = 16.0 * sizeof(int64_t);
  const int fitting = static_cast<int>(std::sqrt(static_cast<double>(w) * h / cellsPerNode)) - 1;
  return std::clamp(fitting, 0, kBoundSide);
}

int64_t Clamped(int64_t v, int size) { return std::clamp<int64_t>(v, 0, size); }

// The cells of the grid that r covers.
CellBox CellsOf(const TRect& r, int width, int height) {
  return {static_cast<int>(Clamped(r.x, width)), static_cast<int>(Clamped(r.y, height)),
          static_cast<int>(Clamped(int64_t{r.x} + r.w, width)), static_cast<int>(Clamped(int64_t{r.y} + r.h, height))};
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
  mGridWidth = std::max(0, mWidth);
  mGridHeight = std::max(0, mHeight);
  mPlaced.clear();
  mFree.Reset(mGridWidth, mGridHeight);
  mFreeSpacing = spacing;
  mFreeCurrent = spacing >= 0;
  mBounds.Reset(BoundSide(mGridWidth, mGridHeight));
  mScanCellsCurrent = false;
}

int TAtlas::GetCell(int x, int y) const {
  if (x < 0 || y < 0 || x >= mGridWidth || y >= mGridHeight) return 0;
  const CellBox cell{x, y, x + 1, y + 1};
  return std::any_of(mPlaced.begin(), mPlaced.end(), [&](const CellBox& box) { return box.Overlaps(cell); }) ? 1 : 0;
}

int TAtlas::IsValid(const TRect& r) const {
  const CellBox cells = CellsOf(r, mGridWidth, mGridHeight);
  if (cells.Empty()) return 1;
  return std::none_of(mPlaced.begin(), mPlaced.end(), [&](const CellBox& box) { return box.Overlaps(cells); }) ? 1 : 0;
}

int TAtlas::PlaceRect(const TRect& r) {
  const CellBox cells = CellsOf(r, mGridWidth, mGridHeight);
  if (cells.Empty()) return 1;
  mPlaced.push_back(cells);
  if (mScanCellsCurrent) mScanCells.Fill(cells.x0, cells.y0, cells.x1, cells.y1);
  if (mFreeCurrent && mFreeSpacing == spacing) {
    mFree.Occupy(Grown(cells, spacing));
  } else {
    mFreeCurrent = false;
  }
  return 1;
}

int TAtlas::FindFirstFit(TRect& r) const {
  // Where a probe of the scan can lie outside the spaced window (a negative
  // spacing, or no spacing around an entry of no width or height), the probes
  // decide and only the scan gives its answer. Elsewhere it is the first free
  // window, which the free rectangles find for entries that cover a cell.
  const bool windowDecides = ProbesInsideWindow(spacing, r.w, r.h) && r.w > 0 && r.h > 0;
  const std::optional<CellPoint> place =
      windowDecides ? FirstFreeWindow(r.w, r.h) : PlainFirstFit(ScanCells(), spacing, r.w, r.h);
  if (!place) return 0;
  r.x = place->x;
  r.y = place->y;
  return 1;
}

// A w x h entry's window at (x, y) is free when the entry misses every placed
// rectangle grown by the spacing: the first such place is the top-left corner
// of the first maximal free rectangle (of the grown rectangles) that holds it.
std::optional<CellPoint> TAtlas::FirstFreeWindow(int w, int h) const {
  if (w > mGridWidth || h > mGridHeight) return std::nullopt;
  if (!mFreeCurrent || mFreeSpacing != spacing) RebuildFreeSpace();
  const int64_t bound = mBounds.Bound(w, h);
  if (bound == FitBounds::kNever) return std::nullopt;
  // Places are numbered row by row.
  const int64_t stride = int64_t{mGridWidth} + 1;
  const int fromRow = bound == FitBounds::kNone ? 0 : static_cast<int>(bound / stride);
  const std::optional<CellPoint> found = mFree.FirstFit(w, h, fromRow);
  mBounds.Record(w, h, found ? found->y * stride + found->x : FitBounds::kNever);
  return found;
}

// A grid of the same size clears only the rows that held occupied cells.
const CellBits& TAtlas::ScanCells() const {
  if (!mScanCellsCurrent) {
    mScanCells.Reset(mGridWidth, mGridHeight);
    for (const CellBox& box : mPlaced) mScanCells.Fill(box.x0, box.y0, box.x1, box.y1);
    mScanCellsCurrent = true;
  }
  return mScanCells;
}

void TAtlas::RebuildFreeSpace() const {
  mFree.Reset(mGridWidth, mGridHeight);
  for (const CellBox& box : mPlaced) mFree.Occupy(Grown(box, spacing));
  mFreeSpacing = spacing;
  mFreeCurrent = true;
  mBounds.Reset(BoundSide(mGridWidth, mGridHeight));
}

CellBox TAtlas::Grown(const CellBox& box, int by) const {
  return {static_cast<int>(Clamped(int64_t{box.x0} - by, mGridWidth)),
          static_cast<int>(Clamped(int64_t{box.y0} - by, mGridHeight)),
          static_cast<int>(Clamped(int64_t{box.x1} + by, mGridWidth)),
          static_cast<int>(Clamped(int64_t{box.y1} + by, mGridHeight))};
}

size_t TAtlas::StorageBytes() const {
  return mPlaced.capacity() * sizeof(CellBox) + mFree.Bytes() + mBounds.Bytes() + mScanCells.Bytes();
}

}  // namespace tessarin
