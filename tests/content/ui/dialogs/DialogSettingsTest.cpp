/*
 * Drives the settings dialog with taps, drags and key presses and compares three places
 * afterwards: the dialog's own widgets, the live player and engine state, and the JSON stored
 * under the "save" preference. The usual path opens the start screen, waits until it has settled,
 * presses its gear and works on the dialog that appears. Seconds and Frames advance the game, so
 * the waits decide whether a dialog is still opening, open or already back in its pool. Positions
 * on the slider and the knobs are worked out from world corners, so the checks depend on what is
 * laid out on screen.
 */
#include "ui/dialogs/DialogSettings.h"

#include <gtest/gtest.h>

#include <string>

#include "data/SaveData.h"
#include "engine/core/Preferences.h"
#include "engine/platform/Haptics.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "tests/content/ui/GameUiFixture.h"
#include "ui/ButtonBase.h"
#include "ui/dialogs/Tutorial.h"

namespace {

using Morvane::DialogState;
using Morvane::Gapdrive::DialogSettings;
using Morvane::Gapdrive::GameState;
using Morvane::Gapdrive::Tutorial;

class DialogSettingsTest : public ui_testing::GameUiFixture {
 protected:
  void SetUp() override {
    Boot();
    ui->Init();
  }
  // The haptics switch is static, so a test that turns it off would leave it off for the tests
  // that run after it in the same process.
  void TearDown() override { engine::Haptics::SetEnabled(true); }

  /// Opens the start screen and presses its gear.
  DialogSettings* OpenFromTheGear() {
    // The half second lets the start screen finish opening before the tap, and the 0.6 seconds do
    // the same for the settings. The result is null when the tap opened nothing, which is why
    // callers assert on it first.
    start = Dialogs()->AddDialog<Tutorial>([](Tutorial* t) { t->Init(); });
    Seconds(0.5f);
    Tap(start->settingsButton->GetNode());
    Seconds(0.6f);
    return Dialogs()->GetDialog<DialogSettings>();
  }
  // Reads the stored text back through the parser, so a check covers the written save and not just
  // the player object. Text that does not parse gives a default SaveData instead of an error.
  static SaveData Saved() { return SaveData::FromJson(engine::Preferences::GetString("save")).value_or(SaveData()); }
  /// Screen point at `fraction` of the slider's travel (0 the left end).
  static glm::vec2 SliderPoint(const DialogSettings& d, float fraction) {
    // Corners 0 and 2 are opposite, so they give both the horizontal span and the middle height.
    // The fraction is not clamped: on a slider from x = 200 to 800, 0.9 gives 740 and -0.3 gives
    // 20, left of the slider.
    engine::RectTransform& rect = engine::RectTransform::Of(*d.sliderSteering->GetNode());
    rect.SyncChain();
    const auto corners = rect.GetWorldCorners();
    return glm::vec2(glm::mix(corners[0].x, corners[2].x, fraction), (corners[0].y + corners[2].y) * 0.5f);
  }
  static float KnobX(const engine::Toggle& toggle) {
    return ScreenCenter(toggle.GetNode()->Find(DialogSettings::SWITCH_KNOB)).x;
  }
  /// Where the knob sits along its track: 0 its left end, 1 its right end (outside: beyond).
  static float KnobPlace(const engine::Toggle& toggle) {
    engine::RectTransform& track = engine::RectTransform::Of(*toggle.GetNode());
    track.SyncChain();
    const auto corners = track.GetWorldCorners();
    // With a track from x = 100 to 200 and the knob's centre at 170, the place is 0.7.
    return (KnobX(toggle) - corners[0].x) / (corners[2].x - corners[0].x);
  }
  /// The knob lies inside its track, on the side of the state.
  static void ExpectKnobShows(const engine::Toggle& toggle) {
    const float place = KnobPlace(toggle);
    // The first two bounds keep the knob off the track's ends and the last check ties the side to
    // the state: 0.7 passes for a toggle that is on and fails for one that is off.
    EXPECT_GT(place, 0.2f);
    EXPECT_LT(place, 0.8f);
    EXPECT_EQ(place > 0.5f, toggle.IsOn()) << place;
  }

  // Set by OpenFromTheGear and null before that. The dialog layer keeps the object in a pool, so
  // it can still be asked whether it is pooled after it has closed.
  Tutorial* start = nullptr;
};

TEST_F(DialogSettingsTest, TheGearOpensTheSettingsShowingThePlayersValues) {
  // The values are set before the dialog exists, so it has to read them from the player when it
  // opens.
  Player()->SetHaptics(false);
  Player()->SetSteeringPercent(150);
  Player()->SetLeftHanded(true);
  Player()->SetFrameRateCap(30);
  DialogSettings* d = OpenFromTheGear();
  ASSERT_NE(d, nullptr);
  EXPECT_EQ(d->State(), DialogState::OPEN);
  EXPECT_TRUE(start->IsPooled()) << "the start screen made way";
  EXPECT_EQ(Model()->State(), GameState::PAUSED) << "the world holds while the settings are open";
  EXPECT_TRUE(d->toggleSound->IsOn());
  EXPECT_FALSE(d->toggleHaptics->IsOn());
  EXPECT_TRUE(d->toggleLeftHanded->IsOn());
  EXPECT_FLOAT_EQ(d->sliderSteering->Value(), 150.0f);
  EXPECT_EQ(d->textSteering->GetText(), "150 %");
  EXPECT_TRUE(d->toggleFrameRateLow->IsOn());
  EXPECT_FALSE(d->toggleFrameRateHigh->IsOn());
  for (const auto* toggle : {d->toggleSound.Get(), d->toggleHaptics.Get(), d->toggleLeftHanded.Get()}) {
    ExpectKnobShows(*toggle);
  }
}

TEST_F(DialogSettingsTest, EachControlTakesEffectAtOnceAndIsSaved) {
  DialogSettings* d = OpenFromTheGear();
  ASSERT_NE(d, nullptr);
  // Taken while the toggle is off, as the reference for the later check: switching on mirrors the
  // UI, and the knob must still end further right.
  const float offKnob = KnobX(*d->toggleLeftHanded);

  Tap(d->toggleSound->GetNode());
  EXPECT_TRUE(Player()->Muted());
  EXPECT_EQ(AudioSource()->Volume(), 0.0f) << "muting silences the level's sounds";
  EXPECT_TRUE(Saved().muted);

  Tap(d->toggleHaptics->GetNode());
  EXPECT_FALSE(Player()->HapticsOn());
  EXPECT_FALSE(engine::Haptics::Enabled());
  EXPECT_FALSE(Saved().haptics);

  Tap(d->toggleLeftHanded->GetNode());
  EXPECT_TRUE(Player()->LeftHanded());
  EXPECT_TRUE(ui->Mirrored());
  EXPECT_TRUE(Saved().leftHanded);
  EXPECT_GT(KnobX(*d->toggleLeftHanded), offKnob);
  for (const auto* toggle : {d->toggleSound.Get(), d->toggleHaptics.Get(), d->toggleLeftHanded.Get()}) {
    ExpectKnobShows(*toggle);
  }

  Tap(d->toggleFrameRateLow->GetNode());
  EXPECT_EQ(engine::Application::TargetFrameRate(), 30);
  EXPECT_FALSE(d->toggleFrameRateHigh->IsOn());
  EXPECT_EQ(Saved().frameRateCap, 30);
  // Tapping the choice that is already on must not clear it, or neither frame rate would be
  // selected.
  Tap(d->toggleFrameRateLow->GetNode());
  EXPECT_TRUE(d->toggleFrameRateLow->IsOn()) << "one of the two stays chosen";
  Tap(d->toggleFrameRateHigh->GetNode());
  EXPECT_EQ(engine::Application::TargetFrameRate(), 60);
  EXPECT_EQ(Saved().frameRateCap, 60);

  Tap(d->toggleSound->GetNode());
  EXPECT_FALSE(Player()->Muted());
  EXPECT_EQ(AudioSource()->Volume(), 1.0f);
}

TEST_F(DialogSettingsTest, TheSteeringSliderFollowsTheFingerAndKeepsTheValueWhenItLetsGo) {
  DialogSettings* d = OpenFromTheGear();
  ASSERT_NE(d, nullptr);
  // A frame runs after the press and after each move, so the slider handles them one by one as a
  // drag.
  engine::Input::PointerDown(0, SliderPoint(*d, 0.9f));
  Frames(1);
  for (float f : {0.7f, 0.4f, 0.1f, -0.3f}) {
    engine::Input::PointerMove(0, SliderPoint(*d, f));
    Frames(1);
  }
  EXPECT_FLOAT_EQ(d->sliderSteering->Value(), 50.0f) << "held at the end of the range";
  EXPECT_EQ(d->textSteering->GetText(), "50 %");
  EXPECT_EQ(Player()->SteeringPercent(), 100) << "nothing is kept while the finger moves";
  // Lifting the finger is what hands the value to the player and the save. The finger is left of
  // the slider by then, so the release has to count outside it too.
  engine::Input::PointerUp(0, SliderPoint(*d, -0.3f));
  Frames(1);
  EXPECT_EQ(Player()->SteeringPercent(), 50);
  EXPECT_EQ(Saved().steeringPercent, 50);

  // A tap jumps to the spot, in steps of five percent.
  TapAt(SliderPoint(*d, 0.51f));
  // With a range of 50 to 200, 0.51 of the travel is 50 + 0.51 * 150 = 126.5, which rounds to 125;
  // 0.99 gives 198.5, which rounds to 200.
  EXPECT_EQ(Player()->SteeringPercent(), 125);
  EXPECT_EQ(d->textSteering->GetText(), "125 %");
  TapAt(SliderPoint(*d, 0.99f));
  EXPECT_EQ(Player()->SteeringPercent(), 200);
}

TEST_F(DialogSettingsTest, ClosingReturnsToAFreshStartScreenOnce) {
  DialogSettings* d = OpenFromTheGear();
  ASSERT_NE(d, nullptr);
  Tap(d->ButtonClose->GetNode());
  EXPECT_EQ(d->State(), DialogState::CLOSING);
  // The start screen is already there while the settings are still closing, so both dialogs exist
  // for a moment.
  Tutorial* fresh = Dialogs()->GetDialog<Tutorial>();
  ASSERT_NE(fresh, nullptr);
  // A second press (the fresh start screen now takes presses on the screen itself).
  d->OnCloseClick(nullptr);
  Seconds(0.6f);
  EXPECT_TRUE(d->IsPooled());
  EXPECT_EQ(Dialogs()->ActiveDialogs().size(), 1u);
  // The same pointer and a count of one show that the second press added no further start screen.
  EXPECT_EQ(Dialogs()->GetDialog<Tutorial>(), fresh);
  EXPECT_EQ(Model()->State(), GameState::MENU);
}

TEST_F(DialogSettingsTest, TheBackKeyAndTheShadeLeaveLikeTheCloseButton) {
  for (bool back : {true, false}) {
    SCOPED_TRACE(back ? "back key" : "shade");
    DialogSettings* d = OpenFromTheGear();
    ASSERT_NE(d, nullptr);
    if (back) {
      EXPECT_TRUE(Dialogs()->OnBackPress());
    } else {
      Dialogs()->OnShadeClick();
    }
    Seconds(0.6f);
    EXPECT_TRUE(d->IsPooled());
    EXPECT_NE(Dialogs()->GetDialog<Tutorial>(), nullptr);
    // Removes the start screen that leaving brought back, so the second pass begins without an
    // open dialog.
    Dialogs()->Clear(true);
  }
}

TEST_F(DialogSettingsTest, APressWhileTheDialogStillOpensIsIgnored) {
  // Opened by hand because OpenFromTheGear waits until the settings are fully open, and the press
  // here has to come before that.
  Tutorial* t = Dialogs()->AddDialog<Tutorial>([](Tutorial* s) { s->Init(); });
  Seconds(0.5f);
  Tap(t->settingsButton->GetNode());
  DialogSettings* d = Dialogs()->GetDialog<DialogSettings>();
  ASSERT_NE(d, nullptr);
  ASSERT_NE(d->State(), DialogState::OPEN);
  d->OnCloseClick(nullptr);
  Seconds(0.6f);
  EXPECT_EQ(d->State(), DialogState::OPEN);
  // Had the early press counted, the settings would be closing and the start screen would be back.
  EXPECT_EQ(Dialogs()->GetDialog<Tutorial>(), nullptr);
}

}  // namespace
