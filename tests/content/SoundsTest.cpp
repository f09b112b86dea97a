#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "content/sounds/Sounds.h"
#include "tests/support/LogCapture.h"

namespace {

// Every sound must be audible, unclipped and of a sensible length.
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

// A loop's seam is inaudible when, played round, it looks like any other point of the clip:
// the step from the last sample to the first is no bigger than the steps inside, and the
// change of slope across it is no bigger than almost all changes of slope inside.
TEST(SoundsTest, LoopsJoinWithoutAClick) {
  for (const char* name : {"EngineLoop", "CityAmbience"}) {
    auto clip = content::Sounds::Get(name);
    ASSERT_NE(clip, nullptr);
    std::vector<int> s(clip->Samples().begin(), clip->Samples().end());
    ASSERT_GT(s.size(), 3u);
    const size_t n = s.size();
    auto at = [&](long i) { return s[static_cast<size_t>((i % static_cast<long>(n) + static_cast<long>(n)) % static_cast<long>(n))]; };
    auto step = [&](long i) { return std::abs(at(i + 1) - at(i)); };
    auto bend = [&](long i) { return std::abs(at(i + 1) - 2 * at(i) + at(i - 1)); };
    int largestStep = 0;
    std::vector<int> bends;
    for (long i = 1; i + 1 < static_cast<long>(n); ++i) {
      largestStep = std::max(largestStep, step(i - 1));
      bends.push_back(bend(i));
    }
    std::sort(bends.begin(), bends.end());
    const int usualBend = bends[bends.size() * 99 / 100];
    const long last = static_cast<long>(n) - 1;
    EXPECT_LE(step(last), largestStep) << name;
    EXPECT_LE(std::max(bend(last), bend(0)), usualBend) << name;
  }
}

TEST(SoundsTest, UnknownNameWarnsAndGivesNothing) {
  testing_support::LogCapture log;
  EXPECT_EQ(content::Sounds::Get("Trumpet"), nullptr);
  EXPECT_TRUE(log.Has("Sound not found: Trumpet"));
}

}  // namespace
