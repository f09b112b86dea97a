#pragma once

#include <functional>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace Morvane::Gapdrive {

/// The advertising facade the dialogs use: readiness, rewarded videos and interstitials. One
/// instance per process, kept alive across scene loads; a second instance removes itself.
///
/// Contract: ShowRV calls its callback exactly once with whether the reward was earned;
/// ShowInterstitial calls its callback exactly once when the interstitial is over; a new request
/// replaces a pending callback of the same kind. In this build both complete inside the call.
class AdsManager : public engine::Component {
 public:
  /// Preference key of the consent flag.
  static constexpr std::string_view GDPRAllowSaveString = "AdsGDPRAllow";

  /// The single instance, or null.
  static AdsManager* Instance() { return instance_.Get(); }

  /// Pending rewarded-video callback, may be empty.
  std::function<void(bool giveReward)> OnGiveRewardCallback;
  /// Pending interstitial callback, may be empty.
  std::function<void()> OnInterstitialWatchedCallback;

  /// Becomes the instance (kept alive, then Init), or with an instance already present logs
  /// "AdsManager: Trying to create multiple singleton instances." and removes itself.
  void OnCreate() override;
  void OnDestroy() override;

  /// Logs "AdsManager.Init".
  virtual void Init();
  /// Logs "AdsManager.Destroy".
  virtual void Destroy();
  virtual bool IsInterstitialReady() = 0;
  virtual bool IsRewardedVideoReady() = 0;
  /// Logs "AdsManager.SetGDPRConsent" and stores 0 under "AdsGDPRAllow" when `allow`, 1 when
  /// not.
  virtual void SetGDPRConsent(bool allow);
  /// Stores `callback`, then reports the video as watched with the reward earned.
  virtual void ShowRV(std::function<void(bool giveReward)> callback);
  /// Logs "OnRewardedVideoWatched giveReward: True|False", then calls and clears the pending
  /// callback, if any.
  virtual void OnRewardedVideoWatched(bool giveReward);
  /// Logs "AdsManager.ShowBanner".
  virtual void ShowBanner();
  /// Logs "AdsManager.HideBanner".
  virtual void HideBanner();
  /// Logs "AdsManager.ShowInterstitial", stores `callback`, then reports the interstitial as
  /// watched.
  virtual void ShowInterstitial(std::function<void()> callback);
  /// Calls and clears the pending interstitial callback, if any.
  virtual void OnInterstitialWatched();

 private:
  static engine::Ref<AdsManager> instance_;
};

}  // namespace Morvane::Gapdrive
