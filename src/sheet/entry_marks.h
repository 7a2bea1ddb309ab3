#pragma once

#include <optional>

namespace tessarin {

// Where an engine anchors the picture: fractions of the untrimmed picture's
// width and height, (0, 0) its top-left corner; values may lie outside 0..1.
struct TPivot {
  double x = 0;
  double y = 0;
  bool operator==(const TPivot&) const = default;
};

// Distances in pixels from the untrimmed picture's four edges.
struct TEdges {
  int left = 0;
  int top = 0;
  int right = 0;
  int bottom = 0;
  bool operator==(const TEdges&) const = default;
};

// Nine-slice data: the borders that stay unstretched, and where a nine-patch
// gives it, the padding that bounds the content drawn inside the panel.
struct TNineSlice {
  TEdges borders;
  std::optional<TEdges> padding;
  bool operator==(const TNineSlice&) const = default;
};

}  // namespace tessarin
