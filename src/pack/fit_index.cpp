#include "pack/fit_index.h"

#include <algorithm>
#include <cmath>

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

}  // namespace

void FitIndex::Reset(int w, int h) {
  cells_.Reset(w, h);
  levels_.resize(kLevels);
  for (int i = 0; i < kLevels; ++i) levels_[i].Reset(i + 1, w, h);
  bounds_.Reset(BoundSide(w, h));
  boundsSpacing_ = 0;
  search_.Reset(w, kLevels);
}

void FitIndex::Fill(int x0, int y0, int x1, int y1) {
  if (x0 >= x1 || y0 >= y1) return;
  cells_.Fill(x0, y0, x1, y1);
  for (BlockLevel& level : levels_) level.Fill(x0, y0, x1, y1);
}

std::optional<CellPoint> FitIndex::FindFirstFit(int spacing, int w, int h) {
  if (w > Width() || h > Height()) return std::nullopt;
  // The probes of the plain scan lie inside the spaced window, and every position
  // they skip covers the occupied cell they hit, unless the spacing is negative or
  // a zero-area entry has no spacing around it; there the probes decide, and only
  // the scan itself gives its answer.
  if (!ProbesInsideWindow(spacing, w, h)) return PlainFirstFit(*this, spacing, w, h);
  if (spacing != boundsSpacing_) {
    bounds_.Reset(BoundSide(Width(), Height()));
    boundsSpacing_ = spacing;
  }
  const int64_t bound = bounds_.Bound(w, h);
  if (bound == FitBounds::kNever) return std::nullopt;
  // Places are numbered row by row; a zero-width entry may sit at x = width.
  const int64_t stride = int64_t{Width()} + 1;
  const int startRow = bound == FitBounds::kNone ? 0 : static_cast<int>(bound / stride);
  const std::optional<CellPoint> found = search_.Find(cells_, levels_, spacing, w, h, startRow);
  bounds_.Record(w, h, found ? found->y * stride + found->x : FitBounds::kNever);
  return found;
}

size_t FitIndex::Bytes() const {
  size_t bytes = cells_.Bytes() + bounds_.Bytes() + search_.Bytes();
  for (const BlockLevel& level : levels_) bytes += level.Bytes();
  return bytes;
}

}  // namespace tessarin
