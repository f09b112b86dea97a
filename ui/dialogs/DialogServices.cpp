/*
 * Routes the dialogs' requests to the installed services, or to a fallback that does nothing
 * except pass on the ads singleton.
 */
#include "ui/dialogs/DialogServices.h"

#include "services/AdsManager.h"

namespace Morvane::Gapdrive {

namespace {

/// Outside the application (tests of single dialogs): requests reach nothing.
class NoServices final : public DialogServices {
 public:
  AdsManager* Ads() override { return AdsManager::Instance(); }
  void LoadScene(MissionStartedType) override {}
  GameState HoldWorld() override { return GameState::MENU; }
  void ReleaseWorld(GameState) override {}
  void StartPlaying() override {}
  void GenerateLevel() override {}
  void OpenStartScreen() override {}
  void ShowHudCoins(int) override {}
};

NoServices noServices;
// Borrowed, not owned: the installer must uninstall its services before destroying them, or
// Current returns a dangling reference.
DialogServices* installed = nullptr;

}  // namespace

// False also without an ads facade, so callers need no null check.
bool DialogServices::RewardedVideoReady() {
  AdsManager* ads = Ads();
  return ads && ads->IsRewardedVideoReady();
}

bool DialogServices::InterstitialReady() {
  AdsManager* ads = Ads();
  return ads && ads->IsInterstitialReady();
}

DialogServices& DialogServices::Current() { return installed ? *installed : noServices; }

void DialogServices::Install(DialogServices* services) { installed = services; }

// Compares first, so a late call from replaced services leaves their successor installed.
void DialogServices::Uninstall(const DialogServices* services) {
  if (installed == services) installed = nullptr;
}

}  // namespace Morvane::Gapdrive
