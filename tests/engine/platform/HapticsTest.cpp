#include "engine/platform/Haptics.h"

#include <gtest/gtest.h>

#include "tests/support/LogCapture.h"

namespace {

class CountingHaptics : public engine::IHaptics {
 public:
  int* light;
  int* heavy;
  CountingHaptics(int* l, int* h) : light(l), heavy(h) {}
  void LightImpact() override { ++*light; }
  void HeavyImpact() override { ++*heavy; }
};

TEST(HapticsTest, DefaultBackendOnlyLogs) {
  testing_support::LogCapture log;
  engine::Haptics::SetBackend(nullptr);
  engine::Haptics::LightImpact();
  engine::Haptics::HeavyImpact();
  EXPECT_EQ(log.Texts(), (std::vector<std::string>{"Haptics.LightImpact", "Haptics.HeavyImpact"}));
}

TEST(HapticsTest, RequestsGoToTheChosenBackend) {
  int light = 0, heavy = 0;
  engine::Haptics::SetBackend(std::make_unique<CountingHaptics>(&light, &heavy));
  engine::Haptics::LightImpact();
  engine::Haptics::HeavyImpact();
  engine::Haptics::HeavyImpact();
  EXPECT_EQ(light, 1);
  EXPECT_EQ(heavy, 2);
  engine::Haptics::SetBackend(nullptr);  // back to the no-op one for the other tests
  EXPECT_NE(dynamic_cast<engine::NullHaptics*>(&engine::Haptics::Backend()), nullptr);
}

TEST(HapticsTest, SwitchedOffNoImpactReachesTheBackendUntilSwitchedOnAgain) {
  int light = 0, heavy = 0;
  engine::Haptics::SetBackend(std::make_unique<CountingHaptics>(&light, &heavy));
  engine::Haptics::SetEnabled(false);
  engine::Haptics::LightImpact();
  engine::Haptics::HeavyImpact();
  EXPECT_FALSE(engine::Haptics::Enabled());
  EXPECT_EQ(light + heavy, 0);
  engine::Haptics::SetEnabled(true);
  engine::Haptics::HeavyImpact();
  EXPECT_EQ(heavy, 1);
  engine::Haptics::SetBackend(nullptr);
}

}  // namespace
