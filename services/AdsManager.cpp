/*
 * Keeps one ads component alive and completes ad requests at once, without showing anything
 * itself. A Show call stores its callback and then invokes the matching watched method, which
 * takes the callback out and runs it before the Show call returns. Subclasses can override these
 * virtual steps.
 */
#include "services/AdsManager.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Preferences.h"

namespace Morvane::Gapdrive {

engine::Ref<AdsManager> AdsManager::instance_;

void AdsManager::OnCreate() {
  engine::Log::Info("AdsManager created: " + TypeName(), this);
  // A duplicate leaves before KeepAlive and Init, so the first instance stays registered and set
  // up.
  if (instance_) {
    engine::Log::Error("AdsManager: Trying to create multiple singleton instances.", this);
    engine::Destroy(this);
    return;
  }
  instance_ = this;
  engine::Engine::Instance().KeepAlive(GetNode());
  Init();
}

void AdsManager::OnDestroy() {
  // The comparison keeps a duplicate's destruction from clearing the reference to the real
  // instance.
  if (instance_ == this) instance_.Reset();
}

void AdsManager::Init() { engine::Log::Info("AdsManager.Init", this); }

void AdsManager::Destroy() { engine::Log::Info("AdsManager.Destroy", this); }

void AdsManager::SetGDPRConsent(bool allow) {
  engine::Log::Info("AdsManager.SetGDPRConsent", this);
  // The stored flag is inverted: 0 records a grant, 1 a refusal.
  engine::Preferences::SetInt(GDPRAllowSaveString, allow ? 0 : 1);
  engine::Preferences::Save();
}

void AdsManager::ShowRV(std::function<void(bool giveReward)> callback) {
  // Must be stored before the next call, which reads the member rather than taking a parameter.
  OnGiveRewardCallback = std::move(callback);
  OnRewardedVideoWatched(true);
}

void AdsManager::OnRewardedVideoWatched(bool giveReward) {
  engine::Log::Info(std::string("OnRewardedVideoWatched giveReward: ") + (giveReward ? "True" : "False"), this);
  // Taken out before the call, so a request made by the callback itself is kept.
  auto callback = std::move(OnGiveRewardCallback);
  // A moved-from std::function has an unspecified state, so it is emptied explicitly.
  OnGiveRewardCallback = nullptr;
  if (callback) callback(giveReward);
}

void AdsManager::ShowBanner() { engine::Log::Info("AdsManager.ShowBanner", this); }

void AdsManager::HideBanner() { engine::Log::Info("AdsManager.HideBanner", this); }

void AdsManager::ShowInterstitial(std::function<void()> callback) {
  engine::Log::Info("AdsManager.ShowInterstitial", this);
  OnInterstitialWatchedCallback = std::move(callback);
  OnInterstitialWatched();
}

void AdsManager::OnInterstitialWatched() {
  // Moved out and cleared before the call, so an interstitial requested inside the callback is not
  // wiped afterwards.
  auto callback = std::move(OnInterstitialWatchedCallback);
  OnInterstitialWatchedCallback = nullptr;
  if (callback) callback();
}

}  // namespace Morvane::Gapdrive
