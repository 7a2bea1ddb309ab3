#pragma once

namespace tessarin {

// A top-left corner chosen by a first-fit search.
struct CellPoint {
  int x = 0;
  int y = 0;
};

// Columns [x0, x1) and rows [y0, y1) of the texture.
struct CellBox {
  int x0 = 0;
  int y0 = 0;
  int x1 = 0;
  int y1 = 0;

  int Width() const { return x1 - x0; }
  int Height() const { return y1 - y0; }
  // The tests below take every comparison (& rather than &&): the free
  // rectangles test box after box, and which comparison fails first is
  // unpredictable, so branching on each cost more than the comparisons.
  bool Empty() const { return x0 >= x1 || y0 >= y1; }
  bool Overlaps(const CellBox& o) const { return (x0 < o.x1) & (o.x0 < x1) & (y0 < o.y1) & (o.y0 < y1); }
  // True when the boxes overlap or share a stretch of edge or a corner.
  bool Touches(const CellBox& o) const { return (x0 <= o.x1) & (o.x0 <= x1) & (y0 <= o.y1) & (o.y0 <= y1); }
  bool Contains(const CellBox& o) const { return (x0 <= o.x0) & (y0 <= o.y0) & (o.x1 <= x1) & (o.y1 <= y1); }
  bool operator==(const CellBox&) const = default;
};

}  // namespace tessarin
