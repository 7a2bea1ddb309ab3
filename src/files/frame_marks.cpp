/*
 * Works out an entry's pivot and nine-slice edges for its place in the atlas, scaling edges by the
 * placed picture's size over the entry's own, and re-measures edges from the placed part of a
 * trimmed picture.
 */
#include "files/frame_marks.h"

#include <algorithm>
#include <cmath>

namespace tessarin {
namespace {

int Scaled(int pixels, int placedSide, int ownSide) {
  // A zero own side would divide by zero, so pixels stay as they are. Pixels 3, placed 50, own 100
  // gives 1.5, which lround rounds to 2.
  if (ownSide == 0 || placedSide == ownSide) return pixels;
  return static_cast<int>(std::lround(static_cast<double>(pixels) * placedSide / ownSide));
}

TEdges ScaledEdges(const TEdges& edges, const TRect& entry, const TPlacedFrame& placed) {
  return {Scaled(edges.left, placed.sourceW, entry.w), Scaled(edges.top, placed.sourceH, entry.h),
          Scaled(edges.right, placed.sourceW, entry.w), Scaled(edges.bottom, placed.sourceH, entry.h)};
}

}  // namespace

TFrameMarks FrameMarks(const TRect& entry, const TPlacedFrame& placed) {
  // The pivot is copied as it is, since it holds fractions.
  TFrameMarks marks{entry.pivot, std::nullopt, std::nullopt};
  if (entry.nineSlice) {
    marks.borders = ScaledEdges(entry.nineSlice->borders, entry, placed);
    if (entry.nineSlice->padding) marks.padding = ScaledEdges(*entry.nineSlice->padding, entry, placed);
  }
  return marks;
}

TEdges InsidePlacedPart(const TEdges& edges, const TPlacedFrame& placed) {
  // With sourceW 100, offsetX 10 and w 70, cutRight is 20: a left edge of 15 becomes 5 and a right
  // edge of 10 becomes 0.
  const int cutRight = placed.sourceW - placed.offsetX - placed.w;
  const int cutBottom = placed.sourceH - placed.offsetY - placed.h;
  return {std::max(0, edges.left - placed.offsetX), std::max(0, edges.top - placed.offsetY),
          std::max(0, edges.right - cutRight), std::max(0, edges.bottom - cutBottom)};
}

}  // namespace tessarin
