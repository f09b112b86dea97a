#pragma once
// Axis-aligned 2D rectangle: position of its lower-left corner plus size. Used for texture
// rectangles (in pixels or normalised), viewports and clip rectangles (pixels, origin at the
// bottom left of the target).

#include <algorithm>

#include <glm/glm.hpp>

namespace engine {

struct Rect {
  float x = 0.0f;
  float y = 0.0f;
  float width = 0.0f;
  float height = 0.0f;

  constexpr Rect() = default;
  constexpr Rect(float x_, float y_, float width_, float height_) : x(x_), y(y_), width(width_), height(height_) {}
  /// The rectangle spanning two corners given in any order.
  static Rect MinMax(float xMin, float yMin, float xMax, float yMax) {
    return Rect(std::min(xMin, xMax), std::min(yMin, yMax), std::abs(xMax - xMin), std::abs(yMax - yMin));
  }

  float XMin() const { return x; }
  float YMin() const { return y; }
  float XMax() const { return x + width; }
  float YMax() const { return y + height; }
  glm::vec2 Min() const { return {x, y}; }
  glm::vec2 Max() const { return {x + width, y + height}; }
  glm::vec2 Size() const { return {width, height}; }
  glm::vec2 Center() const { return {x + width * 0.5f, y + height * 0.5f}; }
  bool Empty() const { return width <= 0.0f || height <= 0.0f; }
  /// True when `p` lies inside or on the lower/left edges (half-open on the upper/right ones).
  bool Contains(const glm::vec2& p) const { return p.x >= x && p.x < x + width && p.y >= y && p.y < y + height; }
  bool Overlaps(const Rect& o) const { return o.x < XMax() && o.XMax() > x && o.y < YMax() && o.YMax() > y; }
  /// The overlap of two rectangles; empty (zero size) when they do not overlap.
  Rect Intersect(const Rect& o) const {
    float x0 = std::max(x, o.x), y0 = std::max(y, o.y);
    float x1 = std::min(XMax(), o.XMax()), y1 = std::min(YMax(), o.YMax());
    if (x1 <= x0 || y1 <= y0) return Rect(x0, y0, 0.0f, 0.0f);
    return Rect(x0, y0, x1 - x0, y1 - y0);
  }
  bool operator==(const Rect&) const = default;
};

}  // namespace engine
