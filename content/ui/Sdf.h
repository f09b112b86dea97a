#pragma once
// Signed-distance shapes for the interface art: a shape is a function from a point (pixels,
// y up) to its signed distance from the outline, negative inside. Shapes combine by union,
// subtraction and intersection, and grow or shrink by offsetting, so outlines stay exact and
// edges can be anti-aliased at any size.
//
// A shape is a flat list of primitives and operations rather than nested closures: a canvas
// evaluates it for every pixel of every layer, and one direct switch per node is several
// times cheaper than one indirect call per node. Each shape also knows the rectangle outside
// which its distance cannot fall below a given value, so that a painter visits only the pixels
// a layer can reach.

#include <cstdint>
#include <functional>
#include <vector>

#include <glm/glm.hpp>

#include "engine/render/Color.h"

namespace content::sdf {

/// An axis-aligned rectangle of the plane (pixels); empty when min exceeds max on either axis.
struct Area {
  glm::vec2 min{1.0f};
  glm::vec2 max{0.0f};

  bool Empty() const { return min.x > max.x || min.y > max.y; }
  bool Contains(glm::vec2 p) const { return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y; }
  /// The same rectangle `amount` larger on every side (an empty one stays empty).
  Area Grown(float amount) const;
  /// The smallest rectangle holding both (either may be empty).
  static Area Join(const Area& a, const Area& b);
  /// What both hold (empty when they do not meet).
  static Area Meet(const Area& a, const Area& b);
};

/// Signed distance in pixels, negative inside; the default shape is empty (far outside
/// everywhere).
class Shape {
 public:
  Shape() = default;

  /// The signed distance at `p`.
  float operator()(glm::vec2 p) const { return nodes_.empty() ? FAR : Eval(static_cast<uint32_t>(nodes_.size() - 1), p); }
  /// A rectangle outside which the distance is at least `below` everywhere: only points inside
  /// it can come closer to the outline than `below` (or lie inside when `below` <= 0).
  Area Reach(float below) const;

  /// The distance of an empty shape.
  static constexpr float FAR = 1e9f;

  /// The shape's distance wherever it is below `limit`, and some value at or above `limit`
  /// everywhere else: all a painter needs to know where a layer leaves pixels untouched. It
  /// skips the parts of unions that cannot reach a point, so a stroke among twenty costs only
  /// near it. Keeps a reference to the shape.
  class Below {
   public:
    Below(const Shape& shape, float limit);
    float operator()(glm::vec2 p) const {
      return shape_.nodes_.empty() ? FAR : shape_.EvalBelow(static_cast<uint32_t>(shape_.nodes_.size() - 1), p, areas_.data());
    }
    /// Where the distance can be below the limit (the shape's Reach).
    const Area& Reach() const { return reach_; }

   private:
    void Prepare(uint32_t index, float limit);
    const Shape& shape_;
    std::vector<Area> areas_;  // per node: where it can come below the limit it is asked for
    Area reach_;
  };

 private:
  friend struct ShapeBuilder;
  enum class Kind : uint8_t {
    EMPTY, CIRCLE, BOX, SEGMENT, RING, ARC, POLYGON, UNION, SUBTRACT, INTERSECT, OFFSET, OUTLINE, TRANSLATE, ROTATE
  };
  struct Node {
    Kind kind = Kind::EMPTY;
    glm::vec2 a{0.0f};  // centre, first end, delta or pivot
    glm::vec2 b{0.0f};  // half extents or second end
    glm::vec2 c{0.0f};  // the arc's first end; (cos, sin) of a rotation
    glm::vec2 d{0.0f};  // the arc's second end
    float radius = 0.0f;
    float width = 0.0f;  // also the offset amount
    float from = 0.0f;
    float to = 0.0f;
    bool fromFar = false;  // a union that starts from an empty shape
    uint32_t first = 0;    // children (in kids_) or polygon corners (in points_)
    uint32_t count = 0;
  };

  float Eval(uint32_t index, glm::vec2 p) const;
  float EvalBelow(uint32_t index, glm::vec2 p, const Area* areas) const;
  Area ReachOf(uint32_t index, float below) const;
  /// Appends `other`'s lists and returns the index its root has here.
  uint32_t Append(const Shape& other);

  std::vector<Node> nodes_;        // children before their parents; the root is last
  std::vector<uint32_t> kids_;     // child node indices of the operations
  std::vector<glm::vec2> points_;  // polygon corners
};

/// Colour at a point (gradients).
using Paint = std::function<engine::Color(glm::vec2)>;

/// A disc.
Shape Circle(glm::vec2 center, float radius);
/// A box of half extents `half` whose corners are rounded by `radius` (clamped to the box).
Shape Box(glm::vec2 center, glm::vec2 half, float radius = 0.0f);
/// A stroke `width` wide from `a` to `b` with round ends.
Shape Segment(glm::vec2 a, glm::vec2 b, float width);
/// A ring whose centre line has `radius`, `width` wide.
Shape Ring(glm::vec2 center, float radius, float width);
/// The part of a ring between two angles (radians, counter-clockwise from +x, `from` < `to`),
/// with round ends.
Shape Arc(glm::vec2 center, float radius, float width, float from, float to);
/// Any simple polygon (convex or not, either winding); fewer than three points give an empty
/// shape.
Shape Polygon(std::vector<glm::vec2> points);
/// A regular star with `points` tips between the two radii, first tip straight up.
Shape Star(glm::vec2 center, float outer, float inner, int points = 5);

/// Everything inside either shape (or any of `shapes`; none gives an empty shape).
Shape Union(const Shape& a, const Shape& b);
Shape Union(const std::vector<Shape>& shapes);
/// `a` without `b`.
Shape Subtract(const Shape& a, const Shape& b);
/// What lies inside both shapes.
Shape Intersect(const Shape& a, const Shape& b);
/// Grows a shape by `amount` pixels (negative shrinks); grown corners come out round.
Shape Offset(const Shape& a, float amount);
/// The outline of a shape as a stroke `width` wide, centred on the edge.
Shape Outline(const Shape& a, float width);
/// The same shape moved by `delta`.
Shape Translate(const Shape& a, glm::vec2 delta);
/// The same shape turned by `angle` radians (counter-clockwise) about `pivot`.
Shape Rotate(const Shape& a, glm::vec2 pivot, float angle);

/// A colour that changes from `bottom` at height y0 to `top` at height y1 (clamped outside).
Paint VerticalGradient(float y0, const engine::Color& bottom, float y1, const engine::Color& top);
/// A colour that changes from `inner` at `center` to `outer` at `radius` and beyond.
Paint RadialGradient(glm::vec2 center, float radius, const engine::Color& inner, const engine::Color& outer);

}  // namespace content::sdf
