#pragma once

#include <optional>

#include "layout/atlas_layout.h"
#include "sheet/rect.h"

namespace tessarin {

// An entry's pivot and nine-slice data as they apply to its placed picture.
struct TFrameMarks {
  std::optional<TPivot> pivot;    // fractions of the whole picture, which trimming, scaling and turning keep
  std::optional<TEdges> borders;  // pixels of the whole picture as placed: scaled with it
  std::optional<TEdges> padding;  // the same, where a nine-patch gave the content's padding
};

// The entry's marks for its place in the atlas: borders and padding scaled
// by the placed whole picture's size over the entry's own, rounded to the
// nearest pixel; in the picture's upright terms when it lies turned.
TFrameMarks FrameMarks(const TRect& entry, const TPlacedFrame& placed);

// Edges of the whole picture measured instead from the placed part of a
// trimmed one, never below 0, for readers that stretch the placed part itself.
TEdges InsidePlacedPart(const TEdges& edges, const TPlacedFrame& placed);

}  // namespace tessarin
