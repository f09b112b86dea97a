/*
 * Boots the whole game on a simulated portrait screen and works the developer panel by touch, then
 * checks the log, the model and the stored save. The developer tools must be chosen before the
 * boot scene loads, and presses make sense once the start screen is open, so most tests go through
 * Boot first. Presses land on whatever lies at a button's centre, which is how the tests tell a
 * hidden button from a usable one. The panel outlives a reload, so one pointer to it serves a
 * whole test.
 */
#include "app/DebugUI.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/Controller.h"
#include "content/Content.h"
#include "content/ui/DebugPanel.h"
#include "data/SaveData.h"
#include "engine/core/Input.h"
#include "engine/core/Node.h"
#include "engine/core/Preferences.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/Game.h"
#include "game/GameModel.h"
#include "model/ControllerModel.h"
#include "model/Resource.h"
#include "tests/support/EngineFixture.h"
#include "ui/ButtonBase.h"
#include "ui/DialogView.h"
#include "ui/dialogs/DialogGDPROptIn.h"
#include "ui/dialogs/DialogLevelEnd.h"
#include "ui/dialogs/Tutorial.h"

namespace {

using Morvane::DialogState;
using Morvane::Gapdrive::Controller;
using Morvane::Gapdrive::ControllerModel;
using Morvane::Gapdrive::DebugUI;
using Morvane::Gapdrive::Game;
using Morvane::Gapdrive::GameState;
using Morvane::Utils::ButtonBase;

/// The whole game, booted to its first start screen, with the developer tools the test asks
/// for. Presses are touches at the on-screen centre of a button.
class DebugUITest : public testing_support::EngineFixture {
 protected:
  static constexpr float DT = 1.0f / 60.0f;

  DebugUITest() {
    // The corner positions used in the hold test are pixels of this 1080 by 1920 screen.
    engine->GetDevice().width = 1080;
    engine->GetDevice().height = 1920;
    content::RegisterAll(*engine);
  }
  // The tools are set outside the engine instance, so they are reset here to keep one test's
  // choice from reaching the next.
  ~DebugUITest() override { content::SetDeveloperTools({}); }

  /// Boots (with `tools`) and waits for the start screen.
  void Boot(content::DeveloperTools tools = {}) {
    content::SetDeveloperTools(tools);
    engine->LoadSceneNow("Boot");
    panel = Controller::Instance()->debugUI.Get();
    WaitForStartScreen();
  }
  void WaitForStartScreen() {
    // At most 1500 frames, 25 s of game time, which has to cover the splash and the level load; it
    // stops as soon as the screen is open.
    for (int i = 0; i < 1500 && !StartScreenOpen(); ++i) Frames(1, DT);
    ASSERT_TRUE(StartScreenOpen()) << "no start screen";
  }
  static bool StartScreenOpen() {
    Morvane::DialogView* dialogs = Morvane::DialogView::Instance();
    auto* start = dialogs ? dialogs->GetDialog<Morvane::Gapdrive::Tutorial>() : nullptr;
    // The dialog existing is not enough: it must have reached OPEN, with a running Game behind it.
    // The null checks matter early in the boot, when neither may be there.
    return Game::Instance() && start && start->State() == DialogState::OPEN;
  }
  /// Presses `button` and waits for the start screen of a full reload.
  void PressAndWaitForReload(ButtonBase* button) {
    // Compared with the count before the press, as earlier reloads may still be in the log;
    // exactly one more is accepted.
    const int loads = log.Count("ReloadGame");
    Press(button);
    ASSERT_EQ(log.Count("ReloadGame"), loads + 1);
    Frames(1, DT);
    WaitForStartScreen();
  }

  void Press(ButtonBase* button) {
    ASSERT_NE(button, nullptr);
    engine::RectTransform& rect = engine::RectTransform::Of(*button->GetNode());
    // Brings the rectangle and its parents up to date before the corners are read, so the touch
    // does not land on an old position.
    rect.SyncChain();
    const auto corners = rect.GetWorldCorners();
    // The middle of two opposite corners is the centre: (100, 200) and (300, 260) give (200, 230).
    const glm::vec2 at((corners[0] + corners[2]) * 0.5f);
    // Press and release get a frame each, so the input system sees both. The button is never
    // called directly, so one that is hidden or covered does not react.
    engine::Input::PointerDown(0, at);
    Frames(1, DT);
    engine::Input::PointerUp(0, at);
    Frames(1, DT);
  }

  ControllerModel* Model() const { return Controller::Model(); }
  int Level() const { return Model()->ResLevel()->amount; }
  // Reads the record back from the preferences, not from the model, so it shows what was really
  // saved. A missing or unreadable record fails the test, and a default save is returned so the
  // caller can go on.
  SaveData Stored() const {
    auto data = SaveData::FromJson(engine::Preferences::GetString("save"));
    EXPECT_TRUE(data.has_value());
    return data.value_or(SaveData());
  }
  // Looks at the whole chain of parents, so commands under a hidden parent count as hidden too.
  bool CommandsShown() const { return panel->debugButtonsContainer->ActiveInHierarchy(); }

  DebugUI* panel = nullptr;
};

TEST_F(DebugUITest, InANormalRunAPressWhereTheToggleSitsStartsTheRun) {
  Boot();
  ASSERT_NE(panel, nullptr);
  EXPECT_TRUE(panel->GetNode()->ActiveSelf());
  EXPECT_FALSE(CommandsShown());
  EXPECT_FALSE(panel->debugButton->GetNode()->ActiveInHierarchy()) << "neither drawn nor pressable";
  log.Clear();
  // With the panel hidden the touch falls through to the start screen, hence the run that starts.
  Press(panel->hideDebugButton.Get());
  EXPECT_EQ(log.Count("#DebugUI# OnHideDebugClick"), 0);
  EXPECT_EQ(Game::Model()->State(), GameState::RUNNING);
  EXPECT_FALSE(CommandsShown());
  EXPECT_FALSE(Model()->debugActive);
}

TEST_F(DebugUITest, WithTheDesignersFlagHoldingAFingerInTheTopRightCornerPutsThePanelAwayAndBringsItBack) {
  Boot({.keepDebugPanel = true});
  // Ten pixels in from the right and top edges, with y counted upwards.
  const glm::vec2 corner(1070.0f, 1910.0f);
  auto hold = [this](glm::vec2 at, float seconds) {
    engine::Input::PointerDown(0, at);
    // The added half rounds to the nearest frame: 2.5 s gives 150 frames and 3.2 s gives 192,
    // which plain truncation could turn into 191.
    Frames(static_cast<int>(seconds / DT + 0.5f), DT);
    engine::Input::PointerUp(0, at);
    Frames(2, DT);
  };
  struct Case {
    const char* what;
    glm::vec2 at;
    float seconds;
    bool shown;
  };
  // The cases share one boot and build on each other, so their order matters: the two holds that
  // do not count leave the panel shown, and each full hold flips it. The time needed lies between
  // 2.5 and 3.2 s.
  for (const Case& c : {Case{"too short", corner, 2.5f, true}, Case{"elsewhere", glm::vec2(540.0f, 1910.0f), 3.5f, true},
                        Case{"held", corner, 3.2f, false}, Case{"held again", corner, 3.2f, true},
                        Case{"once more", corner, 3.2f, false}, Case{"and back", corner, 3.2f, true}}) {
    hold(c.at, c.seconds);
    EXPECT_EQ(CommandsShown(), c.shown) << c.what;
    EXPECT_EQ(panel->debugButton->GetNode()->ActiveInHierarchy(), c.shown) << c.what;
    EXPECT_EQ(panel->debugButton->Back()->GetColor().a, c.shown ? 1.0f : 0.0f) << c.what;
  }
  // Brought back, the commands work.
  const int coins = Model()->ResCoins()->amount;
  Press(panel->add1000CoinsButton.Get());
  EXPECT_EQ(Model()->ResCoins()->amount, coins + 1000);
}

TEST_F(DebugUITest, WithTheDesignersFlagTheToggleShowsAndHidesTheCommands) {
  Boot({.keepDebugPanel = true});
  EXPECT_TRUE(CommandsShown());
  EXPECT_EQ(panel->debugButton->Back()->GetColor().a, 1.0f);
  EXPECT_EQ(panel->debugButton->TextColor(), engine::Color(0.0f, 0.0f, 0.0f, 1.0f));
  Press(panel->hideDebugButton.Get());
  EXPECT_TRUE(log.Has("#DebugUI# ShowDebug False"));
  EXPECT_FALSE(CommandsShown());
  // The toggle has to stay pressable while the commands are hidden, or nothing would bring them
  // back this way.
  Press(panel->hideDebugButton.Get());
  EXPECT_TRUE(CommandsShown());
}

TEST_F(DebugUITest, AddingCoinsSavesThem) {
  Boot({.keepDebugPanel = true});
  const int coins = Model()->ResCoins()->amount;
  Press(panel->add1000CoinsButton.Get());
  EXPECT_EQ(Model()->ResCoins()->amount, coins + 1000);
  EXPECT_EQ(Stored().coins, coins + 1000);
}

TEST_F(DebugUITest, AfterAReloadEachPressRunsItsHandlerOnce) {
  Boot({.keepDebugPanel = true});
  PressAndWaitForReload(panel->reloadButton.Get());
  PressAndWaitForReload(panel->reloadButton.Get());
  // One Init from the boot and one from each of the two reloads. If each had added its handler on
  // top of the last, the press below would give 3000 coins instead of 1000.
  EXPECT_EQ(log.Count("#DebugUI# DebugUI Init"), 3);
  const int coins = Model()->ResCoins()->amount;
  Press(panel->add1000CoinsButton.Get());
  EXPECT_EQ(Model()->ResCoins()->amount, coins + 1000);
  log.Clear();
  Press(panel->hideDebugButton.Get());
  EXPECT_EQ(log.Count("#DebugUI# OnHideDebugClick"), 1);
  log.Clear();
  Press(panel->skip1Buton.Get());
  EXPECT_EQ(log.Count("#DebugUI# OnSkip1Click"), 0) << "the commands are hidden now";
}

TEST_F(DebugUITest, ResetRestoresAFreshSaveAndReloads) {
  Boot({.keepDebugPanel = true});
  // Everything the reset must undo is first moved off its default, so a value left untouched would
  // be noticed.
  engine::Preferences::SetString(DebugUI::ABTEST_GROUP_KEY, "B");
  engine::Preferences::SetInt(DebugUI::ABTestGroupSaveString, 2);
  Model()->ResCoins()->SetAmount(5000, Resource::Condition::OVERRIDE);
  Model()->ResLevel()->SetAmount(7, Resource::Condition::OVERRIDE);
  Model()->ResAdsWatched()->SetAmount(4, Resource::Condition::OVERRIDE);
  ASSERT_NE(Model()->BuyCar(0), nullptr);
  Model()->RemoveAds();
  // The default car and the one just bought, already in the stored save before the reset.
  ASSERT_EQ(Stored().carsOwned.value_or(std::vector<int>{}).size(), 2u);

  log.Clear();
  PressAndWaitForReload(panel->resetDataButton.Get());
  // Up to the reload: the record is written once, and the no-ads flag goes without a word.
  std::vector<std::string> reset = log.Texts();
  // Keeps just the lines before the reload, which logs lines of its own; if no such line exists,
  // nothing is cut.
  reset.resize(static_cast<size_t>(std::find(reset.begin(), reset.end(), "ReloadGame") - reset.begin()));
  EXPECT_EQ(std::count(reset.begin(), reset.end(), "#ControllerModel# Save Game"), 1) << testing::PrintToString(reset);
  for (const std::string& line : reset) {
    EXPECT_EQ(line.find("Ads"), std::string::npos) << line;
  }
  const SaveData saved = Stored();
  EXPECT_EQ(saved.level, 1);
  EXPECT_EQ(saved.coins, 0);
  EXPECT_EQ(saved.adsWatched, 0);
  EXPECT_FALSE(saved.removedAds);
  // The stored list is optional, and an absent one does not equal this vector, so the list must
  // really have been written.
  EXPECT_EQ(saved.carsOwned, std::vector<int>{SaveData::CAR_DEFAULT});
  EXPECT_EQ(saved.carCurrent, SaveData::CAR_DEFAULT);
  EXPECT_FALSE(engine::Preferences::HasKey(DebugUI::ABTEST_GROUP_KEY));
  EXPECT_FALSE(engine::Preferences::HasKey(DebugUI::ABTestGroupSaveString));
  EXPECT_EQ(Level(), 1);
  EXPECT_TRUE(log.Has("Load Level 1 id=1"));
}

TEST_F(DebugUITest, LevelJumpsFinishTheLevelAndNeverGoBelowOne) {
  struct Case {
    int from;
    // A pointer to member lets the table name a button before Boot has found the panel; it is
    // resolved with `panel->*` at the press.
    engine::Ref<ButtonBase> DebugUI::*button;
    const char* line;
    int to;
  };
  const Case cases[] = {
      {1, &DebugUI::skip1Buton, "#DebugUI# OnSkip1Click", 2},
      {1, &DebugUI::skip10Buton, "#DebugUI# OnSkip10Click", 11},
      {5, &DebugUI::return1Button, "#DebugUI# OnReturn1Click", 4},
      {5, &DebugUI::return10Button, "#DebugUI# OnReturn10Click", 1},
      {1, &DebugUI::return1Button, "#DebugUI# OnReturn1Click", 1},
  };
  Boot({.keepDebugPanel = true});
  for (const Case& c : cases) {
    Model()->ResLevel()->SetAmount(c.from, Resource::Condition::OVERRIDE);
    log.Clear();
    Press((panel->*c.button).Get());
    EXPECT_TRUE(log.Has(c.line)) << c.line;
    // Going back stops at level 1: 5 - 10 and 1 - 1 both end there, while 5 - 1 gives 4.
    EXPECT_EQ(Level(), c.to) << c.line << " from " << c.from;
    // Expected for the jump from 1 to 1 as well, so the level is finished even when its number
    // does not change.
    EXPECT_TRUE(log.Has("FinishLevel()")) << c.line;
    EXPECT_EQ(Game::Model()->State(), GameState::FINISH) << c.line;
    // Back to a fresh start screen for the next jump.
    PressAndWaitForReload(panel->reloadButton.Get());
  }
}

TEST_F(DebugUITest, AJumpLoadsTheLevelItLeadsToThroughTheLevelEnd) {
  Boot({.keepDebugPanel = true});
  Press(panel->skip10Buton.Get());
  Morvane::Gapdrive::DialogLevelEnd* end = nullptr;
  for (int i = 0; i < 1200; ++i) {
    end = Morvane::DialogView::Instance()->GetDialog<Morvane::Gapdrive::DialogLevelEnd>();
    // The dialog can be open before its claim button is showing, so both are awaited, for up to
    // 1200 frames or 20 s.
    if (end && end->State() == DialogState::OPEN && end->ButtonClaim->GetNode()->ActiveInHierarchy()) break;
    Frames(1, DT);
  }
  ASSERT_NE(end, nullptr);
  // Claim is pressed again every 12 frames until the load shows, for at most 300 rounds. The space
  // after 11 keeps levels such as 110 from matching.
  for (int i = 0; i < 300 && !log.HasFragment("Load Level 11 "); ++i) {
    Press(end->ButtonClaim.Get());
    Frames(10, DT);
  }
  EXPECT_TRUE(log.HasFragment("Load Level 11 "));
  EXPECT_EQ(Stored().level, 11);
}

TEST_F(DebugUITest, JumpsWithoutARunningLevelChangeNothing) {
  // Boot() is not used here, as it would wait for the start screen and so for a running level.
  content::SetDeveloperTools({.keepDebugPanel = true});
  engine->LoadSceneNow("Boot");
  panel = Controller::Instance()->debugUI.Get();
  // Half a second, well inside the two-second splash.
  Frames(30, DT);  // still on the splash, loading
  ASSERT_EQ(Game::Instance(), nullptr);
  ASSERT_NE(Model()->ResLevel(), nullptr);
  const int level = Level();
  // Called directly because this is about the handler's own check for a running level, not about
  // whether the button can be reached.
  panel->OnSkip10Click(nullptr);
  EXPECT_EQ(Level(), level);
  EXPECT_TRUE(log.Has("#DebugUI# no level is running to jump from"));
  EXPECT_FALSE(log.Has("FinishLevel()"));
}

TEST_F(DebugUITest, TheConsentCommandAndTheLaunchOptionOpenTheConsentDialog) {
  Boot({.keepDebugPanel = true});
  Press(panel->consentButton.Get());
  EXPECT_NE(Morvane::DialogView::Instance()->GetDialog<Morvane::Gapdrive::DialogGDPROptIn>(), nullptr);
}

TEST_F(DebugUITest, TheConsentOptionOpensTheDialogOverTheFirstStartScreenOnce) {
  Boot({.openConsent = true});
  Frames(2, DT);
  auto* consent = Morvane::DialogView::Instance()->GetDialog<Morvane::Gapdrive::DialogGDPROptIn>();
  ASSERT_NE(consent, nullptr);
  // The consent dialog lies over the start screen and does not replace it.
  EXPECT_NE(Morvane::DialogView::Instance()->GetDialog<Morvane::Gapdrive::Tutorial>(), nullptr);
  // Closed by hand, then given ten frames to come back: an option that was not used up would open
  // it again and raise the Init count to 2.
  consent->Destroy();
  Frames(10, DT);
  EXPECT_EQ(Morvane::DialogView::Instance()->GetDialog<Morvane::Gapdrive::DialogGDPROptIn>(), nullptr);
  EXPECT_EQ(log.Count("#DialogGDPROptIn# DialogGDPROptIn.Init"), 1);
}

}  // namespace
