/*
 * Queues pointer and back key events, runs frames through the fixture and checks what the game
 * would see in each. Events take effect when a frame runs, so every test queues first, calls
 * Frames and then reads.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "tests/support/EngineFixture.h"

using namespace engine;

namespace {

class InputTest : public testing_support::EngineFixture {};

TEST_F(InputTest, PressMoveReleaseBecomePhases) {
  Input::PointerDown(0, {10, 10});
  Frames(1);
  ASSERT_EQ(Input::TouchCount(), 1);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::BEGAN);
  // A frame without new events turns a held touch from BEGAN to STATIONARY.
  Frames(1);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::STATIONARY);
  Input::PointerMove(0, {15, 30});
  Frames(1);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::MOVED);
  // The move from (10, 10) to (15, 30) gives (5, 20).
  EXPECT_EQ(Input::GetTouch(0).deltaPosition, glm::vec2(5, 20));
  Input::PointerUp(0, {15, 30});
  Frames(1);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::ENDED);
  // An ended touch stays readable for one frame and is gone in the next.
  Frames(1);
  EXPECT_EQ(Input::TouchCount(), 0);
}

TEST_F(InputTest, TapWithinOneFrameIsStillSeenAsAPress) {
  Input::PointerDown(0, {1, 1});
  Input::PointerUp(0, {1, 1});
  // The press takes this frame and the release is held back to the next, so neither phase is lost.
  Frames(1);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::BEGAN);
  Frames(1);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::ENDED);
}

TEST_F(InputTest, SecondFingerIgnoredWithoutMultiTouch) {
  Input::SetMultiTouchEnabled(false);
  Input::PointerDown(0, {1, 1});
  Input::PointerDown(1, {5, 5});
  Frames(1);
  EXPECT_EQ(Input::TouchCount(), 1);
}

TEST_F(InputTest, TheBackKeyIsSeenForTheOneFrameItAppliesInAndTouchesGoOn) {
  EXPECT_FALSE(Input::BackPressed());
  Input::PointerDown(0, {1, 1});
  Input::PointerUp(0, {1, 1});
  Input::PressBack();
  Frames(1);
  EXPECT_EQ(Input::TouchCount(), 1);
  // Queued after the release of a press of the same frame, it waits with the release.
  EXPECT_FALSE(Input::BackPressed());
  Frames(1);
  EXPECT_TRUE(Input::BackPressed());
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::ENDED);
  Frames(1);
  EXPECT_FALSE(Input::BackPressed());
  EXPECT_EQ(Input::TouchCount(), 0);
  // With no release waiting ahead of it, the key shows in the very next frame.
  Input::PressBack();
  Frames(1);
  EXPECT_TRUE(Input::BackPressed());
}

}  // namespace
