/*
 * Drives a MediationAdsManager living in a running engine and watches it through its callbacks,
 * the stored preferences and the captured log. Requests complete inside the call that makes them,
 * so the tests check results right after each call and step no frames. Log lines also show the
 * order in which the derived and the base class do their part.
 */
#include "services/MediationAdsManager.h"

#include <gtest/gtest.h>

#include "engine/core/Preferences.h"
#include "tests/support/EngineFixture.h"

using Morvane::Gapdrive::AdsManager;
using Morvane::Gapdrive::MediationAdsManager;

namespace {

class AdsManagerTest : public testing_support::EngineFixture {
 protected:
  // The component goes on a child of the root, which lets the first test see its node end up in
  // the persistent scene.
  AdsManagerTest() { ads = MakeRoot()->AddChild("Ads")->AddComponent<MediationAdsManager>(); }
  MediationAdsManager* ads = nullptr;
};

TEST_F(AdsManagerTest, BecomesTheKeptAliveInstanceAndInitialises) {
  EXPECT_EQ(AdsManager::Instance(), ads);
  EXPECT_EQ(ads->GetNode()->GetScene(), &engine->PersistentScene());
  const auto texts = log.Texts();
  // Gives the index of the first matching line, or the list's size if there is none. The two
  // comparisons below therefore prove that both lines exist as well as their order.
  auto at = [&](const std::string& line) { return std::find(texts.begin(), texts.end(), line) - texts.begin(); };
  EXPECT_LT(at("MediationAdsManager.Init"), at("AdsManager.Init"));
  EXPECT_LT(at("AdsManager.Init"), static_cast<long>(texts.size()));
}

TEST_F(AdsManagerTest, SecondInstanceReportsAndRemovesItself) {
  auto* second = engine->CreateNode("More Ads")->AddComponent<MediationAdsManager>();
  EXPECT_TRUE(log.Has("AdsManager: Trying to create multiple singleton instances."));
  // The newcomer is the one destroyed; the first instance keeps its place.
  EXPECT_TRUE(second->IsDestroyed());
  EXPECT_EQ(AdsManager::Instance(), ads);
}

TEST_F(AdsManagerTest, NothingIsEverReady) {
  EXPECT_FALSE(ads->IsRewardedVideoReady());
  EXPECT_FALSE(ads->IsInterstitialReady());
}

TEST_F(AdsManagerTest, RewardedVideoGrantsTheRewardBeforeReturning) {
  std::vector<bool> calls;
  ads->ShowRV([&](bool reward) { calls.push_back(reward); });
  EXPECT_EQ(calls, std::vector<bool>{true});
  EXPECT_TRUE(log.Has("OnRewardedVideoWatched giveReward: True"));
  // The stored callback must be empty once the reward is given, or a later report would grant it
  // again.
  EXPECT_FALSE(ads->OnGiveRewardCallback);
  // Called exactly once: a later report finds no callback.
  ads->OnRewardedVideoWatched(false);
  EXPECT_EQ(calls.size(), 1u);
  EXPECT_TRUE(log.Has("OnRewardedVideoWatched giveReward: False"));
}

TEST_F(AdsManagerTest, ARequestMadeFromTheCallbackIsServedToo) {
  int outer = 0, inner = 0;
  ads->ShowRV([&](bool) {
    // The second request arrives while the first callback is still running; one call each shows
    // that it is neither lost nor makes the first run again.
    ++outer;
    ads->ShowRV([&](bool) { ++inner; });
  });
  EXPECT_EQ(outer, 1);
  EXPECT_EQ(inner, 1);
}

TEST_F(AdsManagerTest, InterstitialCompletesOnceInsideTheCall) {
  int calls = 0;
  ads->ShowInterstitial([&] { ++calls; });
  EXPECT_EQ(calls, 1);
  EXPECT_TRUE(log.Has("MediationAdsManager.ShowInterstitial callback: set"));
  EXPECT_TRUE(log.Has("AdsManager.ShowInterstitial"));
  // A repeated completion report must not reach the callback a second time.
  ads->OnInterstitialWatched();
  EXPECT_EQ(calls, 1);
  ads->ShowInterstitial(nullptr);  // no callback: nothing to call
}

TEST_F(AdsManagerTest, ConsentIsStoredInverted) {
  ads->SetGDPRConsent(true);
  // Consent given is stored as 0 and consent refused as 1. The default of -1 tells a missing key
  // apart from a stored 0.
  EXPECT_EQ(engine::Preferences::GetInt("AdsGDPRAllow", -1), 0);
  ads->SetGDPRConsent(false);
  EXPECT_EQ(engine::Preferences::GetInt("AdsGDPRAllow", -1), 1);
  engine::Preferences::Reload();
  EXPECT_EQ(engine::Preferences::GetInt("AdsGDPRAllow", -1), 1);  // stored for good
  EXPECT_TRUE(log.Has("AdsManager.SetGDPRConsent"));
}

TEST_F(AdsManagerTest, BannersOnlyLog) {
  ads->ShowBanner();
  ads->HideBanner();
  for (const char* line : {"MediationAdsManager.ShowBanner", "AdsManager.ShowBanner", "MediationAdsManager.HideBanner",
                           "AdsManager.HideBanner"}) {
    EXPECT_TRUE(log.Has(line)) << line;
  }
}

}  // namespace
