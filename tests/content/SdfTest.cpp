/*
 * Checks the signed distance functions against distances worked out by hand: negative inside a
 * shape, positive outside, in the units of the coordinates. Each row of one table pairs a shape
 * with a point and the expected value, and a single loop evaluates them all, so a new case needs
 * just a new row.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

#include "content/ui/Sdf.h"

namespace {

namespace sdf = content::sdf;

constexpr float PI = std::numbers::pi_v<float>;

// The angle is in radians, counter-clockwise from +x.
glm::vec2 OnCircle(float radius, float angle) { return radius * glm::vec2(std::cos(angle), std::sin(angle)); }

TEST(SdfTest, ShapesReportSignedDistances) {
  struct Case {
    const char* name;
    sdf::Shape shape;
    glm::vec2 point;
    float expected;
  };
  // Box takes half extents, while Segment, Ring and Arc take a full width. The rounded corner's
  // arc is centred at (1, 1), so (2, 2) lies sqrt(2) - 1 outside it. For the arc past its end, (5,
  // -3) is 3 from the tip at (5, 0), less half the width of 2, which gives 2.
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

}  // namespace
