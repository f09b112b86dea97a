/*
 * Checks a button wrapper that relays clicks, plays a tap sound shared by the class, swaps
 * override sprites and forwards its caption's colour. The fixture wires one wrapper to its button,
 * images and caption, and its listener appends to clicks the wrapper that each click reports.
 * Tests then tap the middle of the node or call the wrapper directly, and compare what was
 * recorded.
 */
#include "ui/ButtonBase.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/render/Texture.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "tests/engine/ui/UITestFixture.h"

namespace {

using Morvane::Utils::ButtonBase;
using testing_support::UITestFixture;

class ButtonBaseTest : public UITestFixture {
 protected:
  ButtonBaseTest() {
    // Built like an object template: fields are set before the components come alive.
    engine->BeginConstruction();
    // The rectangle is centred on {540, 960}, so taps at that point land on it; moving it means
    // changing the taps too.
    node = AddRect(canvasNode, "Pause", {540, 960}, {200, 200});
    back = node->AddComponent<engine::Image>();
    button = node->AddComponent<engine::Button>();
    icon = node->AddChild("Icon")->AddComponent<engine::Image>();
    caption = node->AddChild("Caption")->AddComponent<engine::Text>();
    wrapper = node->AddComponent<ButtonBase>();
    wrapper->button = button;
    wrapper->back = back;
    wrapper->icon = icon;
    wrapper->text = caption;
    engine->EndConstruction(node);
    wrapper->OnClicked.Add(this, [this](ButtonBase* clicked) { clicks.push_back(clicked); });
  }
  std::shared_ptr<engine::Sprite> MakeSprite() { return engine::Sprite::Create(engine::Texture::Solid(4, 4, engine::Colors::WHITE)); }

  engine::Node* node = nullptr;
  engine::Image* back = nullptr;
  engine::Image* icon = nullptr;
  engine::Button* button = nullptr;
  engine::Text* caption = nullptr;
  ButtonBase* wrapper = nullptr;
  std::vector<ButtonBase*> clicks;
};

TEST_F(ButtonBaseTest, TapRaisesOnClickedWithTheButton) {
  Tap({540, 960});
  ASSERT_EQ(clicks.size(), 1u);
  EXPECT_EQ(clicks[0], wrapper);
}

// The tap sound comes from the application above the interface; every click plays it once,
// before the click's handlers run (a handler may leave the scene).
std::vector<std::string> heard;
// Passed to SetTapSound as a plain function, so it cannot capture the fixture; that is why heard
// sits at namespace scope and the test clears it first.
void RecordTap() { heard.push_back("tap"); }

TEST_F(ButtonBaseTest, EveryTapPlaysTheSoundSetForButtonsBeforeItsHandlers) {
  heard.clear();
  wrapper->OnClicked.Add(this, [](ButtonBase*) { heard.push_back("clicked"); });
  Tap({540, 960});
  EXPECT_EQ(heard, std::vector<std::string>{"clicked"}) << "no sound until one is set";
  ButtonBase::SetTapSound(&RecordTap);
  Tap({540, 960});
  Tap({540, 960});
  // The sound is set on the class, not on one wrapper, so it would outlast this test if left in
  // place. The last tap then adds only "clicked": six entries from four taps, two of them with
  // sound.
  ButtonBase::SetTapSound(nullptr);
  Tap({540, 960});
  EXPECT_EQ(heard, (std::vector<std::string>{"clicked", "tap", "clicked", "tap", "clicked", "clicked"}));
}

TEST_F(ButtonBaseTest, DisabledWrapperIgnoresClicksUntilReenabled) {
  wrapper->SetEnabled(false);
  Tap({540, 960});
  EXPECT_TRUE(clicks.empty());
  wrapper->SetEnabled(true);
  Tap({540, 960});
  // One click, not two: the tap made while disabled is dropped, not delivered later.
  EXPECT_EQ(clicks.size(), 1u);
}

TEST_F(ButtonBaseTest, DestructionUnsubscribesAndClearsListeners) {
  engine::Destroy(wrapper);
  // Checked before a frame passes, so unsubscribing must happen within Destroy itself.
  EXPECT_EQ(button->onClick.Count(), 0u);
  Frames(1);
  button->Press();
  EXPECT_TRUE(clicks.empty());
}

TEST_F(ButtonBaseTest, OverrideSwapsOnlyCompletePairs) {
  auto backAlt = MakeSprite();
  wrapper->backOverride = backAlt;  // no iconOverride: the icon stays as it is
  const auto iconSprite = MakeSprite();
  // A known sprite of its own lets the check below tell an untouched icon from one that was
  // swapped.
  icon->SetSprite(iconSprite);
  wrapper->SetOverride(true);
  EXPECT_EQ(back->OverrideSprite(), backAlt);
  EXPECT_EQ(icon->ActiveSprite(), iconSprite);
  wrapper->SetOverride(false);
  EXPECT_EQ(back->OverrideSprite(), nullptr);
  auto iconAlt = MakeSprite();
  wrapper->SetIconOverride(iconAlt);
  wrapper->SetOverride(true);
  EXPECT_EQ(icon->ActiveSprite(), iconAlt);
}

TEST_F(ButtonBaseTest, TextColorReadsAndWritesTheCaption) {
  wrapper->SetTextColor({0.2f, 0.4f, 0.6f, 1.0f});
  EXPECT_EQ(caption->GetColor(), engine::Color(0.2f, 0.4f, 0.6f, 1.0f));
  EXPECT_EQ(wrapper->TextColor(), caption->GetColor());
}

}  // namespace
