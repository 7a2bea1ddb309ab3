#pragma once

#include <optional>
#include <vector>

#include "sheet/entry_marks.h"
#include "sheet/sheet.h"

namespace tessarin {

// A point in texture or picture pixels; fractions lie between pixels' edges.
struct TPointF {
  double x = 0;
  double y = 0;
  bool operator==(const TPointF&) const = default;
};

// The marks of one entry that the canvas shows and drags: its pivot and its
// nine-slice data, either as the entry holds them or as a drag has them now.
struct TMarks {
  std::optional<TPivot> pivot;
  std::optional<TNineSlice> nineSlice;

  static TMarks Of(const TRect& entry) { return {entry.pivot, entry.nineSlice}; }
  bool operator==(const TMarks&) const = default;
};

// What of the marks lies under a point: the pivot or one of the four border guides.
enum class TMarkHandle { None, Pivot, Left, Top, Right, Bottom };

// The one selected entry; null when none or several are selected.
RectPtr SoleSelected(const TSheet& sheet);
// The entry whose marks the canvas shows: the one selected entry, when it is
// placed; null when none or several are selected.
RectPtr MarkedEntry(const TSheet& sheet);

// Where a point of the entry's picture (pixels from its top-left corner) lies on
// the texture, with the entry placed (and turned a quarter clockwise when it is).
TPointF PictureToTexture(const TRect& entry, TPointF point);
// The point of the entry's picture that lies at a texture point: PictureToTexture undone.
TPointF TextureToPicture(const TRect& entry, TPointF point);

// A border guide's two ends on the texture: a line across the whole picture.
struct TGuide {
  TMarkHandle handle = TMarkHandle::None;
  TPointF from;
  TPointF to;
};
// The guides of the nine-slice borders on the texture: left, top, right, bottom.
std::vector<TGuide> BorderGuides(const TRect& entry, const TNineSlice& nineSlice);
// Where the pivot lies on the texture.
TPointF PivotOnTexture(const TRect& entry, const TPivot& pivot);

// The mark within reach (texture pixels) of a texture point, the pivot before
// any guide and otherwise the nearest guide beside the picture (not beyond its
// ends, where a neighbour may lie); None when no mark is in reach.
TMarkHandle HandleAt(const TRect& entry, const TMarks& marks, TPointF point, double reach);

// The marks with the handle dragged to a texture point. The pivot lands on the
// nearest half pixel, so that the middle of a picture of odd size can be had,
// and may leave the picture; a border lands on the nearest whole pixel and
// stops at the picture's edge and at the opposite border.
TMarks DraggedTo(const TRect& entry, TMarks marks, TMarkHandle handle, TPointF point);

}  // namespace tessarin
