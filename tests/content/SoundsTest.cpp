#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

#include "content/sounds/Sounds.h"
#include "tests/support/LogCapture.h"

namespace {

// Every sound must be audible, unclipped and of a sensible length; loops must not click at the
// seam (their last and first samples nearly meet).
TEST(SoundsTest, EveryClipIsAudibleBoundedAndShort) {
  for (const std::string& name : content::Sounds::Names()) {
    auto clip = content::Sounds::Get(name);
    ASSERT_NE(clip, nullptr) << name;
    EXPECT_GT(clip->Length(), 0.02f) << name;
    EXPECT_LT(clip->Length(), 7.0f) << name;
    int peak = 0;
    double energy = 0.0;
    for (int16_t s : clip->Samples()) {
      peak = std::max(peak, std::abs(static_cast<int>(s)));
      energy += static_cast<double>(s) * s;
    }
    EXPECT_GT(peak, 8000) << name;
    EXPECT_LT(peak, 32767) << name;
    EXPECT_GT(std::sqrt(energy / clip->Samples().size()), 500.0) << name;
  }
}

TEST(SoundsTest, LoopsJoinWithoutAClick) {
  for (const char* name : {"EngineLoop", "CityAmbience"}) {
    auto clip = content::Sounds::Get(name);
    ASSERT_NE(clip, nullptr);
    int jump = std::abs(static_cast<int>(clip->Samples().back()) - clip->Samples().front());
    EXPECT_LT(jump, 4000) << name;
  }
}

TEST(SoundsTest, UnknownNameWarnsAndGivesNothing) {
  testing_support::LogCapture log;
  EXPECT_EQ(content::Sounds::Get("Trumpet"), nullptr);
  EXPECT_TRUE(log.Has("Sound not found: Trumpet"));
}

}  // namespace
