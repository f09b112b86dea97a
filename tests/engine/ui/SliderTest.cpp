/*
 * Checks a slider's value rules, the parts that follow its value, and its response to a finger.
 * The constructor sets a range of 50 to 200 in steps of 5 with a starting value of 100, and two
 * listeners record changes and releases separately. The listeners are attached last, so nothing
 * done during set-up can appear in the records.
 */
#include "engine/ui/Slider.h"

#include <vector>

#include <gtest/gtest.h>

#include "engine/ui/Image.h"
#include "tests/engine/ui/UITestFixture.h"

namespace {

using engine::RectTransform;
using testing_support::UITestFixture;

class SliderTest : public UITestFixture {
 protected:
  SliderTest() {
    // A track 800 wide from x 140 to 940, at height 960.
    engine::Node* track = AddRect(canvasNode, "Slider", {540, 960}, {800, 100});
    track->AddComponent<engine::Image>();
    engine::Node* fill = track->AddChild("Fill");
    RectTransform::Of(*fill).SetAnchors(glm::vec2(0.0f), glm::vec2(0.0f, 1.0f));
    engine::Node* handle = track->AddChild("Handle");
    slider = track->AddComponent<engine::Slider>();
    slider->fillRect = &RectTransform::Of(*fill);
    slider->handleRect = &RectTransform::Of(*handle);
    slider->SetRange(50.0f, 200.0f);
    slider->SetStep(5.0f);
    slider->SetValueWithoutNotify(100.0f);
    slider->onValueChanged.Add(this, [this](float v) { changes.push_back(v); });
    slider->onRelease.Add(this, [this](float v) { releases.push_back(v); });
  }
  // Turns a fraction of the track into a screen point, so 0.2 gives x 140 + 160 = 300.
  glm::vec2 At(float fraction) const { return {140.0f + 800.0f * fraction, 960.0f}; }

  engine::Slider* slider = nullptr;
  std::vector<float> changes;
  std::vector<float> releases;
};

TEST_F(SliderTest, ValuesAreClampedToTheRangeAndRoundedToTheStep) {
  struct Case {
    float set, expected;
  };
  // Rounding goes to the nearest step, so 102.4 falls to 100 and 102.6 rises to 105. Values
  // outside the range end on its nearer limit.
  for (const Case& c : {Case{100.0f, 100.0f}, Case{102.4f, 100.0f}, Case{102.6f, 105.0f}, Case{10.0f, 50.0f},
                        Case{999.0f, 200.0f}, Case{198.0f, 200.0f}}) {
    slider->SetValueWithoutNotify(c.set);
    EXPECT_FLOAT_EQ(slider->Value(), c.expected) << c.set;
  }
  EXPECT_TRUE(changes.empty()) << "set without notification";
  // The last case above left the value at 200, so setting 200 again is no change.
  slider->SetValue(200.0f);
  EXPECT_TRUE(changes.empty()) << "no change, no event";
  slider->SetValue(50.0f);
  EXPECT_EQ(changes, std::vector<float>{50.0f});
}

TEST_F(SliderTest, FillAndHandleFollowTheValue) {
  // 125 is halfway: (125 - 50) / (200 - 50) = 0.5. The fill stretches its right anchor to that
  // point, while the handle moves both anchors there.
  slider->SetValue(125.0f);
  EXPECT_FLOAT_EQ(slider->NormalizedValue(), 0.5f);
  EXPECT_FLOAT_EQ(slider->fillRect->AnchorMax().x, 0.5f);
  EXPECT_FLOAT_EQ(slider->handleRect->AnchorMin().x, 0.5f);
  EXPECT_FLOAT_EQ(slider->handleRect->AnchorMax().x, 0.5f);
}

TEST_F(SliderTest, ADragFollowsTheFingerFromTheFirstPixelAndReleasesOnce) {
  // The fractions map to 50 + 150 * 0.2 = 80 and 50 + 150 * 0.8 = 170. Six moves of 0.1 add 15
  // each, so the values between are whole steps as well.
  Drag(At(0.2f), At(0.8f), 6);
  EXPECT_FLOAT_EQ(slider->Value(), 170.0f);
  ASSERT_FALSE(changes.empty());
  EXPECT_FLOAT_EQ(changes.front(), 80.0f) << "the press jumps to the finger";
  EXPECT_GT(changes.size(), 2u) << "values along the way";
  EXPECT_EQ(releases, std::vector<float>{170.0f});
}

TEST_F(SliderTest, ANonInteractableSliderIgnoresTheFinger) {
  slider->SetInteractable(false);
  Drag(At(0.2f), At(0.8f));
  EXPECT_FLOAT_EQ(slider->Value(), 100.0f);
  EXPECT_TRUE(changes.empty());
  EXPECT_TRUE(releases.empty());
}

}  // namespace
