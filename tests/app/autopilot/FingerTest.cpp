/*
 * Drives a simulated finger frame by frame and compares the touch events it gives out. The order
 * within a frame is fixed: BeginFrame finishes what an earlier tap left open, then one gesture is
 * asked for, then TakeEvents hands over the events of that frame. The tests follow taps, drags and
 * lifts across several frames, because a gesture may need more than one.
 */
#include "app/autopilot/Finger.h"

#include <vector>

#include <glm/common.hpp>
#include <gtest/gtest.h>

namespace {

using Morvane::Gapdrive::Finger;
using Morvane::Gapdrive::FingerEvent;
using Kind = FingerEvent::Kind;

class FingerTest : public ::testing::Test {
 protected:
  // With this area the centre is 200 and the grip points are 120 and 280, 20 pixels inside the
  // edges; the expected positions below follow from that.
  FingerTest() { finger.SetDragArea({100, 100}, {300, 300}); }

  // One frame: the carried-over stage of a tap, then `gesture`.
  template <class Gesture>
  std::vector<FingerEvent> Frame(Gesture gesture) {
    finger.BeginFrame();
    gesture();
    return finger.TakeEvents();
  }
  std::vector<FingerEvent> Idle() {
    return Frame([] {});
  }

  Finger finger;
};

// The tap is rounded to whole pixels, (150.4, 220.6) to (150, 221), and released at the same
// place. The later drag goes right only, so it grips at the left in x and in the middle in y.
TEST_F(FingerTest, TapPressesThenReleasesInTheNextFrame) {
  EXPECT_EQ(Frame([&] { finger.Tap({150.4f, 220.6f}); }), (std::vector<FingerEvent>{{Kind::DOWN, {150, 221}}}));
  EXPECT_TRUE(finger.Busy());
  // The frame of the release takes no new gesture, so a press never shares a frame with it.
  EXPECT_EQ(Frame([&] { finger.Drag({5, 0}); }), (std::vector<FingerEvent>{{Kind::UP, {150, 221}}}));
  EXPECT_EQ(Frame([&] { finger.Drag({5, 0}); }), (std::vector<FingerEvent>{{Kind::DOWN, {120, 200}}}));
}

// The tap takes three frames: lift, press, release. The drag asked for in the second one is
// dropped because the waiting press uses that frame. The point (10, 10) also shows that taps are
// not bound to the drag area.
TEST_F(FingerTest, TapWhileDraggingLiftsFirstAndPressesInTheNextFrame) {
  Frame([&] { finger.Drag({1, 0}); });
  ASSERT_TRUE(finger.IsDown());
  const glm::vec2 held = finger.Position();
  EXPECT_EQ(Frame([&] { finger.Tap({10, 10}); }), (std::vector<FingerEvent>{{Kind::UP, held}}));
  EXPECT_EQ(Frame([&] { finger.Drag({3, 3}); }), (std::vector<FingerEvent>{{Kind::DOWN, {10, 10}}}));
  EXPECT_EQ(Idle(), (std::vector<FingerEvent>{{Kind::UP, {10, 10}}}));
  EXPECT_FALSE(finger.IsDown());
}

TEST_F(FingerTest, DragPressesOppositeItsDirectionThenMovesInWholePixels) {
  // Moving right and up: the thumb goes down near the left and bottom of the area.
  const auto press = Frame([&] { finger.Drag({0.4f, 0.4f}); });
  ASSERT_EQ(press.size(), 1u);
  EXPECT_EQ(press[0].kind, Kind::DOWN);
  EXPECT_EQ(press[0].position, glm::vec2(120, 120));
  // 0.4 + 0.4 = 0.8 rounds to a pixel, the remaining -0.2 carries on to the next frame.
  EXPECT_TRUE(Frame([&] { finger.Drag({0.4f, 0.0f}); }).empty());
  EXPECT_EQ(Frame([&] { finger.Drag({0.4f, 0.0f}); }), (std::vector<FingerEvent>{{Kind::MOVE, {121, 120}}}));
  EXPECT_EQ(Frame([&] { finger.Drag({0.4f, 0.0f}); }), (std::vector<FingerEvent>{}));
  // The rest in x was 0.4 - 0.2 = 0.2; adding 2.6 gives 2.8, rounded to 3, so 121 becomes 124. The
  // movement of the pressing frame itself is not carried over.
  EXPECT_EQ(Frame([&] { finger.Drag({2.6f, -1.0f}); }), (std::vector<FingerEvent>{{Kind::MOVE, {124, 119}}}));
}

TEST_F(FingerTest, DragOutOfTheAreaLiftsAndGripsAgainOnTheFarSide) {
  Frame([&] { finger.Drag({-1, 0}); });
  EXPECT_EQ(finger.Position(), glm::vec2(280, 200));
  EXPECT_EQ(Frame([&] { finger.Drag({-150, 0}); }), (std::vector<FingerEvent>{{Kind::MOVE, {130, 200}}}));
  // 130 - 40 = 90 would leave the area, so the finger lifts where it is and that movement is lost.
  // The same drag in the next frame grips again at 280.
  EXPECT_EQ(Frame([&] { finger.Drag({-40, 0}); }), (std::vector<FingerEvent>{{Kind::UP, {130, 200}}}));
  EXPECT_EQ(Frame([&] { finger.Drag({-40, 0}); }), (std::vector<FingerEvent>{{Kind::DOWN, {280, 200}}}));
  for (int frame = 0; frame < 50; ++frame) {
    for (const FingerEvent& e : Frame([&] { finger.Drag({-7.3f, 11.1f}); })) {
      EXPECT_GE(e.position.x, 100);
      EXPECT_LE(e.position.x, 300);
      EXPECT_GE(e.position.y, 100);
      EXPECT_LE(e.position.y, 300);
      EXPECT_EQ(e.position, glm::round(e.position));
    }
  }
}

TEST_F(FingerTest, LiftReleasesOnlyAHeldFinger) {
  EXPECT_TRUE(Frame([&] { finger.Lift(); }).empty());
  // Even a drag of zero puts the finger down, so it can be held still.
  Frame([&] { finger.Drag({0, 0}); });
  const glm::vec2 held = finger.Position();
  EXPECT_EQ(Frame([&] { finger.Lift(); }), (std::vector<FingerEvent>{{Kind::UP, held}}));
  EXPECT_FALSE(finger.IsDown());
}

}  // namespace
