/*
 * Converts between an entry's picture coordinates and texture coordinates, allowing for a
 * clockwise turn. On that it builds the nine-slice guides and the pivot point that are drawn, the
 * hit test that picks a mark near a point, and the drag that moves it. Hit tests and drags first
 * map the texture point back into the picture, so borders and pivot are kept in unturned picture
 * terms. MarkedEntry is the one selected entry, and only when it is packed.
 */
#include "sheet/mark_geometry.h"

#include <algorithm>
#include <cmath>

namespace tessarin {
namespace {

// How far a picture point lies from the guide, a line across the picture; a
// point beyond the picture's ends along the guide is over a neighbour, not the guide.
double DistanceToGuide(const TRect& entry, const TEdges& borders, TMarkHandle handle, TPointF p) {
  const bool acrossRows = p.y >= 0 && p.y <= entry.h, acrossColumns = p.x >= 0 && p.x <= entry.w;
  switch (handle) {
    // Left and Right guides are vertical, so only the x distance counts, and y must lie within the
    // picture's height.
    case TMarkHandle::Left: return acrossRows ? std::abs(p.x - borders.left) : INFINITY;
    case TMarkHandle::Right: return acrossRows ? std::abs(p.x - (entry.w - borders.right)) : INFINITY;
    case TMarkHandle::Top: return acrossColumns ? std::abs(p.y - borders.top) : INFINITY;
    case TMarkHandle::Bottom: return acrossColumns ? std::abs(p.y - (entry.h - borders.bottom)) : INFINITY;
    default: return INFINITY;
  }
}

// This order settles ties in HandleAt: its <= lets a later guide win, so at equal distance Right
// beats Left and Bottom beats Top.
constexpr TMarkHandle kGuides[] = {TMarkHandle::Left, TMarkHandle::Top, TMarkHandle::Right, TMarkHandle::Bottom};

TEdges DraggedBorder(const TRect& entry, TEdges b, TMarkHandle handle, TPointF p) {
  // The point is rounded to whole pixels, and each border is clamped so that it never crosses the
  // opposite one. With w 20 and right 5, dragging Left to 18 gives a left of 15.
  const int u = static_cast<int>(std::lround(p.x)), v = static_cast<int>(std::lround(p.y));
  switch (handle) {
    case TMarkHandle::Left: b.left = std::clamp(u, 0, entry.w - b.right); break;
    case TMarkHandle::Right: b.right = std::clamp(entry.w - u, 0, entry.w - b.left); break;
    case TMarkHandle::Top: b.top = std::clamp(v, 0, entry.h - b.bottom); break;
    case TMarkHandle::Bottom: b.bottom = std::clamp(entry.h - v, 0, entry.h - b.top); break;
    default: break;
  }
  return b;
}

}  // namespace

RectPtr SoleSelected(const TSheet& sheet) {
  RectPtr sole;
  for (const auto& entry : sheet.rectList) {
    if (!entry->selected) continue;
    // A second selected entry ends the search with null.
    if (sole) return nullptr;
    sole = entry;
  }
  return sole;
}

RectPtr MarkedEntry(const TSheet& sheet) {
  RectPtr marked = SoleSelected(sheet);
  return marked && marked->packed ? marked : nullptr;
}

TPointF PictureToTexture(const TRect& entry, TPointF point) {
  if (!entry.turned) return {entry.x + point.x, entry.y + point.y};
  // Turned clockwise, the picture's top row becomes the right column.
  return {entry.x + entry.h - point.y, entry.y + point.x};
}

TPointF TextureToPicture(const TRect& entry, TPointF point) {
  if (!entry.turned) return {point.x - entry.x, point.y - entry.y};
  // Inverse of PictureToTexture: with x 0, y 0 and h 10, picture point (2, 3) turns to texture (7,
  // 2) and comes back to (2, 3).
  return {point.y - entry.y, entry.h - (point.x - entry.x)};
}

std::vector<TGuide> BorderGuides(const TRect& entry, const TNineSlice& nineSlice) {
  const TEdges& b = nineSlice.borders;
  const double w = entry.w, h = entry.h;
  const double left = b.left, right = w - b.right, top = b.top, bottom = h - b.bottom;
  const auto guide = [&entry](TMarkHandle handle, TPointF from, TPointF to) {
    return TGuide{handle, PictureToTexture(entry, from), PictureToTexture(entry, to)};
  };
  return {guide(TMarkHandle::Left, {left, 0}, {left, h}), guide(TMarkHandle::Top, {0, top}, {w, top}),
          guide(TMarkHandle::Right, {right, 0}, {right, h}), guide(TMarkHandle::Bottom, {0, bottom}, {w, bottom})};
}

TPointF PivotOnTexture(const TRect& entry, const TPivot& pivot) {
  return PictureToTexture(entry, {pivot.x * entry.w, pivot.y * entry.h});
}

TMarkHandle HandleAt(const TRect& entry, const TMarks& marks, TPointF point, double reach) {
  const TPointF p = TextureToPicture(entry, point);
  // The pivot is tried first and wins over any guide within reach.
  if (marks.pivot && std::hypot(p.x - marks.pivot->x * entry.w, p.y - marks.pivot->y * entry.h) <= reach) {
    return TMarkHandle::Pivot;
  }
  if (!marks.nineSlice) return TMarkHandle::None;
  TMarkHandle nearest = TMarkHandle::None;
  double nearestDistance = reach;
  for (const TMarkHandle handle : kGuides) {
    const double distance = DistanceToGuide(entry, marks.nineSlice->borders, handle, p);
    if (distance <= nearestDistance) {
      nearest = handle;
      nearestDistance = distance;
    }
  }
  return nearest;
}

TMarks DraggedTo(const TRect& entry, TMarks marks, TMarkHandle handle, TPointF point) {
  const TPointF p = TextureToPicture(entry, point);
  if (handle == TMarkHandle::Pivot && marks.pivot) {
    const auto halfPixels = [](double t) { return std::round(t * 2) / 2; };
    // halfPixels snaps to half pixels: a p.x of 3.3 gives 3.5, which over a w of 7 gives a pivot x
    // of 0.5. max(1, …) keeps an empty picture from dividing by zero.
    marks.pivot = TPivot{halfPixels(p.x) / std::max(1, entry.w), halfPixels(p.y) / std::max(1, entry.h)};
  } else if (marks.nineSlice) {
    marks.nineSlice->borders = DraggedBorder(entry, marks.nineSlice->borders, handle, p);
  }
  return marks;
}

}  // namespace tessarin
