// How two footprints on the road are moved apart after a slow contact.

#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/physics/Obb.h"
#include "game/ContactResponse.h"

using Morvane::Gapdrive::Footprint;
using Morvane::Gapdrive::SeparationOf;

namespace {

// A 1.4 x 4 car footprint centred at (x, z).
Footprint CarAt(float x, float z) { return {x - 0.7f, x + 0.7f, z - 2.0f, z + 2.0f}; }

// SeparationOf returns the shift for the mover alone; the other footprint stays put. The vec2 it
// returns holds x across and z along, so move.y is compared with a shift in z.
TEST(ContactResponseTest, TheLeastMoveApartIsAcrossForASideTouchAndAlongForAFrontOrRearOne) {
  constexpr float GAP = 0.02f;
  struct Case {
    const char* name;
    Footprint mover, other;
    glm::vec2 move;
  };
  // Two such cars overlap across by 1.4 minus their distance in x, and along by 4 minus their
  // distance in z; the smaller overlap is undone, plus GAP. "Other on the right" overlaps 0.4
  // across and 3.5 along, so it moves -0.42 in x. "Other ahead" overlaps 1.1 across but 0.5 along,
  // so it moves -0.52 in z.
  const Case cases[] = {
      {"apart", CarAt(0.0f, 0.0f), CarAt(1.5f, 0.0f), {0.0f, 0.0f}},
      {"just touching", CarAt(0.0f, 0.0f), CarAt(1.4f, 0.0f), {0.0f, 0.0f}},
      {"other on the right", CarAt(0.0f, 0.0f), CarAt(1.0f, 0.5f), {-0.4f - GAP, 0.0f}},
      {"other on the left", CarAt(0.0f, 0.0f), CarAt(-1.2f, -0.5f), {0.2f + GAP, 0.0f}},
      {"other ahead", CarAt(0.0f, 0.0f), CarAt(0.3f, 3.5f), {0.0f, -0.5f - GAP}},
      {"other behind", CarAt(0.0f, 0.0f), CarAt(-0.3f, -3.8f), {0.0f, 0.2f + GAP}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const glm::vec2 move = SeparationOf(c.mover, c.other, GAP);
    EXPECT_NEAR(move.x, c.move.x, 1e-4f);
    EXPECT_NEAR(move.y, c.move.y, 1e-4f);
    const Footprint moved{c.mover.minX + move.x, c.mover.maxX + move.x, c.mover.minZ + move.y, c.mover.maxZ + move.y};
    // "Just touching" gets no move, so edges that merely meet must not count as an overlap here.
    EXPECT_FALSE(moved.Overlaps(c.other));
  }
}

TEST(ContactResponseTest, ATurnedBodyTakesTheRoadItsCornersCover) {
  const engine::Obb straight = engine::Obb::FromLocal(glm::mat4(1.0f), glm::vec3(0.0f), {1.4f, 1.0f, 4.0f});
  const Footprint a = Footprint::Of(straight);
  EXPECT_FLOAT_EQ(a.maxX, 0.7f);
  EXPECT_FLOAT_EQ(a.maxZ, 2.0f);
  const engine::Obb turned =
      engine::Obb::FromLocal(glm::rotate(glm::mat4(1.0f), glm::radians(10.0f), glm::vec3(0, 1, 0)), glm::vec3(0.0f), {1.4f, 1.0f, 4.0f});
  const Footprint b = Footprint::Of(turned);
  // Half the width covered is 0.7 * cos(10°) + 2 * sin(10°), about 1.04 against 0.7 when straight.
  EXPECT_GT(b.maxX, a.maxX + 0.3f) << "the nose swings out";
  EXPECT_NEAR(b.SharedCentre(a).x, 0.0f, 1e-4f);
  // Upright, the turned body keeps its own width and length about its centre.
  const engine::Obb moved = engine::Obb::FromLocal(
      glm::rotate(glm::translate(glm::mat4(1.0f), {1.0f, 0.0f, 3.0f}), glm::radians(10.0f), glm::vec3(0, 1, 0)), glm::vec3(0.0f), {1.4f, 1.0f, 4.0f});
  // Centre (1, 3) with half sizes 0.7 and 2 gives x 0.3 to 1.7 and z 1 to 5.
  const Footprint upright = Footprint::Upright(moved);
  EXPECT_NEAR(upright.minX, 0.3f, 1e-5f);
  EXPECT_NEAR(upright.maxX, 1.7f, 1e-5f);
  EXPECT_NEAR(upright.minZ, 1.0f, 1e-5f);
  EXPECT_NEAR(upright.maxZ, 5.0f, 1e-5f);
}

}  // namespace
