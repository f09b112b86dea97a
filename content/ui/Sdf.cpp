/*
 * Builds shapes as flat node lists, measures signed distances from them and bounds where those
 * distances can be small. The primitives and operations fill in one node and pass it to
 * ShapeBuilder, which copies the operands' lists into the new shape and puts the new node last, so
 * evaluation starts at the end and recurses towards the leaves. Eval gives the full distance.
 * ReachOf turns a distance limit into a rectangle, and Below stores such rectangles per node so
 * that EvalBelow can skip union children far from the point. These three walks switch on the same
 * node kinds and must agree on what each kind means.
 */
#include "content/ui/Sdf.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace content::sdf {

namespace {

constexpr float PI = std::numbers::pi_v<float>;

// Projects `p` onto the line and clamps the position to the segment, so past either end the
// distance is to that end, which makes the round caps. From (0,0) to (10,0), the point (13,4)
// gives h = 1 and distance 5. When both ends coincide h is 0 and the result is the distance to
// `a`.
float SegmentDistance(glm::vec2 p, glm::vec2 a, glm::vec2 b) {
  const glm::vec2 pa = p - a, ba = b - a;
  const float len2 = glm::dot(ba, ba);
  const float h = len2 > 0.0f ? std::clamp(glm::dot(pa, ba) / len2, 0.0f, 1.0f) : 0.0f;
  return glm::length(pa - ba * h);
}

// Tracks the smallest squared distance to an edge and takes one root at the end; the sign is
// settled separately by counting crossings, so the winding direction does not matter.
float PolygonDistance(glm::vec2 p, const glm::vec2* pts, size_t n) {
  if (n < 3) return Shape::FAR;
  float d = glm::dot(p - pts[0], p - pts[0]);
  float sign = 1.0f;
  for (size_t i = 0, j = n - 1; i < n; j = i, ++i) {
    const glm::vec2 e = pts[j] - pts[i];
    const glm::vec2 w = p - pts[i];
    const glm::vec2 b = w - e * std::clamp(glm::dot(w, e) / glm::dot(e, e), 0.0f, 1.0f);
    d = std::min(d, glm::dot(b, b));
    // Winding test: flip the sign each time a ray to the right crosses an edge.
    const bool c0 = p.y >= pts[i].y, c1 = p.y < pts[j].y, c2 = e.x * w.y > e.y * w.x;
    // The comparisons are half open (>= at one end, < at the other), so a ray through a corner
    // shared by a rising pair of edges counts one crossing, not two, and a horizontal edge counts
    // none.
    if ((c0 && c1 && c2) || (!c0 && !c1 && !c2)) sign = -sign;
  }
  return sign * std::sqrt(d);
}

Area Around(glm::vec2 center, float extent) {
  if (extent < 0.0f) return Area{};
  return Area{center - glm::vec2(extent), center + glm::vec2(extent)};
}

}  // namespace

// --- areas ------------------------------------------------------------------------------------

Area Area::Grown(float amount) const {
  // An empty area must not grow: the default one, min 1 and max 0, grown by 1 would turn into a
  // real rectangle from 0 to 1. A negative amount can shrink a rectangle past nothing, which gives
  // the default empty area.
  if (Empty()) return *this;
  Area out{min - glm::vec2(amount), max + glm::vec2(amount)};
  return out.Empty() ? Area{} : out;
}

Area Area::Join(const Area& a, const Area& b) {
  // Empty operands are passed over because their placeholder corners would otherwise pull the
  // result towards the origin.
  if (a.Empty()) return b;
  if (b.Empty()) return a;
  return Area{glm::min(a.min, b.min), glm::max(a.max, b.max)};
}

Area Area::Meet(const Area& a, const Area& b) {
  if (a.Empty() || b.Empty()) return Area{};
  // Rectangles that merely touch still meet: x ranges 0..4 and 4..9 give 4..4, which has no width
  // but is not empty.
  Area out{glm::max(a.min, b.min), glm::min(a.max, b.max)};
  return out.Empty() ? Area{} : out;
}

// --- building ---------------------------------------------------------------------------------

struct ShapeBuilder {
  using Node = Shape::Node;
  using Kind = Shape::Kind;

  static Node Make(Kind kind) {
    Node node;
    node.kind = kind;
    return node;
  }

  static Shape Leaf(const Node& node, std::vector<glm::vec2> points = {}) {
    Shape out;
    out.points_ = std::move(points);
    out.nodes_.push_back(node);
    out.nodes_.back().first = 0;
    out.nodes_.back().count = static_cast<uint32_t>(out.points_.size());
    return out;
  }

  // Copies the children's lists into the result, so it does not depend on the operands afterwards
  // and they may be temporaries. The operation's node is pushed last, which makes it the root.
  static Shape Combine(Node node, const std::vector<const Shape*>& children) {
    Shape out;
    std::vector<uint32_t> roots;
    roots.reserve(children.size());
    for (const Shape* child : children) {
      // An empty child keeps its place (it reads as far away), so the operation's arguments
      // stay in order.
      if (child->nodes_.empty()) {
        out.nodes_.push_back(Make(Kind::EMPTY));
        roots.push_back(static_cast<uint32_t>(out.nodes_.size() - 1));
      } else {
        roots.push_back(out.Append(*child));
      }
    }
    // Read only after the children are appended, since they bring their own entries in `kids_`;
    // the operation's child indices then form one unbroken run at the end.
    node.first = static_cast<uint32_t>(out.kids_.size());
    node.count = static_cast<uint32_t>(roots.size());
    out.kids_.insert(out.kids_.end(), roots.begin(), roots.end());
    out.nodes_.push_back(node);
    return out;
  }
};

// The three bases are taken before anything is added, because they are the shifts for the copied
// indices. Appending a union of two circles (kids 0 and 1) to lists holding 3 nodes and 2 kids
// stores kids 3 and 4, moves the union's `first` to 2 and returns 5. `other` must have at least
// one node and must not be this shape; Combine handles empty children itself.
uint32_t Shape::Append(const Shape& other) {
  const auto nodeBase = static_cast<uint32_t>(nodes_.size());
  const auto kidBase = static_cast<uint32_t>(kids_.size());
  const auto pointBase = static_cast<uint32_t>(points_.size());
  for (uint32_t kid : other.kids_) kids_.push_back(kid + nodeBase);
  points_.insert(points_.end(), other.points_.begin(), other.points_.end());
  for (Node node : other.nodes_) {
    // `first` points into a different list depending on the kind, so polygons shift by the corners
    // already present and operations by the child indices.
    node.first += node.kind == Kind::POLYGON ? pointBase : kidBase;
    nodes_.push_back(node);
  }
  return static_cast<uint32_t>(nodes_.size() - 1);
}

// --- evaluating -------------------------------------------------------------------------------

// Every case computes exactly what the shape's definition says, in the same order of
// operations, so that a shape draws the same pixels however it was put together.
float Shape::Eval(uint32_t index, glm::vec2 p) const {
  const Node& n = nodes_[index];
  const uint32_t* kids = kids_.data() + n.first;
  switch (n.kind) {
    case Kind::CIRCLE: return glm::length(p - n.a) - n.radius;
    case Kind::BOX: {
      // `q` is measured from the box shrunk by the corner radius. With half extents (10,5) and
      // radius 2, a point 13 to the right of the centre has q = (5,-3), giving 5 + 0 - 2 = 3
      // outside; the centre has q = (-8,-3), giving 0 - 3 - 2 = -5.
      const glm::vec2 q = glm::abs(p - n.a) - n.b + glm::vec2(n.radius);
      return glm::length(glm::max(q, glm::vec2(0.0f))) + std::min(std::max(q.x, q.y), 0.0f) - n.radius;
    }
    case Kind::SEGMENT: return SegmentDistance(p, n.a, n.b) - n.width * 0.5f;
    case Kind::RING: return std::abs(glm::length(p - n.a) - n.radius) - n.width * 0.5f;
    case Kind::ARC: {
      const glm::vec2 d = p - n.a;
      // How far past `from` the point lies, counter-clockwise, in [0, 2 pi): any start angle works.
      float past = std::fmod(std::atan2(d.y, d.x) - n.from, 2.0f * PI);
      // std::fmod keeps the sign of its first operand, so a direction just before `from` comes out
      // negative and needs a full turn added.
      if (past < 0.0f) past += 2.0f * PI;
      if (past <= n.to - n.from) return std::abs(glm::length(d) - n.radius) - n.width * 0.5f;
      // Outside the sweep the nearest part is one of the round ends.
      return std::min(glm::length(p - n.c), glm::length(p - n.d)) - n.width * 0.5f;
    }
    case Kind::POLYGON: return PolygonDistance(p, points_.data() + n.first, n.count);
    case Kind::EMPTY: return FAR;
    case Kind::UNION: {
      // A union of a list may have no children, so it starts from FAR; the two-operand form has a
      // first child to start from.
      float d = n.fromFar ? FAR : Eval(kids[0], p);
      for (uint32_t i = n.fromFar ? 0 : 1; i < n.count; ++i) d = std::min(d, Eval(kids[i], p));
      return d;
    }
    // Negating the second distance turns that shape inside out, so the maximum keeps what is in
    // the first and outside the second. An empty second operand gives -FAR and leaves the first
    // unchanged.
    case Kind::SUBTRACT: return std::max(Eval(kids[0], p), -Eval(kids[1], p));
    case Kind::INTERSECT: return std::max(Eval(kids[0], p), Eval(kids[1], p));
    case Kind::OFFSET: return Eval(kids[0], p) - n.width;
    case Kind::OUTLINE: return std::abs(Eval(kids[0], p)) - n.width * 0.5f;
    // Moving the shape by `a` is done by moving the point the other way; rotation works likewise.
    case Kind::TRANSLATE: return Eval(kids[0], p - n.a);
    case Kind::ROTATE: {
      const glm::vec2 d = p - n.a;
      return Eval(kids[0], n.a + glm::vec2(n.c.x * d.x - n.c.y * d.y, n.c.y * d.x + n.c.x * d.y));
    }
  }
  return FAR;
}

// Exact wherever the exact value is below the limit that Below::Prepare gave the node; a union
// leaves out the children that cannot come below it at `p` (their minimum is then decided by
// the others, or is at or above the limit anyway). The second operand of a subtraction counts
// where it is large, so it is always evaluated exactly.
float Shape::EvalBelow(uint32_t index, glm::vec2 p, const Area* areas) const {
  const Node& n = nodes_[index];
  const uint32_t* kids = kids_.data() + n.first;
  switch (n.kind) {
    case Kind::UNION: {
      // If no child's area holds the point, FAR stays as the answer, standing for "at or above the
      // limit".
      float d = FAR;
      for (uint32_t i = 0; i < n.count; ++i) {
        if (areas[kids[i]].Contains(p)) d = std::min(d, EvalBelow(kids[i], p, areas));
      }
      return d;
    }
    case Kind::SUBTRACT: return std::max(EvalBelow(kids[0], p, areas), -Eval(kids[1], p));
    case Kind::INTERSECT: return std::max(EvalBelow(kids[0], p, areas), EvalBelow(kids[1], p, areas));
    case Kind::OFFSET: return EvalBelow(kids[0], p, areas) - n.width;
    case Kind::OUTLINE: return std::abs(EvalBelow(kids[0], p, areas)) - n.width * 0.5f;
    // Areas are stored in each node's own coordinates, so the point has to be moved before the
    // child tests it against them.
    case Kind::TRANSLATE: return EvalBelow(kids[0], p - n.a, areas);
    case Kind::ROTATE: {
      const glm::vec2 d = p - n.a;
      return EvalBelow(kids[0], n.a + glm::vec2(n.c.x * d.x - n.c.y * d.y, n.c.y * d.x + n.c.x * d.y), areas);
    }
    default: return Eval(index, p);
  }
}

// Nodes that Prepare does not visit keep an empty area. Those lie under the second operand of a
// subtraction, which goes through Eval and does not consult the areas. An empty shape leaves the
// reach empty too.
Shape::Below::Below(const Shape& shape, float limit) : shape_(shape), areas_(shape.nodes_.size()) {
  if (shape.nodes_.empty()) return;
  const auto root = static_cast<uint32_t>(shape.nodes_.size() - 1);
  Prepare(root, limit);
  reach_ = shape.ReachOf(root, limit);
}

void Shape::Below::Prepare(uint32_t index, float limit) {
  const Node& n = shape_.nodes_[index];
  // A pixel's worth of slack: rounding never moves an outline that far.
  areas_[index] = shape_.ReachOf(index, limit).Grown(1.0f);
  const uint32_t* kids = shape_.kids_.data() + n.first;
  switch (n.kind) {
    case Kind::UNION:
    case Kind::INTERSECT:
      for (uint32_t i = 0; i < n.count; ++i) Prepare(kids[i], limit);
      break;
    case Kind::SUBTRACT:
    case Kind::TRANSLATE:
    case Kind::ROTATE: Prepare(kids[0], limit); break;
    // The child's limit rises by what EvalBelow later subtracts. For an outline 6 wide with limit
    // 0.5, the child is needed up to 3.5, because 3.5 - 3 = 0.5; a smaller limit would cut away
    // the outer edge of the stroke.
    case Kind::OFFSET: Prepare(kids[0], limit + n.width); break;
    case Kind::OUTLINE: Prepare(kids[0], limit + n.width * 0.5f); break;
    default: break;
  }
}

// --- reach ------------------------------------------------------------------------------------

Area Shape::Reach(float below) const {
  return nodes_.empty() ? Area{} : ReachOf(static_cast<uint32_t>(nodes_.size() - 1), below);
}

// Each primitive is an exact distance (or, for the arc, never less than its ring's), so it can
// fall below `below` only within `below` of its own box; the operations follow from there.
Area Shape::ReachOf(uint32_t index, float below) const {
  const Node& n = nodes_[index];
  const uint32_t* kids = kids_.data() + n.first;
  // A negative limit does not shrink the box. The result may be larger than necessary, but must
  // not leave out a point whose distance is below the limit.
  const float grow = std::max(below, 0.0f);
  switch (n.kind) {
    case Kind::CIRCLE: return Around(n.a, n.radius + grow);
    case Kind::BOX: return Area{n.a - n.b, n.a + n.b}.Grown(grow);
    // The box here is that of the centre line, so half the width is added: a stroke 4 wide asked
    // for 0.5 grows by 2.5.
    case Kind::SEGMENT: return Area{glm::min(n.a, n.b), glm::max(n.a, n.b)}.Grown(std::max(below + n.width * 0.5f, 0.0f));
    case Kind::RING:
    // An arc takes the box of its whole ring, whatever its sweep.
    case Kind::ARC: return Around(n.a, n.radius + std::max(below + n.width * 0.5f, 0.0f));
    case Kind::POLYGON: {
      // Matches PolygonDistance, which answers FAR for so few corners.
      if (n.count < 3) return Area{};
      Area box{points_[n.first], points_[n.first]};
      for (uint32_t i = 1; i < n.count; ++i) box = Area::Join(box, Area{points_[n.first + i], points_[n.first + i]});
      return box.Grown(grow);
    }
    case Kind::EMPTY: return Area{};
    case Kind::UNION: {
      Area out;
      for (uint32_t i = 0; i < n.count; ++i) out = Area::Join(out, ReachOf(kids[i], below));
      return out;
    }
    // Cutting something away can only raise the distance, so the first operand's reach still
    // bounds the result.
    case Kind::SUBTRACT: return ReachOf(kids[0], below);
    case Kind::INTERSECT: return Area::Meet(ReachOf(kids[0], below), ReachOf(kids[1], below));
    case Kind::OFFSET: return ReachOf(kids[0], below + n.width);
    case Kind::OUTLINE: return ReachOf(kids[0], below + n.width * 0.5f);
    case Kind::TRANSLATE: {
      const Area a = ReachOf(kids[0], below);
      return a.Empty() ? a : Area{a.min + n.a, a.max + n.a};
    }
    case Kind::ROTATE: {
      const Area a = ReachOf(kids[0], below);
      // Without this return, the corners of an empty area would be joined into a real rectangle
      // below.
      if (a.Empty()) return a;
      // The child is evaluated at points turned back by the angle, so its area turns forwards.
      Area out;
      // All four corners are turned, as any of them may become the extreme one. A square from -10
      // to 10 turned by 45 degrees about its centre needs about -14.1 to 14.1.
      for (const glm::vec2 corner : {a.min, a.max, glm::vec2(a.min.x, a.max.y), glm::vec2(a.max.x, a.min.y)}) {
        const glm::vec2 d = corner - n.a;
        // The opposite rotation to the one in Eval: the sine terms have their signs swapped.
        const glm::vec2 turned = n.a + glm::vec2(n.c.x * d.x + n.c.y * d.y, -n.c.y * d.x + n.c.x * d.y);
        out = Area::Join(out, Area{turned, turned});
      }
      return out;
    }
  }
  return Area{};
}

// --- primitives -------------------------------------------------------------------------------

Shape Circle(glm::vec2 center, float radius) {
  auto n = ShapeBuilder::Make(ShapeBuilder::Kind::CIRCLE);
  n.a = center;
  n.radius = radius;
  return ShapeBuilder::Leaf(n);
}

Shape Box(glm::vec2 center, glm::vec2 half, float radius) {
  auto n = ShapeBuilder::Make(ShapeBuilder::Kind::BOX);
  n.a = center;
  n.b = half;
  // Neither half extent may be negative, since std::clamp needs an upper bound no lower than 0.
  // For half extents (30,10) a radius of 50 becomes 10, which rounds the short sides into half
  // circles.
  n.radius = std::clamp(radius, 0.0f, std::min(half.x, half.y));
  return ShapeBuilder::Leaf(n);
}

Shape Segment(glm::vec2 a, glm::vec2 b, float width) {
  auto n = ShapeBuilder::Make(ShapeBuilder::Kind::SEGMENT);
  n.a = a;
  n.b = b;
  n.width = width;
  return ShapeBuilder::Leaf(n);
}

Shape Ring(glm::vec2 center, float radius, float width) {
  auto n = ShapeBuilder::Make(ShapeBuilder::Kind::RING);
  n.a = center;
  n.radius = radius;
  n.width = width;
  return ShapeBuilder::Leaf(n);
}

Shape Arc(glm::vec2 center, float radius, float width, float from, float to) {
  auto n = ShapeBuilder::Make(ShapeBuilder::Kind::ARC);
  n.a = center;
  n.radius = radius;
  n.width = width;
  n.from = from;
  n.to = to;
  // The end points are worked out once here, so evaluating a point outside the sweep needs no sine
  // or cosine.
  n.c = center + radius * glm::vec2(std::cos(from), std::sin(from));
  n.d = center + radius * glm::vec2(std::cos(to), std::sin(to));
  return ShapeBuilder::Leaf(n);
}

Shape Polygon(std::vector<glm::vec2> points) {
  // Leaf takes the count from the list. Fewer than three corners are still stored, but evaluation
  // and reach both treat the shape as empty.
  return ShapeBuilder::Leaf(ShapeBuilder::Make(ShapeBuilder::Kind::POLYGON), std::move(points));
}

Shape Star(glm::vec2 center, float outer, float inner, int points) {
  std::vector<glm::vec2> corners;
  // Corners alternate between the radii, starting with an outer one at 90 degrees. Five tips give
  // ten corners 36 degrees apart: outer at 90, inner at 126, outer at 162. A count of zero or less
  // adds no corners and so gives an empty shape.
  for (int i = 0; i < points * 2; ++i) {
    const float r = (i % 2 == 0) ? outer : inner;
    const float angle = PI * 0.5f + static_cast<float>(i) * PI / static_cast<float>(points);
    corners.push_back(center + r * glm::vec2(std::cos(angle), std::sin(angle)));
  }
  return Polygon(std::move(corners));
}

// --- operations -------------------------------------------------------------------------------

Shape Union(const Shape& a, const Shape& b) { return ShapeBuilder::Combine(ShapeBuilder::Make(ShapeBuilder::Kind::UNION), {&a, &b}); }

Shape Union(const std::vector<Shape>& shapes) {
  auto n = ShapeBuilder::Make(ShapeBuilder::Kind::UNION);
  // Needed for an empty list: without it Eval would read a first child that does not exist.
  n.fromFar = true;
  std::vector<const Shape*> children;
  children.reserve(shapes.size());
  for (const Shape& shape : shapes) children.push_back(&shape);
  return ShapeBuilder::Combine(n, children);
}

Shape Subtract(const Shape& a, const Shape& b) { return ShapeBuilder::Combine(ShapeBuilder::Make(ShapeBuilder::Kind::SUBTRACT), {&a, &b}); }

Shape Intersect(const Shape& a, const Shape& b) { return ShapeBuilder::Combine(ShapeBuilder::Make(ShapeBuilder::Kind::INTERSECT), {&a, &b}); }

Shape Offset(const Shape& a, float amount) {
  auto n = ShapeBuilder::Make(ShapeBuilder::Kind::OFFSET);
  n.width = amount;
  return ShapeBuilder::Combine(n, {&a});
}

Shape Outline(const Shape& a, float width) {
  auto n = ShapeBuilder::Make(ShapeBuilder::Kind::OUTLINE);
  n.width = width;
  return ShapeBuilder::Combine(n, {&a});
}

Shape Translate(const Shape& a, glm::vec2 delta) {
  auto n = ShapeBuilder::Make(ShapeBuilder::Kind::TRANSLATE);
  n.a = delta;
  return ShapeBuilder::Combine(n, {&a});
}

Shape Rotate(const Shape& a, glm::vec2 pivot, float angle) {
  auto n = ShapeBuilder::Make(ShapeBuilder::Kind::ROTATE);
  n.a = pivot;
  // Stores the turn backwards, because Eval turns the point and not the shape. For 90 degrees
  // about the origin this is (0,-1), and the point (0,10) is looked up in the child at (10,0).
  // ReachOf relies on the same convention.
  n.c = glm::vec2(std::cos(-angle), std::sin(-angle));
  return ShapeBuilder::Combine(n, {&a});
}

// --- paints -----------------------------------------------------------------------------------

Paint VerticalGradient(float y0, const engine::Color& bottom, float y1, const engine::Color& top) {
  // The lambda captures by value, so the paint can outlive the colours passed in. Equal heights
  // give `bottom` everywhere instead of dividing by zero. The heights may also run downwards: y0 =
  // 100 and y1 = 0 put a point at 75 a quarter of the way to `top`.
  return [=](glm::vec2 p) {
    const float t = y1 != y0 ? std::clamp((p.y - y0) / (y1 - y0), 0.0f, 1.0f) : 0.0f;
    return glm::mix(bottom, top, t);
  };
}

Paint RadialGradient(glm::vec2 center, float radius, const engine::Color& inner, const engine::Color& outer) {
  return [=](glm::vec2 p) {
    // A radius of zero or less gives `outer` everywhere, the colour that lies beyond the radius.
    const float t = radius > 0.0f ? std::clamp(glm::length(p - center) / radius, 0.0f, 1.0f) : 1.0f;
    return glm::mix(inner, outer, t);
  };
}

}  // namespace content::sdf
