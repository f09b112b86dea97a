/*
 * Checks the signed distance shapes of the interface art in two ways. One test samples single
 * points against distances worked out by hand, negative inside a shape and positive outside. The
 * other runs combined shapes over a grid and compares the plain distance call with the two
 * shortcuts, Reach and Below, so that a shortcut which skips too much shows up as a mismatch at a
 * named point.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

#include "content/ui/Sdf.h"

namespace {

namespace sdf = content::sdf;

constexpr float PI = std::numbers::pi_v<float>;

// The angle is in radians from the positive x axis around the origin, so OnCircle(5, PI / 2) is
// (0, 5).
glm::vec2 OnCircle(float radius, float angle) { return radius * glm::vec2(std::cos(angle), std::sin(angle)); }

TEST(SdfTest, ShapesReportSignedDistances) {
  struct Case {
    const char* name;
    sdf::Shape shape;
    glm::vec2 point;
    float expected;
  };
  // Widths are full widths, so half is taken off: (5, 3) lies 3 from the segment's line, less 1
  // gives 2. The rounded corner has its arc centred at (1, 1), which is sqrt(2) from (2, 2), less
  // the radius 1. An arc ends in round caps: (5, -3) is 3 from the end at (5, 0), less 1 gives 2.
  const std::vector<Case> cases = {
      {"circle centre", sdf::Circle({0, 0}, 2), {0, 0}, -2.0f},
      {"circle outside", sdf::Circle({0, 0}, 2), {5, 0}, 3.0f},
      {"box side", sdf::Box({0, 0}, {3, 1}, 0), {0, 4}, 3.0f},
      {"rounded corner", sdf::Box({0, 0}, {2, 2}, 1), {2, 2}, std::sqrt(2.0f) - 1.0f},
      {"segment middle", sdf::Segment({0, 0}, {10, 0}, 2), {5, 3}, 2.0f},
      {"segment round end", sdf::Segment({0, 0}, {10, 0}, 2), {13, 4}, 4.0f},
      {"ring centre line", sdf::Ring({0, 0}, 5, 2), {5, 0}, -1.0f},
      {"triangle inside", sdf::Polygon({{0, 0}, {4, 0}, {0, 4}}), {1, 1}, -1.0f},
      {"triangle outside", sdf::Polygon({{0, 0}, {4, 0}, {0, 4}}), {-2, 1}, 2.0f},
      {"clockwise triangle inside", sdf::Polygon({{0, 0}, {0, 4}, {4, 0}}), {1, 1}, -1.0f},
      {"subtract hole", sdf::Subtract(sdf::Circle({0, 0}, 4), sdf::Circle({0, 0}, 2)), {0, 0}, 2.0f},
      {"offset grows", sdf::Offset(sdf::Circle({0, 0}, 2), 1), {4, 0}, 1.0f},
      {"arc inside its sweep", sdf::Arc({0, 0}, 5, 2, 0.0f, PI), OnCircle(5, PI * 0.5f), -1.0f},
      {"arc past its end", sdf::Arc({0, 0}, 5, 2, 0.0f, PI * 0.5f), {5, -3}, 2.0f},
      // Start angles below -pi describe the same sweep as one turn later.
      {"arc starting below -pi", sdf::Arc({0, 0}, 5, 2, -1.5f * PI, -PI), OnCircle(5, 2.0f), -1.0f},
      {"arc starting above pi", sdf::Arc({0, 0}, 5, 2, 2.5f * PI, 3.0f * PI), OnCircle(5, 2.0f), -1.0f},
  };
  for (const Case& c : cases) EXPECT_NEAR(c.shape(c.point), c.expected, 1e-4f) << c.name;
}

// A painter trusts two promises: outside Reach(limit) the distance is at least `limit`, and
// Below(limit) gives the exact distance wherever that is below `limit` (and something at least
// `limit` elsewhere). Every operation is checked on a grid that runs well past each shape.
TEST(SdfTest, ReachAndBelowKeepTheirPromisesForEveryOperation) {
  const sdf::Shape ring = sdf::Ring({20, 20}, 8, 3);
  const sdf::Shape stroke = sdf::Segment({4, 30}, {12, 36}, 2);
  std::vector<sdf::Shape> ticks;
  // Six parallel diagonal strokes start at x = 0, 6 and so on to 30, with gaps of about 2.7
  // between them. At limit 0.5 a point is near one stroke at most, while at limit 4 the
  // neighbours' zones overlap.
  for (int i = 0; i < 6; ++i) ticks.push_back(sdf::Segment({6.0f * i, 2}, {6.0f * i + 3, 5}, 1.5f));
  struct Case {
    const char* name;
    sdf::Shape shape;
  };
  const std::vector<Case> cases = {
      {"list union of far apart parts", sdf::Union(ticks)},
      {"empty list union", sdf::Union(std::vector<sdf::Shape>{})},
      {"union", sdf::Union(ring, stroke)},
      {"union with an empty shape", sdf::Union(sdf::Shape{}, stroke)},
      {"subtraction", sdf::Subtract(sdf::Box({20, 20}, {12, 9}, 3), sdf::Union(ring, stroke))},
      {"intersection", sdf::Intersect(sdf::Circle({18, 18}, 10), sdf::Union(ticks))},
      {"grown union", sdf::Offset(sdf::Union(ticks), 3)},
      {"shrunk union", sdf::Offset(sdf::Union(ring, stroke), -1)},
      {"outline of a union", sdf::Outline(sdf::Union(ticks), 2)},
      {"moved union", sdf::Translate(sdf::Union(ring, stroke), {-7, 5})},
      {"turned union", sdf::Rotate(sdf::Union(ticks), {16, 16}, 0.7f)},
      {"arc", sdf::Arc({20, 20}, 9, 3, 0.3f, 2.6f)},
      {"star", sdf::Offset(sdf::Star({20, 20}, 12, 5), 1)},
      {"polygon of two points", sdf::Polygon({{0, 0}, {5, 5}})},
  };
  for (const Case& c : cases) {
    for (float limit : {0.5f, 4.0f}) {
      const sdf::Shape::Below below(c.shape, limit);
      const sdf::Area reach = c.shape.Reach(limit);
      int inside = 0;
      for (float y = -20.0f; y <= 60.0f; y += 0.5f) {
        for (float x = -20.0f; x <= 60.0f; x += 0.5f) {
          const glm::vec2 p(x, y);
          const float exact = c.shape(p);
          const float cut = below(p);
          // The comparison is strict, so a distance equal to the limit belongs to the other
          // branch. Below the limit the two values must be equal without any tolerance.
          if (exact < limit) {
            ++inside;
            EXPECT_EQ(cut, exact) << c.name << " at " << x << "," << y << " below " << limit;
            EXPECT_TRUE(reach.Contains(p)) << c.name << " at " << x << "," << y << " below " << limit;
          } else {
            EXPECT_GE(cut, limit) << c.name << " at " << x << "," << y << " below " << limit;
          }
        }
      }
      // FAR at both probe points marks a shape with nothing in it, such as the union of an empty
      // list. No grid point may then count as inside, and its reach must be empty too.
      if (c.shape(glm::vec2(20.0f)) == sdf::Shape::FAR && c.shape(glm::vec2(3.0f)) == sdf::Shape::FAR) {
        EXPECT_EQ(inside, 0) << c.name;
        EXPECT_TRUE(reach.Empty()) << c.name;
      }
    }
  }
}

}  // namespace
