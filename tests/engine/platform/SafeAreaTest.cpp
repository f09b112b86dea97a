/*
 * Checks that inset text is parsed as four numbers, with an empty return string meaning success
 * and other text meaning refusal.
 */
#include "engine/platform/SafeArea.h"

#include <gtest/gtest.h>

namespace {

TEST(SafeAreaTest, InsetsReadAsTopRightBottomLeft) {
  engine::SafeAreaInsets insets;
  EXPECT_EQ(engine::ParseSafeAreaInsets("141,0,102.5,0", insets), "");
  EXPECT_EQ(insets, (engine::SafeAreaInsets{141.0f, 0.0f, 102.5f, 0.0f}));
}

TEST(SafeAreaTest, MalformedInsetsAreRefusedAndLeaveTheOldOnes) {
  const engine::SafeAreaInsets before{1.0f, 2.0f, 3.0f, 4.0f};
  for (const char* text : {"", "1,2,3", "1,2,3,4,5", "1,,3,4", "a,2,3,4", "-1,2,3,4", "1,2,3,5000", "1,2,3,4 ", "nan,0,0,0"}) {
    // Starting from known values each round exposes a partial write, such as "1,2,3,5000" failing
    // on its last number.
    engine::SafeAreaInsets insets = before;
    EXPECT_NE(engine::ParseSafeAreaInsets(text, insets), "") << "'" << text << "'";
    EXPECT_EQ(insets, before) << "'" << text << "'";
  }
}

}  // namespace
