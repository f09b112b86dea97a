#pragma once

#include "services/AdsManager.h"

namespace Morvane::Gapdrive {

/// The advertising facade of this build: no advertisement is ever ready, and the show requests
/// complete at once (a rewarded video is granted, an interstitial counts as watched).
class MediationAdsManager : public AdsManager {
 public:
  /// Not used; kept for a real mediation back end.
  int InterstitialsRetryAttempt = 0;
  int RewardedVideosRetryAttempt = 0;

  /// Logs "MediationAdsManager.Init", then the base Init.
  void Init() override;
  bool IsInterstitialReady() override { return false; }
  bool IsRewardedVideoReady() override { return false; }
  /// Logs "MediationAdsManager.ShowInterstitial callback: <set|none>", then the base.
  void ShowInterstitial(std::function<void()> callback) override;
  /// Logs "MediationAdsManager.ShowBanner", then the base.
  void ShowBanner() override;
  /// Logs "MediationAdsManager.HideBanner", then the base.
  void HideBanner() override;
};

}  // namespace Morvane::Gapdrive
