/*
 * Checks the percentile, count and maximum that a histogram of millisecond durations reports,
 * including rounding to microseconds, out-of-range fractions and the empty case.
 */
#include "engine/core/TimingHistogram.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using engine::TimingHistogram;

TimingHistogram Of(const std::vector<float>& millis) {
  TimingHistogram h;
  for (float ms : millis) h.Add(ms);
  return h;
}

TEST(TimingHistogramTest, PercentilesAreNearestRankToTheMicrosecond) {
  const TimingHistogram h = Of({5, 1, 4, 2, 3, 10, 9, 8, 7, 6});
  struct Case {
    double fraction;
    double expected;
  };
  // Nearest rank picks the sample at ceil(fraction * count): 0.55 of 10 gives rank 6, hence 6.
  // Fractions below 0 or above 1 clamp to the first or last sample.
  for (const Case& c : {Case{0.0, 1}, Case{0.5, 5}, Case{0.55, 6}, Case{0.99, 10}, Case{1.0, 10}, Case{-1.0, 1},
                        Case{2.0, 10}}) {
    EXPECT_EQ(h.Percentile(c.fraction), c.expected) << c.fraction;
  }
  EXPECT_EQ(h.Count(), 10u);
  EXPECT_EQ(h.Max(), 10.0);
}

TEST(TimingHistogramTest, EdgesOfTheRangeKeepTheirOrder) {
  // Sub-microsecond and negative durations round to 0; the flat table's last bin and the
  // long durations beyond it still sort with the rest.
  const float lastFlat = static_cast<float>(TimingHistogram::FLAT_MICROS - 1) / 1000.0f;
  // The first two samples both become 0, and 0.2 and 0.2004 both become 200 microseconds, so ranks
  // 3 and 4 read the same. 1234.5678 rounds up to 1234.568.
  const TimingHistogram h = Of({-2.0f, 0.0004f, 0.2f, 0.2004f, lastFlat, 250.0f, 1234.5678f});
  struct Case {
    double fraction;
    double expected;
  };
  for (const Case& c : {Case{0.0, 0.0}, Case{2.0 / 7, 0.0}, Case{3.0 / 7, 0.2}, Case{4.0 / 7, 0.2},
                        Case{5.0 / 7, 99.999}, Case{6.0 / 7, 250.0}, Case{1.0, 1234.568}}) {
    EXPECT_DOUBLE_EQ(h.Percentile(c.fraction), c.expected) << c.fraction;
  }
  EXPECT_DOUBLE_EQ(h.Max(), 1234.568);
}

TEST(TimingHistogramTest, AnEmptyHistogramReadsZero) {
  const TimingHistogram h;
  EXPECT_TRUE(h.Empty());
  EXPECT_EQ(h.Percentile(0.5), 0.0);
  EXPECT_EQ(h.Max(), 0.0);
  EXPECT_EQ(Of({7}).Percentile(0.99), 7.0);
}

}  // namespace
