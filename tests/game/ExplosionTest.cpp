/*
 * Places one Explosion at three offsets across the road and checks its turn, height, timer and the
 * time scale right after Init, without running a frame.
 */
#include "game/Explosion.h"

#include <gtest/gtest.h>

#include "engine/core/Node.h"
#include "engine/core/Time.h"
#include "tests/support/EngineFixture.h"

using Morvane::Gapdrive::Explosion;

namespace {

class ExplosionTest : public testing_support::EngineFixture {};

TEST_F(ExplosionTest, TheBlastLeansAwayFromTheMiddleOfTheRoad) {
  struct Case {
    float x;
    float turn;
  };
  auto* explosion = MakeRoot()->AddComponent<Explosion>();
  for (Case c : {Case{0.0f, 45.0f}, Case{2.0f, 45.0f}, Case{-1.5f, -45.0f}}) {
    // Time is stopped first, so the check for 1 proves that Init starts it again.
    engine::Time::SetTimeScale(0.0f);
    explosion->Init({c.x, 0.0f, 1.0f});
    const glm::vec3 forward = explosion->GetNode()->TransformDirection({0, 0, 1});
    // The heading around the vertical: 0 looks along +z, and positive angles turn towards +x.
    EXPECT_NEAR(glm::degrees(std::atan2(forward.x, forward.z)), c.turn, 1e-3f) << c.x;
    EXPECT_EQ(explosion->GetNode()->Position(), glm::vec3(c.x, 0.25f, 1.0f));
    EXPECT_EQ(engine::Time::TimeScale(), 1.0f);
    EXPECT_DOUBLE_EQ(explosion->Timer, engine::Time::TimeSinceStart() + 4.0);
  }
}

}  // namespace
