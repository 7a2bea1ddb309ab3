// Shapes as signed distance functions: negative inside, in pixels. Pixel (x, y)
// covers [x, x+1) x [y, y+1), so a box from (2, 2) to (14, 14) fills pixels 2..13.
#pragma once

#include <cmath>
#include <functional>
#include <initializer_list>
#include <vector>

namespace icons {

constexpr float kPi = 3.14159265f;

struct Vec {
  float x = 0, y = 0;
};

inline Vec operator+(Vec a, Vec b) { return {a.x + b.x, a.y + b.y}; }
inline Vec operator-(Vec a, Vec b) { return {a.x - b.x, a.y - b.y}; }
inline Vec operator*(Vec a, float s) { return {a.x * s, a.y * s}; }
inline float Dot(Vec a, Vec b) { return a.x * b.x + a.y * b.y; }
inline float Length(Vec a) { return std::sqrt(Dot(a, a)); }
// The point `radius` away from the origin at `degrees` (0 pointing right, clockwise on screen).
Vec Polar(float radius, float degrees);

using Shape = std::function<float(Vec)>;

// An axis-aligned box with optionally rounded corners.
Shape Box(float x0, float y0, float x1, float y1, float radius = 0);
Shape Disc(Vec centre, float radius);
// A straight stroke with round ends, `width` pixels across.
Shape Stroke(Vec a, Vec b, float width);
// A closed polygon in either winding order.
Shape Polygon(std::vector<Vec> points);
// A circular band `width` wide around `radius`, running clockwise on screen
// from angle `from` to angle `to` (degrees, 0 pointing right), with round ends.
Shape Arc(Vec centre, float radius, float width, float from, float to);
// The outline of an axis-aligned ellipse as a line `width` wide. The distance is
// an approximation, which is plenty for lines this thin.
Shape EllipseLine(Vec centre, float rx, float ry, float width);

Shape Union(std::initializer_list<Shape> shapes);
Shape Intersect(Shape a, Shape b);
Shape Subtract(Shape a, Shape b);
// The shape grown (positive) or shrunk (negative) by `amount` pixels.
Shape Grow(Shape a, float amount);
// The shape drawn `factor` times larger, so one drawing made on a small grid
// serves every icon size; distances stay in pixels of the larger drawing.
Shape Scale(Shape a, float factor);

}  // namespace icons
