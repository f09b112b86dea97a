/*
 * Connects a level's run to its on-screen display. Init subscribes to the game's and the player's
 * events and shows their current values once by hand; from then on the handlers refresh counter,
 * buttons and layout, and Destroy undoes the subscriptions. Near misses start coin flights, which
 * OnUpdate steps frame by frame and which pay the player on landing. OnUpdate also works off the
 * list of texts to lay out ahead of use, a few a frame or all at once when the run starts. Button
 * placements are recorded before the first mirroring, and every later placement is computed from
 * that record.
 */
#include "ui/hud/UI.h"

#include <algorithm>
#include <limits>
#include <string>
#include <vector>

#include "engine/core/Node.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/platform/Haptics.h"
#include "engine/render/Camera.h"
#include "engine/render/GraphicsContext.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/Text.h"
#include "game/Coin.h"
#include "game/GameModel.h"
#include "model/ControllerModel.h"
#include "model/Resource.h"
#include "ui/ButtonBase.h"
#include "ui/DialogClips.h"
#include "ui/DialogView.h"
#include "ui/RunAccess.h"
#include "ui/hud/NearMissPopup.h"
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

using RunAccess::PlayTap;

}  // namespace

namespace {
// Flights at once with room to spare: a coin flies half a second, near misses and pick-ups come
// a few frames apart at the most.
constexpr size_t FLIGHTS_RESERVED = 32;

// Digits of the largest amount of coins the counter can show.
constexpr int COIN_DIGITS = std::numeric_limits<decltype(Resource::amount)>::digits10 + 1;

// The scale the canvas of `node` draws its texts at (1 off a canvas, as engine::Text takes it).
float TextScale(const engine::Node& node) {
  // The scale is taken from the root canvas, so a node under a nested canvas gets the same value
  // as the rest of the display.
  const engine::Canvas* canvas = node.GetComponentInParent<engine::Canvas>();
  return canvas ? canvas->RootCanvas()->ScaleFactor() : 1.0f;
}
}  // namespace

void UI::OnCreate() {
  if (curtain) curtain->GetNode()->SetActive(true);
  flights_.reserve(FLIGHTS_RESERVED);
  if (particleHolder) {
    engine::Node* holder = particleHolder->GetNode();
    // The room is on top of the children already there: a holder with 4 children reserves 36.
    holder->ReserveChildren(holder->ChildCount() + FLIGHTS_RESERVED);
  }
}

void UI::Init() {
  // A second Init without a Destroy between would add every handler twice, and one near miss would
  // then launch two coins.
  if (initialised_) Destroy();
  initialised_ = true;
  if (curtain) curtain->GetNode()->SetActive(false);

  ControllerModel* player = ControllerModel::Current();
  // Model and game are remembered so that Destroy removes the handlers from the same two objects,
  // even if RunAccess returns others by then.
  subscribedModel_ = RunAccess::Model();
  subscribedGame_ = RunAccess::CurrentGame();
  if (GameModel* model = subscribedModel_.Get()) model->OnPauseChanged().Add(this, &UI::UpdateButtons);
  if (player) {
    player->NoAdsChanged.Add(this, &UI::UpdateButtons);
    player->MuteChanged.Add(this, &UI::UpdateButtons);
    player->SettingsChanged.Add(this, &UI::UpdateHandedness);
    if (Resource* coins = player->ResCoins()) coins->OnChanged.Add(this, &UI::UpdateCoins);
  }
  if (auto* nearMiss = RunAccess::NearMissEvent(subscribedGame_.Get())) nearMiss->Add(this, &UI::OnNearMiss);
  if (auto* close = RunAccess::TrafficNearMissEvent(subscribedGame_.Get())) close->Add(this, &UI::OnTrafficNearMiss);
  if (ButtonPause) ButtonPause->OnClicked.Add(this, &UI::OnPauseClick);
  if (DialogView* dialogs = DialogView::Instance()) dialogs->OnBackUnclaimed.Add(this, &UI::OnBackKey);
  if (ButtonAudio) ButtonAudio->OnClicked.Add(this, &UI::OnAudioClick);
  if (ButtonAds) ButtonAds->OnClicked.Add(this, &UI::OnAdsClick);
  if (ButtonRestore) ButtonRestore->OnClicked.Add(this, &UI::OnRestoreClick);

  SetShown(ButtonPause, false);
  if (progressBar) progressBar->UpdateLevel();
  // Events report only later changes, so the handlers are called directly here for the starting
  // state.
  UpdateButtons();
  UpdateHandedness();
  if (player && player->ResCoins()) UpdateCoins(*player->ResCoins());
  // A negative setting is resolved once and stored, so a later Init keeps the choice; a value of 0
  // or more set before Init is left alone.
  if (textsWarmedPerFrame < 0) textsWarmedPerFrame = engine::GraphicsContext::DriverInAnotherProcess() ? TEXTS_WARMED_PER_FRAME : 0;
  if (textsWarmedPerFrame == 0) {
    WarmTexts();
  } else {
    ListTextsToWarm();
  }
}

void UI::WarmTexts() {
  ListTextsToWarm();
  while (WarmNextText()) {
  }
}

void UI::ListTextsToWarm() {
  // The scale is recorded when the list is made, not when it is finished. Otherwise OnUpdate would
  // see a difference while the list is still being worked off and warm everything in one go.
  warmedScale_ = TextScale(*GetNode());
  std::vector<engine::Text*> texts;
  GetNode()->GetComponentsInChildren<engine::Text>(texts, true);
  textsToWarm_.assign(texts.begin(), texts.end());
  nextTextToWarm_ = 0;
  coinDigitsToWarm_ = coinCounter ? COIN_DIGITS : 0;
}

bool UI::WarmNextText() {
  while (nextTextToWarm_ < textsToWarm_.size()) {
    // A text destroyed since it was listed is passed over within the same call, so it uses up none
    // of the frame's share.
    if (engine::Text* text = textsToWarm_[nextTextToWarm_++].Get()) {
      text->Warm();
      return true;
    }
  }
  // The count runs down while the length runs up: with COIN_DIGITS at 10, the first call lowers it
  // to 9 and warms "0", and the last lowers it to 0 and warms ten zeros.
  if (coinDigitsToWarm_ > 0 && coinCounter) {
    // Shortest first, as WarmNumbers goes.
    coinCounter->WarmFor(std::string(static_cast<size_t>(COIN_DIGITS - --coinDigitsToWarm_), '0'));
    return true;
  }
  // This also zeroes the digit count when the counter has gone before its lengths were done, so
  // that TextsLeftToWarm drops to 0.
  ForgetTextsToWarm();
  return false;
}

void UI::ForgetTextsToWarm() {
  textsToWarm_.clear();
  // The index has to go back together with the list: TextsLeftToWarm subtracts it from the size in
  // unsigned arithmetic.
  nextTextToWarm_ = 0;
  coinDigitsToWarm_ = 0;
}

size_t UI::TextsLeftToWarm() const {
  return textsToWarm_.size() - nextTextToWarm_ + static_cast<size_t>(coinDigitsToWarm_);
}

void UI::Destroy() {
  if (curtain) engine::KillTweensOf(curtain.Get());
  initialised_ = false;
  ForgetTextsToWarm();
  if (GameModel* model = subscribedModel_.Get()) model->OnPauseChanged().Remove(this, &UI::UpdateButtons);
  if (ControllerModel* player = ControllerModel::Current()) {
    player->NoAdsChanged.Remove(this, &UI::UpdateButtons);
    player->MuteChanged.Remove(this, &UI::UpdateButtons);
    player->SettingsChanged.Remove(this, &UI::UpdateHandedness);
    if (Resource* coins = player->ResCoins()) coins->OnChanged.Remove(this, &UI::UpdateCoins);
  }
  if (auto* nearMiss = RunAccess::NearMissEvent(subscribedGame_.Get())) nearMiss->Remove(this, &UI::OnNearMiss);
  if (auto* close = RunAccess::TrafficNearMissEvent(subscribedGame_.Get())) close->Remove(this, &UI::OnTrafficNearMiss);
  if (NearMissPopup* popup = nearMissPopup.Get()) popup->Clear();
  if (ButtonPause) ButtonPause->OnClicked.Remove(this, &UI::OnPauseClick);
  if (DialogView* dialogs = DialogView::Instance()) dialogs->OnBackUnclaimed.Remove(this, &UI::OnBackKey);
  if (ButtonAudio) ButtonAudio->OnClicked.Remove(this, &UI::OnAudioClick);
  if (ButtonAds) ButtonAds->OnClicked.Remove(this, &UI::OnAdsClick);
  if (ButtonRestore) ButtonRestore->OnClicked.Remove(this, &UI::OnRestoreClick);
  // Reset only now, as the removals above reach the model and the game through these references.
  subscribedModel_.Reset();
  subscribedGame_.Reset();
  // Flights end with the HUD; their coins go back to the pool instead of staying on screen.
  for (Flight& flight : flights_) {
    // A coin cut off here is not paid, since payment happens only in StepFlight. One already back
    // in the pool is not given back again.
    if (Coin* c = flight.coin.Get(); c && !c->IsPooled()) c->Destroy();
  }
  // Clearing keeps the vector's capacity, so the room made in OnCreate serves the next Init too.
  flights_.clear();
}

void UI::UpdateSpeed(float percentage, bool bonus) {
  if (speedometer) speedometer->Set(percentage, bonus);
}

void UI::EndSpeedBonus() {
  if (speedometer) speedometer->EndBonus();
}

void UI::SetDistanceTravelledPercent(float percentage) {
  if (progressBar) progressBar->SetPercent(percentage);
}

void UI::UpdateCoins(Resource& /*resource*/) {
  ControllerModel* player = ControllerModel::Current();
  // The amount is read from the current player, not from the argument, which lets Init and the
  // change event share this handler.
  if (coinCounter && player && player->ResCoins()) coinCounter->SetText(std::to_string(player->ResCoins()->amount));
  DialogClips::Play(animations.Get(), "CoinAmountChange");
}

void UI::ShowCoinAmount(int amount) {
  if (coinCounter) coinCounter->SetText(std::to_string(amount));
}

void UI::UpdateButtons() {
  GameModel* model = RunAccess::Model();
  ControllerModel* player = ControllerModel::Current();
  // Without a model the state counts as NONE and not paused, which hides both the menu and the
  // pause button.
  const bool paused = model && model->Paused();
  const GameState state = model ? model->State() : GameState::NONE;
  if (menu) menu->SetActive(paused);
  // A dialog over the start screen (the shop, the settings) also holds the world in PAUSED; the
  // run has not started then, so a sound switched there must not bring the pause button up.
  SetShown(ButtonPause, state == GameState::RUNNING || (state == GameState::PAUSED && paused));
  if (ButtonPause) ButtonPause->SetOverride(paused);
  const bool offerRemoval = RunAccess::OfferAdRemoval();
  SetShown(ButtonAds, offerRemoval);
  SetShown(ButtonRestore, offerRemoval);
  if (ButtonAudio) ButtonAudio->SetOverride(player && player->Muted());
  PlaceAudioButton();
}

void UI::PlaceAudioButton() {
  // The pause menu's row is the sound button and the two advertising buttons; alone, the sound
  // button moves to the middle of the row instead of standing off to one side.
  if (!ButtonAudio) return;
  // Init reaches this through UpdateButtons before UpdateHandedness has run, so the placements
  // must be recorded here if they are not yet.
  if (rightHanded_.empty()) RememberPlacements();
  engine::RectTransform& rect = engine::RectTransform::Of(*ButtonAudio->GetNode());
  for (const Placement& p : rightHanded_) {
    if (p.rect.Get() != &rect) continue;
    // For a stored x of -120 the button goes to -120, to 120 when mirrored, and to 0 when no ad
    // removal is offered. The height stays as recorded.
    const float x = RunAccess::OfferAdRemoval() ? (mirrored_ ? -p.position.x : p.position.x) : 0.0f;
    rect.SetAnchoredPosition(glm::vec2(x, p.position.y));
  }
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
  ControllerModel* player = ControllerModel::Current();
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
    // Flipping reverses the order of the two anchors, so minimum and maximum also trade places:
    // 0.8 to 1.0 becomes 0.0 to 0.2. Flipping each in place would leave the minimum above the
    // maximum.
    rect->SetAnchors(glm::vec2(1.0f - p.anchorMax.x, p.anchorMin.y), glm::vec2(1.0f - p.anchorMin.x, p.anchorMax.y));
    // With the pivot flipped as well, negating x keeps the same distance from the opposite edge:
    // pivot 1 at x -20 becomes pivot 0 at x 20.
    rect->SetPivot(glm::vec2(1.0f - p.pivot.x, p.pivot.y));
    rect->SetAnchoredPosition(glm::vec2(-p.position.x, p.position.y));
  }
  // The loop has just put the sound button back in its place in the row, so centring it has to
  // come last.
  PlaceAudioButton();
}

void UI::OnPauseClick(ButtonBase* /*button*/) {
  PlayTap();
  GameModel* model = RunAccess::Model();
  if (!model) return;
  // Only the model is changed here; menu and buttons follow through OnPauseChanged, to which
  // UpdateButtons is subscribed.
  if (model->Paused()) {
    model->Unpause();
  } else {
    model->Pause();
  }
}

void UI::OnBackKey() {
  GameModel* model = RunAccess::Model();
  if (!model) return;
  if (model->Paused()) {
    // The key can arrive while the pause button is hidden, so the state is checked here, which
    // OnPauseClick does not do.
    model->Unpause();
  } else if (model->State() == GameState::RUNNING) {
    model->Pause();
  }
}

void UI::OnAudioClick(ButtonBase* /*button*/) {
  PlayTap();
  if (ControllerModel* player = ControllerModel::Current()) player->SetMute(!player->Muted());
}

void UI::OnAdsClick(ButtonBase* /*button*/) {
  PlayTap();
  if (ControllerModel* player = ControllerModel::Current()) player->RemoveAds();
}

void UI::OnRestoreClick(ButtonBase* /*button*/) {
  PlayTap();
  if (ControllerModel* player = ControllerModel::Current()) player->ReinstateAds();
}

void UI::OnNearMiss() {
  engine::Haptics::LightImpact();
  LaunchCoin(RunAccess::PlayerPosition(), COIN_FLIGHT_SECONDS);
}

size_t UI::CoinsInFlight() const {
  // A flight without a live coin is left out of this count, though StepFlight still runs it to its
  // end and pays for it.
  return static_cast<size_t>(std::count_if(flights_.begin(), flights_.end(), [](const Flight& f) { return f.coin && !f.coin->IsPooled(); }));
}

void UI::OnTrafficNearMiss() {
  NearMissPopup* popup = nearMissPopup.Get();
  if (!popup) return;
  // On a screen of 1000 by 2000 pixels the label is shifted 70 up and 100 to the left.
  const float lift = POPUP_LIFT * static_cast<float>(engine::Screen::Height());
  const glm::vec3 nose = RunAccess::PlayerPosition() + glm::vec3(0.0f, 0.0f, POPUP_NOSE);
  const float aside = -POPUP_ASIDE * static_cast<float>(engine::Screen::Width());
  popup->Show(HudPointByCar(nose, glm::vec2(aside, lift), true));
}

glm::vec3 UI::CoinStartPoint(glm::vec3 playerPosition) const {
  return HudPointByCar(playerPosition, glm::vec2(0.0f, COIN_START_LIFT), false);
}

glm::vec3 UI::HudPointByCar(glm::vec3 playerPosition, glm::vec2 screenOffset, bool keepOnScreen) const {
  // Without a game camera the point falls back to the middle of the width, at three tenths of the
  // height.
  glm::vec2 screen(engine::Screen::Width() * 0.5f, engine::Screen::Height() * 0.3f);
  if (engine::Camera* camera = RunAccess::GameCamera()) screen = glm::vec2(camera->WorldToScreenPoint(playerPosition));
  screen += screenOffset;
  if (keepOnScreen) {
    const float width = static_cast<float>(engine::Screen::Width());
    // Clamping follows the offset, so the sideways shift cannot push the label out: at a width of
    // 1000, x stays between 220 and 780. The height is not limited.
    screen.x = std::clamp(screen.x, width * POPUP_MARGIN, width * (1.0f - POPUP_MARGIN));
  }
  // Without a particle holder the screen point itself, at depth 0, is the result.
  glm::vec3 world(screen, 0.0f);
  if (particleHolder) {
    engine::RectTransformUtility::ScreenPointToWorldPointInRectangle(*particleHolder, screen, UICamera.Get(), world);
  }
  return world;
}

void UI::LaunchCoin(glm::vec3 playerPosition, float duration) {
  engine::Node* parent = particleHolder ? particleHolder->GetNode() : GetNode();
  Flight flight;
  flight.coin = Morvane::Utils::Pooler::Spawn<Coin>(COIN_POOL_KEY, parent);
  flight.start = CoinStartPoint(playerPosition);
  // Without a coin box the coin rests at its start for the whole flight and is still paid.
  flight.end = flight.start;
  if (coinbox) {
    coinbox->GetRectTransform()->SyncChain();
    flight.end = coinbox->GetNode()->Position();
  }
  flight.duration = duration;
  flight.launchFrame = engine::Time::FrameCount();
  if (Coin* c = flight.coin.Get()) c->GetNode()->SetPosition(flight.start);
  // A flight of no time lands at once; otherwise its first frame is the launch frame itself.
  if (StepFlight(flight)) return;
  flights_.push_back(flight);
}

bool UI::StepFlight(Flight& flight) {
  // The position is set before the timer advances, so the first step draws the coin at its start.
  // At 0.125 s a frame, a flight of 0.5 s shows 0, 1/4, 1/2 and 3/4 of the way, and the fifth call
  // pays. A duration of 0 skips this branch, and with it the division.
  if (flight.timer < flight.duration) {
    if (Coin* c = flight.coin.Get(); c && !c->IsPooled()) c->GetNode()->SetPosition(glm::mix(flight.start, flight.end, flight.timer / flight.duration));
    flight.timer += engine::Time::DeltaTime();
    return false;
  }
  // The coin is paid when it lands, whatever the run's state has become meanwhile.
  if (ControllerModel* player = ControllerModel::Current(); player && player->ResCoins()) player->ResCoins()->AddAmount(1);
  if (Coin* c = flight.coin.Get(); c && !c->IsPooled()) c->Destroy();
  return true;
}

void UI::OnUpdate() {
  // A changed scale makes the earlier layouts useless, so the list is rebuilt and finished at
  // once, including whatever was still pending from Init.
  if (initialised_ && TextScale(*GetNode()) != warmedScale_) WarmTexts();
  if (TextsLeftToWarm() > 0) {
    // A frame of a run is no place for it: what is left then is done in one go, as the run starts.
    const GameModel* model = subscribedModel_.Get();
    const bool driving = model && model->State() == GameState::RUNNING;
    // The limit is tested before WarmNextText, so no text beyond the share is warmed. With 2 a
    // frame, 20 entries take ten frames unless the run starts sooner.
    for (int i = 0; (driving || i < textsWarmedPerFrame) && WarmNextText(); ++i) {
    }
  }
  const uint64_t frame = engine::Time::FrameCount();
  // Paying a coin may raise events that launch another; indices stay valid as nothing is
  // removed until the pass is over.
  for (size_t i = 0; i < flights_.size(); ++i) {
    // LaunchCoin has already taken this flight's first step; another in the same frame would
    // advance its timer twice.
    if (flights_[i].launchFrame == frame) continue;
    // A negative duration marks a landed flight. The mark is unambiguous because LaunchCoin lands
    // a flight of zero or negative duration at once and never stores it.
    if (StepFlight(flights_[i])) flights_[i].duration = -1.0f;
  }
  std::erase_if(flights_, [](const Flight& f) { return f.duration < 0.0f; });
}

}  // namespace Morvane::Gapdrive
