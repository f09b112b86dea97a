/*
 * Adds its own log lines in front of the AdsManager behaviour and then delegates to it, so
 * callbacks are still stored and run by the base class.
 */
#include "services/MediationAdsManager.h"

#include "engine/core/Log.h"

namespace Morvane::Gapdrive {

void MediationAdsManager::Init() {
  engine::Log::Info("MediationAdsManager.Init", this);
  AdsManager::Init();
}

void MediationAdsManager::ShowInterstitial(std::function<void()> callback) {
  // The callback is tested here, before the next line moves it away.
  engine::Log::Info(std::string("MediationAdsManager.ShowInterstitial callback: ") + (callback ? "set" : "none"), this);
  AdsManager::ShowInterstitial(std::move(callback));
}

void MediationAdsManager::ShowBanner() {
  engine::Log::Info("MediationAdsManager.ShowBanner", this);
  AdsManager::ShowBanner();
}

void MediationAdsManager::HideBanner() {
  engine::Log::Info("MediationAdsManager.HideBanner", this);
  AdsManager::HideBanner();
}

}  // namespace Morvane::Gapdrive
