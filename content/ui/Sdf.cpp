/*
 * Builds shapes and paints as closures that are evaluated once per queried point. Each closure
 * owns copies of its parameters, and the combining functions move their operands in, so a finished
 * shape is a self-contained tree that can outlive whatever it was made from. Evaluating the root
 * calls down through its operands and merges their distances. Work that doesn't depend on the
 * point, such as arc ends, star corners and the sine and cosine of a rotation, is done once when
 * the shape is built.
 */
#include "content/ui/Sdf.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace content::sdf {

namespace {

constexpr float PI = std::numbers::pi_v<float>;

float SegmentDistance(glm::vec2 p, glm::vec2 a, glm::vec2 b) {
  const glm::vec2 pa = p - a, ba = b - a;
  const float len2 = glm::dot(ba, ba);
  // Projects the point onto the segment and clamps to its ends, which is what makes strokes
  // round-ended. From (0,0) to (10,0), the point (13,4) clamps to the far end and gives 5. A
  // zero-length segment uses `a` instead of dividing by zero.
  const float h = len2 > 0.0f ? std::clamp(glm::dot(pa, ba) / len2, 0.0f, 1.0f) : 0.0f;
  return glm::length(pa - ba * h);
}

}  // namespace

Shape Circle(glm::vec2 center, float radius) {
  return [=](glm::vec2 p) { return glm::length(p - center) - radius; };
}

Shape Box(glm::vec2 center, glm::vec2 half, float radius) {
  radius = std::clamp(radius, 0.0f, std::min(half.x, half.y));
  return [=](glm::vec2 p) {
    // Measures against the box shrunk by the radius, then takes the radius off again. With half
    // extents (10,5) and radius 2, a point (11,7) from the centre gives q = (3,4) and 5 - 2 = 3.
    // Inside, the length is zero and the min term supplies the negative depth: the centre gives -3
    // - 2 = -5.
    const glm::vec2 q = glm::abs(p - center) - half + glm::vec2(radius);
    return glm::length(glm::max(q, glm::vec2(0.0f))) + std::min(std::max(q.x, q.y), 0.0f) - radius;
  };
}

Shape Segment(glm::vec2 a, glm::vec2 b, float width) {
  return [=](glm::vec2 p) { return SegmentDistance(p, a, b) - width * 0.5f; };
}

Shape Ring(glm::vec2 center, float radius, float width) {
  return [=](glm::vec2 p) { return std::abs(glm::length(p - center) - radius) - width * 0.5f; };
}

Shape Arc(glm::vec2 center, float radius, float width, float from, float to) {
  const glm::vec2 a = center + radius * glm::vec2(std::cos(from), std::sin(from));
  const glm::vec2 b = center + radius * glm::vec2(std::cos(to), std::sin(to));
  return [=](glm::vec2 p) {
    const glm::vec2 d = p - center;
    // How far past `from` the point lies, counter-clockwise, in [0, 2 pi): any start angle works.
    float past = std::fmod(std::atan2(d.y, d.x) - from, 2.0f * PI);
    // fmod keeps the sign of its first operand, so a point clockwise of `from` comes out negative
    // and needs one more turn.
    if (past < 0.0f) past += 2.0f * PI;
    if (past <= to - from) return std::abs(glm::length(d) - radius) - width * 0.5f;
    // Outside the sweep the nearest part is one of the round ends.
    return std::min(glm::length(p - a), glm::length(p - b)) - width * 0.5f;
  };
}

Shape Polygon(std::vector<glm::vec2> points) {
  return [pts = std::move(points)](glm::vec2 p) {
    const size_t n = pts.size();
    // A huge distance stands for "nothing here": it gives no coverage when filled, and subtracting
    // it leaves the other shape unchanged.
    if (n < 3) return 1e9f;
    // Distances stay squared through the loop, so a single square root at the end is enough.
    float d = glm::dot(p - pts[0], p - pts[0]);
    float sign = 1.0f;
    for (size_t i = 0, j = n - 1; i < n; j = i, ++i) {
      const glm::vec2 e = pts[j] - pts[i];
      const glm::vec2 w = p - pts[i];
      const glm::vec2 b = w - e * std::clamp(glm::dot(w, e) / glm::dot(e, e), 0.0f, 1.0f);
      d = std::min(d, glm::dot(b, b));
      // Winding test: flip the sign each time a ray to the right crosses an edge.
      const bool c0 = p.y >= pts[i].y, c1 = p.y < pts[j].y, c2 = e.x * w.y > e.y * w.x;
      // All three true is an edge crossed in one direction, all three false in the other, so
      // either winding works. Pairing >= with < counts a vertex level with the point once, not
      // twice.
      if ((c0 && c1 && c2) || (!c0 && !c1 && !c2)) sign = -sign;
    }
    return sign * std::sqrt(d);
  };
}

Shape Star(glm::vec2 center, float outer, float inner, int points) {
  std::vector<glm::vec2> corners;
  for (int i = 0; i < points * 2; ++i) {
    const float r = (i % 2 == 0) ? outer : inner;
    // Corners alternate between the radii in steps of pi / points: five tips give ten corners 36
    // degrees apart, starting at 90. With fewer than two points, Polygon's empty shape results.
    const float angle = PI * 0.5f + static_cast<float>(i) * PI / static_cast<float>(points);
    corners.push_back(center + r * glm::vec2(std::cos(angle), std::sin(angle)));
  }
  return Polygon(std::move(corners));
}

Shape Union(Shape a, Shape b) {
  return [a = std::move(a), b = std::move(b)](glm::vec2 p) { return std::min(a(p), b(p)); };
}

Shape Union(std::vector<Shape> shapes) {
  return [s = std::move(shapes)](glm::vec2 p) {
    float d = 1e9f;
    for (const Shape& shape : s) d = std::min(d, shape(p));
    return d;
  };
}

Shape Subtract(Shape a, Shape b) {
  // Negating `b` swaps its inside and outside. A point 5 deep in `a` and 2 deep in `b` gives
  // max(-5, 2) = 2, outside. Near corners where the outlines cross, the value can be smaller than
  // the true distance, which shows in wide blurs and offsets.
  return [a = std::move(a), b = std::move(b)](glm::vec2 p) { return std::max(a(p), -b(p)); };
}

Shape Intersect(Shape a, Shape b) {
  return [a = std::move(a), b = std::move(b)](glm::vec2 p) { return std::max(a(p), b(p)); };
}

Shape Offset(Shape a, float amount) {
  return [a = std::move(a), amount](glm::vec2 p) { return a(p) - amount; };
}

Shape Outline(Shape a, float width) {
  return [a = std::move(a), width](glm::vec2 p) { return std::abs(a(p)) - width * 0.5f; };
}

Shape Translate(Shape a, glm::vec2 delta) {
  // Moves the query point back instead of the shape; Rotate does the same with the opposite angle.
  return [a = std::move(a), delta](glm::vec2 p) { return a(p - delta); };
}

Shape Rotate(Shape a, glm::vec2 pivot, float angle) {
  const float c = std::cos(-angle), s = std::sin(-angle);
  return [a = std::move(a), pivot, c, s](glm::vec2 p) {
    const glm::vec2 d = p - pivot;
    return a(pivot + glm::vec2(c * d.x - s * d.y, s * d.x + c * d.y));
  };
}

Paint VerticalGradient(float y0, const engine::Color& bottom, float y1, const engine::Color& top) {
  return [=](glm::vec2 p) {
    // Also works with y1 below y0, since both differences change sign. Equal heights give `bottom`
    // everywhere.
    const float t = y1 != y0 ? std::clamp((p.y - y0) / (y1 - y0), 0.0f, 1.0f) : 0.0f;
    return glm::mix(bottom, top, t);
  };
}

Paint RadialGradient(glm::vec2 center, float radius, const engine::Color& inner, const engine::Color& outer) {
  return [=](glm::vec2 p) {
    const float t = radius > 0.0f ? std::clamp(glm::length(p - center) / radius, 0.0f, 1.0f) : 1.0f;
    return glm::mix(inner, outer, t);
  };
}

}  // namespace content::sdf
