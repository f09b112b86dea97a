// A touch script that cannot be read stops the game before it starts, naming the line.

#include <gtest/gtest.h>

#include "tests/e2e/GameRun.h"
#include "tests/support/TempDir.h"

namespace {

TEST(InputScriptTest, AMalformedLineFailsWithItsNumberAndStatusTwo) {
  testing_support::TempDir data("gapdrive-e2e");
  const char* cases[] = {"12 moev 30 40\n", "12 move 30\n", "twelve move 30 40\n", "12 move 30 40 50\n", "12 up nan 4\n"};
  for (const char* bad : cases) {
    e2e::GameRun run;
    run.frames = 5;
    run.options = e2e::Script(data, "touches.txt", "# a tap, then a drag\n" + e2e::Tap(2, 135, 240) + bad);
    const auto result = run.Play(data);
    EXPECT_EQ(result.exitCode, 2) << bad << result.output;
    EXPECT_TRUE(result.Contains("touches.txt")) << bad << result.output;
    EXPECT_TRUE(result.Contains("line 4")) << bad << result.output;
    // Nothing of the game ran.
    EXPECT_FALSE(result.Contains("Load Level")) << bad;
  }
}

}  // namespace
