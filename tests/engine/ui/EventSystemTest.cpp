/*
 * Feeds pointer presses, moves and releases into the input and checks which UI component receives
 * them and what state it shows. Events are delivered as frames run, so each test queues input,
 * steps frames, then reads click counters, recorded event names or selection states. Most targets
 * are 200 by 100 buttons centred on (540, 960), covering x 440 to 640 and y 910 to 1010.
 */
#include "engine/ui/EventSystem.h"

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/render/Texture.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "tests/engine/ui/UITestFixture.h"

namespace {

using testing_support::UITestFixture;

// Records every pointer event it receives, in order.
class Recorder : public engine::Component,
                 public engine::IPointerDownHandler,
                 public engine::IPointerUpHandler,
                 public engine::IPointerClickHandler,
                 public engine::IBeginDragHandler,
                 public engine::IDragHandler,
                 public engine::IEndDragHandler {
 public:
  void OnPointerDown(engine::PointerEventData&) override { events.push_back("down"); }
  void OnPointerUp(engine::PointerEventData&) override { events.push_back("up"); }
  void OnPointerClick(engine::PointerEventData&) override { events.push_back("click"); }
  void OnBeginDrag(engine::PointerEventData&) override { events.push_back("begin"); }
  // A drag may be reported once per frame, so a run of repeats is stored as one entry; the
  // expected list then does not depend on how many frames the drag takes.
  void OnDrag(engine::PointerEventData&) override {
    if (events.empty() || events.back() != "drag") events.push_back("drag");
  }
  void OnEndDrag(engine::PointerEventData&) override { events.push_back("end"); }
  std::vector<std::string> events;
};

class EventSystemTest : public UITestFixture {
 protected:
  // The Image gives the button a graphic that a touch can hit. The callback keeps the raw clicks
  // pointer, so the counter must live as long as the button can still be clicked.
  engine::Button* MakeButton(const char* name, glm::vec2 position, int* clicks) {
    engine::Node* node = AddRect(canvasNode, name, position, {200, 100});
    node->AddComponent<engine::Image>();
    auto* button = node->AddComponent<engine::Button>();
    button->onClick.Add(this, [clicks] { ++*clicks; });
    return button;
  }
};

TEST_F(EventSystemTest, TapInsideClicksAndTapOutsideDoesNot) {
  int clicks = 0;
  MakeButton("Button", {540, 960}, &clicks);
  Tap({540, 960});
  EXPECT_EQ(clicks, 1);
  Tap({100, 100});
  EXPECT_EQ(clicks, 1);
}

// Below covers x 440 to 640 and Above 460 to 660. A tap at 550 is inside both and must reach only
// the later one, while 445 is inside Below alone.
TEST_F(EventSystemTest, TopmostGraphicTakesThePress) {
  int below = 0, above = 0;
  MakeButton("Below", {540, 960}, &below);
  MakeButton("Above", {560, 960}, &above);  // drawn later, overlapping
  Tap({550, 960});
  EXPECT_EQ(above, 1);
  EXPECT_EQ(below, 0);
  Tap({445, 960});  // only the lower one is there
  EXPECT_EQ(below, 1);
}

TEST_F(EventSystemTest, WhatLetsATouchThrough) {
  // A cover over the button that should or should not block it.
  enum class Cover { RAYCAST_TARGET_OFF, GROUP_NOT_BLOCKING, DISABLED, BLOCKING };
  struct Case {
    Cover cover;
    int expectedClicks;
  };
  for (const Case& c : {Case{Cover::RAYCAST_TARGET_OFF, 1}, Case{Cover::GROUP_NOT_BLOCKING, 1}, Case{Cover::DISABLED, 1},
                        Case{Cover::BLOCKING, 0}}) {
    int clicks = 0;
    engine::Button* button = MakeButton("Button", {540, 960}, &clicks);
    engine::Node* coverNode = AddRect(canvasNode, "Cover", {540, 960}, {400, 400});
    auto* image = coverNode->AddComponent<engine::Image>();
    if (c.cover == Cover::RAYCAST_TARGET_OFF) image->raycastTarget = false;
    if (c.cover == Cover::GROUP_NOT_BLOCKING) coverNode->AddComponent<engine::CanvasGroup>()->SetBlocksRaycasts(false);
    if (c.cover == Cover::DISABLED) image->SetEnabled(false);
    Tap({540, 960});
    EXPECT_EQ(clicks, c.expectedClicks) << static_cast<int>(c.cover);
    // Both nodes go before the next case, and a frame runs to carry out the removal, so that an
    // old cover or button cannot take the next tap.
    engine::Destroy(coverNode);
    engine::Destroy(button->GetNode());
    Frames(1);
  }
}

TEST_F(EventSystemTest, NonInteractableButtonsAndGroupsDoNotClick) {
  int clicks = 0;
  engine::Button* button = MakeButton("Button", {540, 960}, &clicks);
  button->SetInteractable(false);
  Tap({540, 960});
  EXPECT_EQ(clicks, 0);
  button->SetInteractable(true);
  // The group sits on the canvas node, not on the button, so this checks that an ancestor's
  // setting reaches the button while its own flag is true.
  auto* group = canvasNode->AddComponent<engine::CanvasGroup>();
  group->SetInteractable(false);
  Tap({540, 960});
  EXPECT_EQ(clicks, 0);
  group->SetInteractable(true);
  Tap({540, 960});
  EXPECT_EQ(clicks, 1);
}

// The release at y 1500 lies far outside the button, which ends at 1010. A frame runs between
// press, move and release so that they are handled as separate steps.
TEST_F(EventSystemTest, ReleaseOutsideThePressedButtonDoesNotClick) {
  int clicks = 0;
  MakeButton("Button", {540, 960}, &clicks);
  engine::Input::PointerDown(0, {540, 960});
  Frames(1);
  engine::Input::PointerMove(0, {540, 1500});
  Frames(1);
  engine::Input::PointerUp(0, {540, 1500});
  Frames(2);
  EXPECT_EQ(clicks, 0);
}

// Moving 200 pixels starts a drag, which cancels the click: the release yields up and then end.
// Moving 5 pixels stays a press, so no drag events appear and the release yields a click.
TEST_F(EventSystemTest, DraggingPastTheThresholdTurnsThePressIntoADrag) {
  engine::Node* node = AddRect(canvasNode, "Area", {540, 960}, {800, 800});
  node->AddComponent<engine::Image>();
  auto* recorder = node->AddComponent<Recorder>();
  Drag({500, 960}, {700, 960});
  EXPECT_EQ(recorder->events, (std::vector<std::string>{"down", "begin", "drag", "up", "end"}));
  recorder->events.clear();
  Drag({500, 960}, {505, 960});  // below the threshold: still a click
  EXPECT_EQ(recorder->events, (std::vector<std::string>{"down", "up", "click"}));
}

TEST_F(EventSystemTest, PressedButtonShowsThePressedTint) {
  int clicks = 0;
  engine::Button* button = MakeButton("Button", {540, 960}, &clicks);
  // With no fade the tint takes its full value at once, so one frame after the press is enough to
  // compare the colour exactly.
  button->colors.fadeDuration = 0.0f;
  auto* image = button->GetNode()->GetComponent<engine::Image>();
  engine::Input::PointerDown(0, {540, 960});
  Frames(1);
  EXPECT_EQ(button->CurrentSelectionState(), engine::Selectable::SelectionState::PRESSED);
  EXPECT_FLOAT_EQ(image->GetCanvasRenderer().color.r, button->colors.pressedColor.r);
  engine::Input::PointerUp(0, {540, 960});
  Frames(2);
  EXPECT_EQ(button->CurrentSelectionState(), engine::Selectable::SelectionState::NORMAL);
  // No frame runs before the next check: the disabled tint must be applied by the setter itself.
  button->SetInteractable(false);
  EXPECT_FLOAT_EQ(image->GetCanvasRenderer().color.a, button->colors.disabledColor.a);
}

TEST_F(EventSystemTest, AlphaThresholdRejectsTransparentPixels) {
  // Left half transparent, right half opaque.
  std::vector<uint8_t> pixels(4 * 4 * 4, 0);
  // Four bytes per pixel with alpha last, so the index is (y * 4 + x) * 4 + 3; for x 2, y 0 that
  // is byte 11. Colour bytes stay 0, as only alpha counts here.
  for (int y = 0; y < 4; ++y) {
    for (int x = 2; x < 4; ++x) pixels[static_cast<size_t>((y * 4 + x) * 4 + 3)] = 255;
  }
  auto texture = engine::Texture::FromPixels(4, 4, pixels);
  int clicks = 0;
  engine::Button* button = MakeButton("Button", {540, 960}, &clicks);
  auto* image = button->GetNode()->GetComponent<engine::Image>();
  image->SetSprite(engine::Sprite::Create(texture));
  image->alphaHitTestMinimumThreshold = 0.5f;
  // The button starts at x 440 and is 200 wide, so 460 is a tenth of the way across, in texture
  // column 0 with alpha 0. The later tap at 620 is nine tenths across, in column 3 with alpha 1,
  // above the threshold of 0.5.
  Tap({460, 960});
  EXPECT_EQ(clicks, 0);
  Tap({620, 960});
  EXPECT_EQ(clicks, 1);
}

TEST_F(EventSystemTest, HoverFollowsTheFingerAndPointerOverUIIsReported) {
  int clicks = 0;
  engine::Button* button = MakeButton("Button", {540, 960}, &clicks);
  auto& events = engine->GetSystem<engine::EventSystem>();
  engine::Input::PointerDown(0, {540, 960});
  Frames(1);
  EXPECT_TRUE(events.IsPointerOverUI(0));
  engine::Input::PointerMove(0, {540, 1500});
  Frames(1);
  // Still pressed but moved off the button: it is no longer highlighted.
  EXPECT_NE(button->CurrentSelectionState(), engine::Selectable::SelectionState::HIGHLIGHTED);
  engine::Input::PointerUp(0, {540, 1500});
  Frames(2);
  EXPECT_FALSE(events.IsPointerOverUI(0));
  // A second pointer id pressed on bare canvas: the canvas without a graphic under the finger does
  // not count as UI.
  engine::Input::PointerDown(1, {100, 100});
  Frames(1);
  EXPECT_FALSE(events.IsPointerOverUI(1));
  engine::Input::PointerUp(1, {100, 100});
  Frames(2);
}

// The press leaves the event system with a target that is gone when the release arrives; the
// release must then neither reach the button nor click.
TEST_F(EventSystemTest, DestroyingThePressedButtonMidPressIsSafe) {
  int clicks = 0;
  engine::Button* button = MakeButton("Button", {540, 960}, &clicks);
  engine::Input::PointerDown(0, {540, 960});
  Frames(1);
  engine::Destroy(button->GetNode());
  Frames(1);
  engine::Input::PointerUp(0, {540, 960});
  Frames(2);
  EXPECT_EQ(clicks, 0);
}

// Both buttons cover the same rectangle on different canvases, so the sorting order of 10 decides
// which one gets the tap.
TEST_F(EventSystemTest, HigherSortOrderCanvasIsHitFirst) {
  int lower = 0, upper = 0;
  MakeButton("Lower", {540, 960}, &lower);
  engine::Node* topCanvasNode = root->AddChild("TopCanvas");
  topCanvasNode->AddComponent<engine::Canvas>()->sortingOrder = 10;
  engine::Node* topButton = AddRect(topCanvasNode, "Upper", {540, 960}, {200, 100});
  topButton->AddComponent<engine::Image>();
  topButton->AddComponent<engine::Button>()->onClick.Add(this, [&upper] { ++upper; });
  Tap({540, 960});
  EXPECT_EQ(upper, 1);
  EXPECT_EQ(lower, 0);
}

}  // namespace
