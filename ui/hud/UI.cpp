#include "ui/hud/UI.h"

#include <algorithm>
#include <string>

#include "app/Controller.h"
#include "app/ControllerModel.h"
#include "app/Resource.h"
#include "engine/core/Node.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/platform/Haptics.h"
#include "engine/render/Camera.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/Text.h"
#include "game/Coin.h"
#include "game/GameModel.h"
#include "ui/ButtonBase.h"
#include "ui/DialogClips.h"
#include "ui/dialogs/DialogServices.h"
#include "ui/hud/Progression.h"
#include "ui/hud/Speedometer.h"
#include "utils/Pooler.h"

namespace Morvane::Gapdrive {

using Morvane::Utils::ButtonBase;
namespace DialogClips = Morvane::DialogClips;

namespace {

void SetShown(const engine::Ref<ButtonBase>& button, bool shown) {
  if (button) button->GetNode()->SetActive(shown);
}

using DialogServices::PlayTap;

}  // namespace

void UI::OnCreate() {
  if (curtain) curtain->GetNode()->SetActive(true);
}

void UI::Init() {
  if (initialised_) Destroy();
  initialised_ = true;
  if (curtain) curtain->GetNode()->SetActive(false);

  ControllerModel* player = Controller::Model();
  subscribedModel_ = DialogServices::Model();
  subscribedGame_ = DialogServices::CurrentGame();
  if (GameModel* model = subscribedModel_.Get()) model->OnPauseChanged().Add(this, &UI::UpdateButtons);
  if (player) {
    player->NoAdsChanged.Add(this, &UI::UpdateButtons);
    player->MuteChanged.Add(this, &UI::UpdateButtons);
    player->SettingsChanged.Add(this, &UI::UpdateHandedness);
    if (Resource* coins = player->ResCoins()) coins->OnChanged.Add(this, &UI::UpdateCoins);
  }
  if (auto* nearMiss = DialogServices::NearMissEvent(subscribedGame_.Get())) nearMiss->Add(this, &UI::OnNearMiss);
  if (ButtonPause) ButtonPause->OnClicked.Add(this, &UI::OnPauseClick);
  if (ButtonAudio) ButtonAudio->OnClicked.Add(this, &UI::OnAudioClick);
  if (ButtonAds) ButtonAds->OnClicked.Add(this, &UI::OnAdsClick);
  if (ButtonRestore) ButtonRestore->OnClicked.Add(this, &UI::OnRestoreClick);

  SetShown(ButtonPause, false);
  if (progressBar) progressBar->UpdateLevel();
  UpdateButtons();
  UpdateHandedness();
  if (player && player->ResCoins()) UpdateCoins(*player->ResCoins());
}

void UI::Destroy() {
  if (curtain) engine::KillTweensOf(curtain.Get());
  initialised_ = false;
  if (GameModel* model = subscribedModel_.Get()) model->OnPauseChanged().Remove(this, &UI::UpdateButtons);
  if (ControllerModel* player = Controller::Model()) {
    player->NoAdsChanged.Remove(this, &UI::UpdateButtons);
    player->MuteChanged.Remove(this, &UI::UpdateButtons);
    player->SettingsChanged.Remove(this, &UI::UpdateHandedness);
    if (Resource* coins = player->ResCoins()) coins->OnChanged.Remove(this, &UI::UpdateCoins);
  }
  if (auto* nearMiss = DialogServices::NearMissEvent(subscribedGame_.Get())) nearMiss->Remove(this, &UI::OnNearMiss);
  if (ButtonPause) ButtonPause->OnClicked.Remove(this, &UI::OnPauseClick);
  if (ButtonAudio) ButtonAudio->OnClicked.Remove(this, &UI::OnAudioClick);
  if (ButtonAds) ButtonAds->OnClicked.Remove(this, &UI::OnAdsClick);
  if (ButtonRestore) ButtonRestore->OnClicked.Remove(this, &UI::OnRestoreClick);
  subscribedModel_.Reset();
  subscribedGame_.Reset();
  // Flights end with the HUD; their coins go back to the pool instead of staying on screen.
  engine::StopAllRoutines(this);
  for (auto& coin : flying_) {
    if (Coin* c = coin.Get(); c && !c->IsPooled()) c->Destroy();
  }
  flying_.clear();
}

void UI::UpdateSpeed(float percentage, bool bonus) {
  if (speedometer) speedometer->Set(percentage, bonus);
}

void UI::SetDistanceTravelledPercent(float percentage) {
  if (progressBar) progressBar->SetPercent(percentage);
}

void UI::UpdateCoins(Resource& /*resource*/) {
  ControllerModel* player = Controller::Model();
  if (coinCounter && player && player->ResCoins()) coinCounter->SetText(std::to_string(player->ResCoins()->amount));
  DialogClips::Play(animations.Get(), "CoinAmountChange");
}

void UI::UpdateButtons() {
  GameModel* model = DialogServices::Model();
  ControllerModel* player = Controller::Model();
  const bool paused = model && model->Paused();
  const GameState state = model ? model->State() : GameState::NONE;
  if (menu) menu->SetActive(paused);
  SetShown(ButtonPause, state == GameState::RUNNING || state == GameState::PAUSED);
  if (ButtonPause) ButtonPause->SetOverride(paused);
  const bool offerRemoval = DialogServices::OfferAdRemoval();
  SetShown(ButtonAds, offerRemoval);
  SetShown(ButtonRestore, offerRemoval);
  if (ButtonAudio) ButtonAudio->SetOverride(player && player->Muted());
}

void UI::RememberPlacements() {
  for (const auto* button : {&ButtonPause, &ButtonAudio, &ButtonAds, &ButtonRestore}) {
    if (!*button) continue;
    engine::RectTransform& rect = engine::RectTransform::Of(*(*button)->GetNode());
    rightHanded_.push_back({&rect, rect.AnchorMin(), rect.AnchorMax(), rect.Pivot(), rect.AnchoredPosition()});
  }
}

void UI::UpdateHandedness() {
  // The layout as built is the right-handed one; it is read once, before the first mirroring.
  if (rightHanded_.empty()) RememberPlacements();
  ControllerModel* player = Controller::Model();
  mirrored_ = player && player->LeftHanded();
  for (const Placement& p : rightHanded_) {
    engine::RectTransform* rect = p.rect.Get();
    if (!rect) continue;
    if (!mirrored_) {
      rect->SetAnchors(p.anchorMin, p.anchorMax);
      rect->SetPivot(p.pivot);
      rect->SetAnchoredPosition(p.position);
      continue;
    }
    rect->SetAnchors(glm::vec2(1.0f - p.anchorMax.x, p.anchorMin.y), glm::vec2(1.0f - p.anchorMin.x, p.anchorMax.y));
    rect->SetPivot(glm::vec2(1.0f - p.pivot.x, p.pivot.y));
    rect->SetAnchoredPosition(glm::vec2(-p.position.x, p.position.y));
  }
}

void UI::OnPauseClick(ButtonBase* /*button*/) {
  PlayTap();
  GameModel* model = DialogServices::Model();
  if (!model) return;
  if (model->Paused()) {
    model->Unpause();
  } else {
    model->Pause();
  }
}

void UI::OnAudioClick(ButtonBase* /*button*/) {
  PlayTap();
  if (ControllerModel* player = Controller::Model()) player->SetMute(!player->Muted());
}

void UI::OnAdsClick(ButtonBase* /*button*/) {
  PlayTap();
  if (ControllerModel* player = Controller::Model()) player->RemoveAds();
}

void UI::OnRestoreClick(ButtonBase* /*button*/) {
  PlayTap();
  if (ControllerModel* player = Controller::Model()) player->ReinstateAds();
}

void UI::OnNearMiss() {
  engine::Haptics::LightImpact();
  engine::StartRoutine(this, NearMissAnimation(DialogServices::PlayerPosition(), COIN_FLIGHT_SECONDS));
}

size_t UI::CoinsInFlight() const {
  return static_cast<size_t>(std::count_if(flying_.begin(), flying_.end(), [](const engine::Ref<Coin>& c) { return c && !c->IsPooled(); }));
}

glm::vec3 UI::CoinStartPoint(glm::vec3 playerPosition) const {
  glm::vec2 screen(engine::Screen::Width() * 0.5f, engine::Screen::Height() * 0.3f);
  if (engine::Camera* camera = DialogServices::GameCamera()) screen = glm::vec2(camera->WorldToScreenPoint(playerPosition));
  screen.y += COIN_START_LIFT;
  glm::vec3 world(screen, 0.0f);
  if (particleHolder) {
    engine::RectTransformUtility::ScreenPointToWorldPointInRectangle(*particleHolder, screen, UICamera.Get(), world);
  }
  return world;
}

engine::Routine UI::NearMissAnimation(glm::vec3 playerPosition, float duration) {
  engine::Node* parent = particleHolder ? particleHolder->GetNode() : GetNode();
  Coin* spawned = Morvane::Utils::Pooler::Spawn<Coin>(COIN_POOL_KEY, parent);
  const engine::Ref<Coin> coin(spawned);
  if (spawned) {
    std::erase_if(flying_, [](const engine::Ref<Coin>& c) { return !c || c->IsPooled(); });
    flying_.push_back(coin);
  }
  const glm::vec3 start = CoinStartPoint(playerPosition);
  glm::vec3 end = start;
  if (coinbox) {
    coinbox->GetRectTransform()->SyncChain();
    end = coinbox->GetNode()->Position();
  }
  if (coin) coin->GetNode()->SetPosition(start);
  float timer = 0.0f;
  while (timer < duration) {
    if (Coin* c = coin.Get(); c && !c->IsPooled()) c->GetNode()->SetPosition(glm::mix(start, end, timer / duration));
    timer += engine::Time::DeltaTime();
    co_await engine::NextFrame();
  }
  // The coin is paid when it lands, whatever the run's state has become meanwhile.
  if (ControllerModel* player = Controller::Model(); player && player->ResCoins()) player->ResCoins()->AddAmount(1);
  if (Coin* c = coin.Get(); c && !c->IsPooled()) c->Destroy();
}

}  // namespace Morvane::Gapdrive
