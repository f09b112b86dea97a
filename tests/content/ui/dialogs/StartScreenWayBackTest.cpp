// The way back from the shop and the settings to the start screen, against a run the player
// starts (and maybe pauses) while the dialog still scales out: the dialog's end must leave the
// game model where the player took it.

#include <gtest/gtest.h>

#include <string>

#include "game/GameModel.h"
#include "tests/content/ui/GameUiFixture.h"
#include "ui/ButtonBase.h"
#include "ui/dialogs/DialogServices.h"
#include "ui/dialogs/DialogSettings.h"
#include "ui/dialogs/DialogShop.h"
#include "ui/dialogs/Tutorial.h"

namespace {

using Morvane::DialogBase;
using Morvane::DialogState;
using Morvane::Gapdrive::DialogSettings;
using Morvane::Gapdrive::DialogShop;
using Morvane::Gapdrive::GameState;
using Morvane::Gapdrive::Tutorial;

struct WayBackCase {
  const char* name;
  bool shop;             // else the settings
  bool pauseAfterStart;  // the player also presses pause before the dialog is gone
  GameState expected;
};

class StartScreenWayBackTest : public ui_testing::GameUiFixture, public testing::WithParamInterface<WayBackCase> {
 protected:
  void SetUp() override { Boot(); }
  // Opens the dialog and returns its way back.
  engine::Node* OpenDialog(bool shop) {
    Dialogs()->Clear(true);
    if (shop) {
      auto* dialog = Dialogs()->AddDialog<DialogShop>([](DialogShop* d) { d->Init(); });
      return dialog ? dialog->ButtonExit->GetNode() : nullptr;
    }
    auto* dialog = Dialogs()->AddDialog<DialogSettings>([](DialogSettings* d) { d->Init(); });
    return dialog ? dialog->ButtonClose->GetNode() : nullptr;
  }
};

TEST_P(StartScreenWayBackTest, TheDialogsEndLeavesARunStartedMeanwhileAsThePlayerLeftIt) {
  const WayBackCase& c = GetParam();
  engine::Node* wayBack = OpenDialog(c.shop);
  ASSERT_NE(wayBack, nullptr);
  Seconds(0.6f);
  ASSERT_EQ(Model()->State(), GameState::PAUSED);
  Tap(wayBack);
  ASSERT_NE(Dialogs()->GetDialog<Tutorial>(), nullptr);
  DialogBase* closing = c.shop ? static_cast<DialogBase*>(Dialogs()->GetDialog<DialogShop>())
                               : static_cast<DialogBase*>(Dialogs()->GetDialog<DialogSettings>());
  ASSERT_NE(closing, nullptr);
  ASSERT_EQ(closing->State(), DialogState::CLOSING);
  Morvane::Gapdrive::DialogServices::Current().StartPlaying();
  if (c.pauseAfterStart) Model()->Pause();
  Seconds(0.5f);
  EXPECT_TRUE(closing->IsPooled());
  EXPECT_EQ(Model()->State(), c.expected);
  EXPECT_EQ(Model()->Paused(), c.pauseAfterStart);
}

INSTANTIATE_TEST_SUITE_P(Dialogs, StartScreenWayBackTest,
                         testing::Values(WayBackCase{"ShopStart", true, false, GameState::RUNNING},
                                         WayBackCase{"ShopStartAndPause", true, true, GameState::PAUSED},
                                         WayBackCase{"SettingsStart", false, false, GameState::RUNNING},
                                         WayBackCase{"SettingsStartAndPause", false, true, GameState::PAUSED}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
