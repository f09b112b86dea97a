#include "game/RunDisplay.h"

#include <gtest/gtest.h>

#include "engine/core/Component.h"
#include "engine/core/Node.h"
#include "tests/support/EngineFixture.h"

using Morvane::Gapdrive::RunDisplay;
using Morvane::Gapdrive::RunDisplayRef;

namespace {

class CountingDisplay : public engine::Component, public RunDisplay {
 public:
  void Init() override { ++*calls; }
  void Destroy() override { ++*calls; }
  void UpdateSpeed(float, bool) override { ++*calls; }
  void EndSpeedBonus() override { ++*calls; }
  void SetDistanceTravelledPercent(float) override { ++*calls; }
  int* calls = nullptr;
};

using RunDisplayTest = testing_support::EngineFixture;

// The run holds its display the way it holds any object it does not own: once the display's
// object is destroyed (or before one is set) the run talks to a display of nothing.
TEST_F(RunDisplayTest, ReachesItsDisplayWhileItLivesAndNothingBeforeOrAfter) {
  RunDisplayRef display;
  EXPECT_FALSE(display);
  display->UpdateSpeed(0.5f, true);
  display->Init();

  int calls = 0;
  engine::Node* node = MakeRoot();
  auto* shown = node->AddComponent<CountingDisplay>();
  shown->calls = &calls;
  display.Set(shown);
  EXPECT_TRUE(display);
  display->Init();
  display->UpdateSpeed(0.5f, false);
  display->SetDistanceTravelledPercent(0.25f);
  EXPECT_EQ(calls, 3);

  engine::Destroy(node);
  EXPECT_FALSE(display);
  Frames(1);
  display->EndSpeedBonus();
  display->Destroy();
  EXPECT_EQ(calls, 3);

  display.Set<CountingDisplay>(nullptr);
  EXPECT_FALSE(display);
}

}  // namespace
