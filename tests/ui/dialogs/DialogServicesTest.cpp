/*
 * Checks how dialogs reach the application through one replaceable services object. Current()
 * gives the installed services, or a fallback that answers harmlessly when there are none. The
 * tests install a recording implementation, send requests through Current() and look at what
 * arrived.
 */
#include "ui/dialogs/DialogServices.h"

#include <gtest/gtest.h>

#include "services/MediationAdsManager.h"
#include "tests/support/EngineFixture.h"

using Morvane::Gapdrive::AdsManager;
using Morvane::Gapdrive::DialogServices;
using Morvane::Gapdrive::GameState;
using Morvane::Gapdrive::MediationAdsManager;
using Morvane::Gapdrive::MissionStartedType;

namespace {

/// Services that write down what the dialogs ask of them.
class RecordingServices final : public DialogServices {
 public:
  AdsManager* Ads() override { return ads; }
  void LoadScene(MissionStartedType type) override { loads.push_back(type); }
  // Differs from the MENU that the fallback returns, so a test can tell which of the two answered.
  GameState HoldWorld() override { return GameState::RUNNING; }
  void ReleaseWorld(GameState) override {}
  void StartPlaying() override {}
  void GenerateLevel() override {}
  void OpenStartScreen() override {}
  void ShowHudCoins(int) override {}

  // Null until a test assigns it, which stands for an application without advertising.
  AdsManager* ads = nullptr;
  std::vector<MissionStartedType> loads;
};

class DialogServicesTest : public testing_support::EngineFixture {
 protected:
  // Tests install services that live on their own stack, so the global pointer must be cleared
  // here or it would dangle into the next test, even when an assertion ends one early.
  ~DialogServicesTest() override { DialogServices::Install(nullptr); }
};

// Dialogs shown with no application above them (a dialog on its own, the gallery) ask for
// nothing that reaches the world, and still see the advertising facade if there is one.
TEST_F(DialogServicesTest, WithoutServicesRequestsReachNothingButTheAdvertisingFacade) {
  DialogServices& none = DialogServices::Current();
  EXPECT_EQ(none.Ads(), nullptr);
  EXPECT_FALSE(none.RewardedVideoReady());
  EXPECT_EQ(none.HoldWorld(), GameState::MENU);
  none.LoadScene(MissionStartedType::NEW_LEVEL);
  none.ReleaseWorld(GameState::MENU);
  none.StartPlaying();
  // Nothing is installed at this point, so the fallback has to find the component by itself.
  auto* ads = MakeRoot()->AddChild("Ads")->AddComponent<MediationAdsManager>();
  EXPECT_EQ(DialogServices::Current().Ads(), ads);
}

TEST_F(DialogServicesTest, TheInstalledServicesAnswerUntilTheyAreUninstalled) {
  RecordingServices flow;
  RecordingServices other;
  DialogServices::Install(&flow);
  DialogServices::Current().LoadScene(MissionStartedType::SKIP_LEVEL);
  EXPECT_EQ(DialogServices::Current().HoldWorld(), GameState::RUNNING);
  // Uninstalling compares identity: other was never installed, so flow stays current.
  DialogServices::Uninstall(&other);
  EXPECT_EQ(&DialogServices::Current(), &flow) << "only the installed services uninstall themselves";
  DialogServices::Uninstall(&flow);
  EXPECT_NE(&DialogServices::Current(), &flow);
  DialogServices::Current().LoadScene(MissionStartedType::RESTART_LEVEL);
  // The RESTART_LEVEL request came after the uninstall, so flow holds only the first one.
  EXPECT_EQ(flow.loads, std::vector<MissionStartedType>{MissionStartedType::SKIP_LEVEL});
}

TEST_F(DialogServicesTest, AdvertisementReadinessIsAskedOfTheServicesFacade) {
  RecordingServices flow;
  DialogServices::Install(&flow);
  EXPECT_FALSE(DialogServices::Current().RewardedVideoReady()) << "no facade";
  EXPECT_FALSE(DialogServices::Current().InterstitialReady());
  flow.ads = MakeRoot()->AddChild("Ads")->AddComponent<MediationAdsManager>();
  // Compared with the facade's own answer rather than a fixed value, so the test holds whichever
  // state the facade reports.
  EXPECT_EQ(DialogServices::Current().RewardedVideoReady(), flow.ads->IsRewardedVideoReady());
  EXPECT_EQ(DialogServices::Current().InterstitialReady(), flow.ads->IsInterstitialReady());
}

}  // namespace
