/*
 * Builds shapes as closures that capture their parameters by value and return a signed distance in
 * pixels, negative inside. The primitives compute the distance to a box, disc, segment, polygon,
 * arc or ellipse outline, while Union, Intersect, Subtract, Grow and Scale wrap other Shape
 * closures and combine their results. A composed shape therefore re-evaluates every part it holds
 * on each call.
 */
#include "shapes.h"

#include <algorithm>

namespace icons {

Vec Polar(float radius, float degrees) {
  // Screen y points down, so positive angles run clockwise; Polar(2, 90) is about (0, 2), below
  // the origin.
  const float t = degrees * kPi / 180.0f;
  return {radius * std::cos(t), radius * std::sin(t)};
}

Shape Box(float x0, float y0, float x1, float y1, float radius) {
  const Vec centre{(x0 + x1) / 2, (y0 + y1) / 2};
  // The inner box is shrunk by the corner radius; subtracting the radius on return rounds its
  // corners back out to the full size.
  const Vec half{(x1 - x0) / 2 - radius, (y1 - y0) / 2 - radius};
  return [=](Vec p) {
    const float qx = std::abs(p.x - centre.x) - half.x, qy = std::abs(p.y - centre.y) - half.y;
    const float outside = Length({std::max(qx, 0.0f), std::max(qy, 0.0f)});
    // Outside, the distance comes from the positive parts of qx and qy; inside, it is the nearer
    // side. For Box(2, 2, 14, 14), point (8.5, 2.5) gives qx -5.5 and qy -0.5, so -0.5.
    return outside + std::min(std::max(qx, qy), 0.0f) - radius;
  };
}

Shape Disc(Vec centre, float radius) {
  return [=](Vec p) { return Length(p - centre) - radius; };
}

Shape Stroke(Vec a, Vec b, float width) {
  return [=](Vec p) {
    const Vec ab = b - a, ap = p - a;
    // Clamping the projection to the segment makes points beyond an end measure to that end, which
    // gives the round caps.
    const float t = std::clamp(Dot(ap, ab) / Dot(ab, ab), 0.0f, 1.0f);
    return Length(ap - ab * t) - width / 2;
  };
}

Shape Polygon(std::vector<Vec> points) {
  return [points = std::move(points)](Vec p) {
    // Squared distances are compared, with one square root at the end.
    float nearest = Dot(p - points[0], p - points[0]);
    float sign = 1;
    // j trails i, starting at the last point, so the closing edge is included.
    for (size_t i = 0, j = points.size() - 1; i < points.size(); j = i++) {
      const Vec e = points[j] - points[i], w = p - points[i];
      const Vec b = w - e * std::clamp(Dot(w, e) / Dot(e, e), 0.0f, 1.0f);
      nearest = std::min(nearest, Dot(b, b));
      const bool above = p.y >= points[i].y, below = p.y < points[j].y, left = e.x * w.y > e.y * w.x;
      // Each edge crossing a rightward ray from p flips the sign, so an odd count is inside
      // whatever the winding.
      if ((above && below && left) || (!above && !below && !left)) sign = -sign;
    }
    return sign * std::sqrt(nearest);
  };
}

Shape Arc(Vec centre, float radius, float width, float from, float to) {
  return [=](Vec p) {
    const Vec d = p - centre;
    float angle = std::atan2(d.y, d.x) * 180.0f / kPi;
    while (angle < from) angle += 360.0f;
    if (angle <= to) return std::abs(Length(d) - radius) - width / 2;
    const Vec a = centre + Polar(radius, from), b = centre + Polar(radius, to);
    return std::min(Length(p - a), Length(p - b)) - width / 2;
  };
}

Shape EllipseLine(Vec centre, float rx, float ry, float width) {
  return [=](Vec p) {
    const float n = Length({(p.x - centre.x) / rx, (p.y - centre.y) / ry});
    return std::abs(n - 1) * std::min(rx, ry) - width / 2;
  };
}

Shape Union(std::initializer_list<Shape> shapes) {
  // The values are copied into a vector because an initializer_list's array ends with the call.
  return [parts = std::vector<Shape>(shapes)](Vec p) {
    float d = parts[0](p);
    for (size_t i = 1; i < parts.size(); ++i) d = std::min(d, parts[i](p));
    return d;
  };
}

Shape Intersect(Shape a, Shape b) {
  return [=](Vec p) { return std::max(a(p), b(p)); };
}

Shape Subtract(Shape a, Shape b) {
  return [=](Vec p) { return std::max(a(p), -b(p)); };
}

Shape Grow(Shape a, float amount) {
  return [=](Vec p) { return a(p) - amount; };
}

Shape Scale(Shape a, float factor) {
  // Reading at p / factor and scaling the distance back keeps it in large-drawing pixels.
  return [=](Vec p) { return a(p * (1 / factor)) * factor; };
}

}  // namespace icons
