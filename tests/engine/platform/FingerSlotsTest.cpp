#include "engine/platform/FingerSlots.h"

#include <gtest/gtest.h>

namespace {

using engine::FingerSlots;

TEST(FingerSlotsTest, FingersAreNumberedAsTheyTouchDownWhateverThePlatformCallsThem) {
  FingerSlots slots;
  EXPECT_EQ(slots.Press(2938475), 0) << "iOS numbers fingers with large arbitrary values";
  EXPECT_EQ(slots.Press(77), 1);
  EXPECT_EQ(slots.Press(2938475), 0) << "a finger already down keeps its number";
  EXPECT_EQ(slots.Find(77), 1);
  EXPECT_EQ(slots.Release(2938475), 0);
  EXPECT_EQ(slots.Find(2938475), -1);
  EXPECT_EQ(slots.Press(5), 0) << "the lowest free number goes to the next finger";
  EXPECT_EQ(slots.Release(77), 1);
  EXPECT_EQ(slots.Release(5), 0);
  EXPECT_EQ(slots.Press(123456789012345), 0) << "all lifted: the next finger is the first again";
}

TEST(FingerSlotsTest, MovesAndLiftsOfUnknownFingersAreNotFingers) {
  FingerSlots slots;
  EXPECT_EQ(slots.Find(3), -1);
  EXPECT_EQ(slots.Release(3), -1);
  slots.Press(3);
  slots.Clear();
  EXPECT_EQ(slots.Find(3), -1);
  EXPECT_EQ(slots.Press(9), 0);
}

}  // namespace
