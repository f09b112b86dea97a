#pragma once
// A booted game for interface tests: the real boot scene's dialog layer and player model with a
// scriptable advertising manager, and level scenes holding a game state model, the game's audio
// with counting sources, a gameplay controller that builds and steps nothing, and the real HUD.
// Presses are injected as touches at the on-screen centre of what is pressed.
//
// The level scene's Game is built in ProbeLevel.h's source, apart from the tests, so that the
// gameplay headers (with their clip-animation types) and the image headers never meet.

#include <functional>
#include <memory>
#include <string>

#include <glm/glm.hpp>

#include "app/Controller.h"
#include "content/ui/DialogLayer.h"
#include "content/ui/Hud.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Input.h"
#include "engine/core/Node.h"
#include "engine/core/Screen.h"
#include "engine/ui/RectTransform.h"
#include "game/Audio.h"
#include "game/GameModel.h"
#include "model/ControllerModel.h"
#include "model/Resource.h"
#include "services/AdsManager.h"
#include "services/AnalyticsManager.h"
#include "tests/content/ui/ProbeLevel.h"
#include "tests/support/EngineFixture.h"
#include "ui/DialogView.h"
#include "ui/RunAccess.h"
#include "ui/hud/UI.h"

namespace ui_testing {

/// An advertising manager whose readiness and answers the test decides. With `answerAtOnce`
/// off, a request waits until the test calls FinishRewarded / FinishInterstitial.
class FakeAds : public Morvane::Gapdrive::AdsManager {
 public:
  bool rewardedReady = false;
  bool interstitialReady = false;
  bool answerAtOnce = true;
  bool grant = true;
  int rewardedRequests = 0;
  int interstitialRequests = 0;

  bool IsInterstitialReady() override { return interstitialReady; }
  bool IsRewardedVideoReady() override { return rewardedReady; }
  void ShowRV(std::function<void(bool)> callback) override {
    ++rewardedRequests;
    if (answerAtOnce) {
      callback(grant);
    } else {
      pendingRewarded = std::move(callback);
    }
  }
  void ShowInterstitial(std::function<void()> callback) override {
    ++interstitialRequests;
    if (answerAtOnce) {
      callback();
    } else {
      pendingInterstitial = std::move(callback);
    }
  }
  void FinishRewarded(bool earned) {
    auto callback = std::move(pendingRewarded);
    pendingRewarded = nullptr;
    if (callback) callback(earned);
  }
  void FinishInterstitial() {
    auto callback = std::move(pendingInterstitial);
    pendingInterstitial = nullptr;
    if (callback) callback();
  }

  std::function<void(bool)> pendingRewarded;
  std::function<void()> pendingInterstitial;
};

class GameUiFixture : public testing_support::EngineFixture {
 protected:
  static constexpr float DT = 1.0f / 60.0f;

  GameUiFixture() {
    engine->GetDevice().width = 1080;
    engine->GetDevice().height = 1920;
    engine->GetDevice().reachability = engine::NetworkReachability::VIA_LOCAL_AREA_NETWORK;
    engine->RegisterScene("Boot", [this](engine::Scene& scene) { BuildBoot(scene); });
    for (const char* city : {"City1", "City2", "City3", "City4"}) {
      engine->RegisterScene(city, [this](engine::Scene& scene) { BuildLevel(scene); });
    }
  }

  /// Boots and waits until the first level scene is up.
  void Boot() {
    engine->LoadSceneNow("Boot");
    for (int i = 0; i < 600 && !Morvane::Gapdrive::RunAccess::CurrentGame(); ++i) Frames(1, 0.01f);
    ASSERT_NE(Morvane::Gapdrive::RunAccess::CurrentGame(), nullptr) << "no level scene after boot";
    Frames(2);
  }

  void BuildBoot(engine::Scene& scene) {
    using namespace Morvane::Gapdrive;
    engine::Node* app = scene.CreateNode("App");
    auto* model = app->AddComponent<ControllerModel>();
    auto* analytics = app->AddComponent<AnalyticsManager>();
    Morvane::DialogView* dialogs = content::BuildDialogView(*app);
    auto* controller = app->AddChild("Controller")->AddComponent<Controller>();
    ads = app->AddChild("Ads")->AddComponent<FakeAds>();
    controller->model = model;
    controller->analytics = analytics;
    controller->ads = ads;
    controller->dialogView = dialogs;
  }

  void BuildLevel(engine::Scene& scene) {
    levelAudio = BuildProbeLevel(scene, tapClip, coinClip);
    ui = content::BuildHud(scene);
    AttachProbeLevel(ui);
  }

  Morvane::Gapdrive::GameModel* Model() const { return Morvane::Gapdrive::RunAccess::Model(); }
  Morvane::Gapdrive::ControllerModel* Player() const { return Morvane::Gapdrive::Controller::Model(); }
  Morvane::DialogView* Dialogs() const { return Morvane::DialogView::Instance(); }
  Resource& Coins() const { return *Player()->ResCoins(); }
  Resource& Level() const { return *Player()->ResLevel(); }
  /// Scene loads asked for since boot (every "Load Level" line, whatever its level).
  int LoadLines() const {
    int n = 0;
    for (const auto& line : log.Lines()) n += line.text.rfind("Load Level ", 0) == 0 ? 1 : 0;
    return n;
  }
  /// One-shots played by the game's audio.
  int Sounds() const { return AudioSource()->OneShotCount(); }
  engine::AudioSource* AudioSource() const { return levelAudio->source.Get(); }

  /// Centre of `node`'s rectangle in screen pixels.
  static glm::vec2 ScreenCenter(engine::Node* node) {
    engine::RectTransform& rect = engine::RectTransform::Of(*node);
    rect.SyncChain();
    const auto corners = rect.GetWorldCorners();
    return glm::vec2((corners[0] + corners[2]) * 0.5f);
  }
  void TapAt(glm::vec2 at) {
    engine::Input::PointerDown(0, at);
    Frames(1);
    engine::Input::PointerUp(0, at);
    Frames(1);
  }
  void Tap(engine::Node* node) { TapAt(ScreenCenter(node)); }
  /// Steps `seconds` of frames.
  void Seconds(float seconds) { Frames(static_cast<int>(seconds / DT + 0.5f), DT); }

  std::shared_ptr<engine::AudioClip> tapClip = std::make_shared<engine::AudioClip>("tap", std::vector<int16_t>(100, 0), 1000);
  std::shared_ptr<engine::AudioClip> coinClip = std::make_shared<engine::AudioClip>("coin", std::vector<int16_t>(100, 0), 1000);
  FakeAds* ads = nullptr;
  Morvane::Gapdrive::UI* ui = nullptr;
  Morvane::Gapdrive::Audio* levelAudio = nullptr;
};

}  // namespace ui_testing
