#pragma once
// Signed-distance shapes for the interface art: a shape is a function from a point (pixels,
// y up) to its signed distance from the outline, negative inside. Shapes combine by union,
// subtraction and intersection, and grow or shrink by offsetting, so outlines stay exact and
// edges can be anti-aliased at any size.

#include <functional>
#include <vector>

#include <glm/glm.hpp>

#include "engine/render/Color.h"

namespace content::sdf {

/// Signed distance in pixels, negative inside.
using Shape = std::function<float(glm::vec2)>;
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
Shape Union(Shape a, Shape b);
Shape Union(std::vector<Shape> shapes);
/// `a` without `b`.
Shape Subtract(Shape a, Shape b);
/// What lies inside both shapes.
Shape Intersect(Shape a, Shape b);
/// Grows a shape by `amount` pixels (negative shrinks); grown corners come out round.
Shape Offset(Shape a, float amount);
/// The outline of a shape as a stroke `width` wide, centred on the edge.
Shape Outline(Shape a, float width);
/// The same shape moved by `delta`.
Shape Translate(Shape a, glm::vec2 delta);
/// The same shape turned by `angle` radians (counter-clockwise) about `pivot`.
Shape Rotate(Shape a, glm::vec2 pivot, float angle);

/// A colour that changes from `bottom` at height y0 to `top` at height y1 (clamped outside).
Paint VerticalGradient(float y0, const engine::Color& bottom, float y1, const engine::Color& top);
/// A colour that changes from `inner` at `center` to `outer` at `radius` and beyond.
Paint RadialGradient(glm::vec2 center, float radius, const engine::Color& inner, const engine::Color& outer);

}  // namespace content::sdf
