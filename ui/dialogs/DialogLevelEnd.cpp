/*
 * Counts up a finished level's reward, pays it into the coin resource and loads the next level.
 * Init builds the sequence, and DoShow plays it after the opening clip. Claim pays at once and
 * flies coins to the counter from OnUpdate; the ad button waits for the video, multiplies the
 * reward if earned, and pays after a second count. _reward is the number shown, reward the whole
 * amount due and paid the part already added, which lets several paths call PayReward without
 * paying twice.
 */
#include "ui/dialogs/DialogLevelEnd.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/core/Node.h"
#include "engine/core/Time.h"
#include "engine/render/Graphics.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/VideoPlayer.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UITweens.h"
#include "game/Coin.h"
#include "model/ControllerModel.h"
#include "model/Resource.h"
#include "services/AdsManager.h"
#include "ui/ButtonBase.h"
#include "ui/CanvasExtensions.h"
#include "ui/DialogClips.h"
#include "ui/RunAccess.h"
#include "ui/dialogs/DialogServices.h"
#include "ui/hud/UI.h"
#include "utils/Pooler.h"

namespace Morvane::Gapdrive {

using Morvane::Utils::ButtonBase;
using Morvane::Utils::CanvasExtensions;

namespace {
// Dialog animations run on real time: the run behind the dialog is paused.
constexpr engine::TweenTime UI_TIME = engine::TweenTime::UNSCALED;

void SetGroup(engine::CanvasGroup* group, float alpha, bool interactable) {
  if (!group) return;
  group->SetAlpha(alpha);
  group->SetInteractable(interactable);
}
}  // namespace

// The payout is finishReward plus rewardTime: with 30 and 12 the text starts at 30 and the
// sequence counts to 42. DialogBase::Init opens the dialog, so it comes after everything else is
// ready.
void DialogLevelEnd::Init(int finishReward, int rewardTime, int rewardFactor, int speedBonus) {
  Log("DialogLevelEnd.Init");
  speedBonusReward = speedBonus;
  shadeOpacity = 0.0f;
  factor = rewardFactor;
  _reward = 0;
  reward = finishReward + rewardTime;
  paid = 0;
  if (textRewardFactor) textRewardFactor->SetText(std::to_string(factor) + "x");
  if (shade) {
    CanvasExtensions::SetAlpha(shade.Get(), 0.0f);
    shade->GetNode()->SetActive(false);
  }
  const bool rvReady = DialogServices::Current().RewardedVideoReady();
  Log(std::string("DialogLevelEnd.IsRewardedVideoReady ") + (rvReady ? "True" : "False"));
  if (ButtonAd) ButtonAd->GetNode()->SetActive(rvReady);
  ControllerModel* model = ControllerModel::Current();
  if (model && model->ResCoins()) {
    model->ResCoins()->OnChanged.Add(this, &DialogLevelEnd::OnCoinsChanged);
    // Called by hand once, so the counter shows the present amount without waiting for a change.
    OnCoinsChanged(*model->ResCoins());
  }
  if (ButtonClaim && ButtonClaim->Text()) ButtonClaim->Text()->SetText(rvReady ? "Miss Out" : "Claim");
  if (ButtonClaim) ButtonClaim->OnClicked.Add(this, &DialogLevelEnd::OnClaimClick);
  if (ButtonAd) ButtonAd->OnClicked.Add(this, &DialogLevelEnd::OnAdClick);
  ClearVideoTarget();
  SetGroup(ButtonClaimHolder.Get(), 0.0f, false);
  SetGroup(ButtonAdHolder.Get(), 0.0f, false);
  if (rewardHolder) rewardHolder->GetNode()->localScale = glm::vec3(1.0f);
  lastTime = engine::Time::UnscaledTime();
  SetReward(finishReward);
  // SetReward ignores values not above _reward, so with a finishReward of 0 it would leave the old
  // text standing.
  if (textReward) textReward->SetText(std::to_string(_reward));
  if (timeHolder) timeHolder->SetAnchoredPosition(glm::vec2(0.0f, -timeHolder->Size().y));
  if (videoImage) CanvasExtensions::SetAlpha(videoImage.Get(), 0.0f);
  BuildSequence(finishReward + rewardTime, rvReady);
  DialogBase::Init();
}

// Steps play in the order they are appended, and one whose widget is absent is left out. The old
// sequence is killed first, so two never drive the same widgets.
void DialogLevelEnd::BuildSequence(int target, bool offerVideo) {
  if (seq) seq.Kill();
  seq = engine::NewSequence();
  seq.SetUpdate(UI_TIME);
  seq.AppendInterval(FIRST_PAUSE_SECONDS);
  // The speed-bonus ribbon comes up only to count a bonus that was earned.
  engine::RectTransform* strip = speedBonusReward > 0 ? timeHolder.Get() : nullptr;
  if (strip) seq.Append(engine::TweenAnchoredPosition(strip, glm::vec2(0.0f), SLIDE_SECONDS));
  // The 1e-3 keeps a value just under a whole number from being floored one short: 41.9995 shows
  // 42, while 41.5 still shows 41.
  seq.Append(engine::TweenTo([this] { return static_cast<float>(_reward); },
                             [this](float v) { SetReward(static_cast<int>(std::floor(v + 1e-3f))); },
                             static_cast<float>(target), COUNT_SECONDS)
                 .SetTarget(this));
  if (textReward) seq.Append(engine::PunchScale(textReward->GetNode(), glm::vec3(0.2f), PUNCH_SECONDS, 10, 1.0f));
  if (strip) seq.Append(engine::TweenAnchoredPosition(strip, glm::vec2(0.0f, -strip->Size().y), SLIDE_SECONDS));
  seq.AppendCallback([] {
    // The run behind the reward screen stops; the pause flag stays as it is.
    DialogServices::Current().HoldWorld();
  });
  if (offerVideo && shade) {
    engine::Image* backdrop = shade.Get();
    seq.AppendCallback([backdrop] { backdrop->GetNode()->SetActive(true); });
    seq.Append(engine::TweenAlpha(backdrop, 1.0f, FADE_SECONDS));
  }
  engine::CanvasGroup* claimHolder = ButtonClaimHolder.Get();
  engine::CanvasGroup* adHolder = ButtonAdHolder.Get();
  if (claimHolder) seq.AppendCallback([claimHolder] { claimHolder->SetInteractable(true); });
  if (adHolder) seq.AppendCallback([adHolder] { adHolder->SetInteractable(true); });
  if (adHolder) seq.Append(engine::TweenAlpha(adHolder, 1.0f, FADE_SECONDS));
  if (claimHolder) seq.Append(engine::TweenAlpha(claimHolder, 1.0f, FADE_SECONDS));
  // The captured holders live on this dialog's node, as long as the sequence does.
  seq.SetTarget(this);
}

// Wipes the target to transparent, so a picture left in it is not seen before the new video draws.
// The active target is shared state, so the former one is put back.
void DialogLevelEnd::ClearVideoTarget() {
  if (!videoPlayer || !videoPlayer->targetTexture) return;
  engine::RenderTexture* previous = engine::RenderTexture::Active();
  engine::RenderTexture::SetActive(videoPlayer->targetTexture.get());
  engine::Graphics::ClearActive(true, true, engine::Color(0.0f, 0.0f, 0.0f, 0.0f));
  engine::RenderTexture::SetActive(previous);
}

// Raises the shown number and never lowers it. The coin sound is spaced by TICK_SECONDS, however
// fast a tween makes the number climb.
void DialogLevelEnd::SetReward(int value) {
  if (value <= _reward) return;
  _reward = value;
  if (textReward) textReward->SetText(std::to_string(_reward));
  const double now = engine::Time::UnscaledTime();
  if (now > lastTime + TICK_SECONDS) {
    RunAccess::PlayCoin();
    lastTime = now;
  }
}

void DialogLevelEnd::OnCoinsChanged(Resource& /*coins*/) {
  ControllerModel* model = ControllerModel::Current();
  if (textCoins && model && model->ResCoins()) textCoins->SetText(std::to_string(model->ResCoins()->amount));
}

void DialogLevelEnd::Show() {
  OnShowStart();
  engine::StartRoutine(this, DoShow());
}

engine::Routine DialogLevelEnd::DoShow() {
  co_await DialogClips::PlayAndWait(animation.Get(), "LevelEndShow");
  OnShowEnd();
  if (videoImage) engine::TweenAlpha(videoImage.Get(), 1.0f, VIDEO_FADE_SECONDS).SetUpdate(UI_TIME);
  if (videoPlayer) videoPlayer->Play();
  ShowVideoFrame();
  ControllerModel* model = ControllerModel::Current();
  if (audioSource && !(model && model->Muted())) audioSource->Play();
  if (seq) seq.Play();
}

// Routines are stopped before DoHide starts: this ends a DoShow still waiting on its clip, and the
// other order would end the hide as well.
void DialogLevelEnd::Hide() {
  if (audioSource) audioSource->Stop();
  engine::StopAllRoutines(this);
  OnHideStart();
  engine::StartRoutine(this, DoHide());
}

engine::Routine DialogLevelEnd::DoHide() {
  co_await DialogClips::PlayAndWait(animation.Get(), "LevelEndHide");
  OnHideEnd();
}

// After PayReward the amount already holds the reward, so the counter is set back by it: 150 coins
// after a reward of 50 count up again from 100. With nothing to pay, the flight is skipped.
void DialogLevelEnd::OnClaimClick(ButtonBase* /*button*/) {
  if (!TakeChoice()) return;
  RunAccess::PlayTap();
  ControllerModel* model = ControllerModel::Current();
  Resource* coins = model ? model->ResCoins() : nullptr;
  if (reward <= 0 || !coins) {
    ShowFinishInterstitial(speedBonusReward);
    return;
  }
  // Paid at once, so nothing is lost whatever happens during the flight; the counter shows the
  // whole reward arrive, even a part paid when the game was sent away.
  PayReward();
  StartClaimFlight(coins->amount - reward, reward);
  StepClaimFlight(0.0f);
}

// The last coin leaves after flying - 1 staggers and then needs a full flight, so three coins take
// two staggers plus CLAIM_COIN_SECONDS.
float DialogLevelEnd::ClaimFlightSeconds(int paid) {
  const int flying = std::clamp(paid, 1, CLAIM_COINS);
  return CLAIM_COIN_STAGGER * static_cast<float>(flying - 1) + CLAIM_COIN_SECONDS;
}

// Ends any earlier flight before reusing its state. Without a counter the end point falls back to
// the start, so the coins stay in place but still run their time.
void DialogLevelEnd::StartClaimFlight(int shownFrom, int paid) {
  EndClaimFlight();
  ClaimFlight& f = claimFlight;
  auto pointOf = [](engine::Text* text, glm::vec3 fallback) {
    if (!text) return fallback;
    if (engine::RectTransform* rect = text->GetRectTransform()) rect->SyncChain();
    return text->GetNode()->Position();
  };
  f.active = true;
  f.time = 0.0f;
  f.shownFrom = shownFrom;
  f.paid = paid;
  f.flying = std::clamp(paid, 1, CLAIM_COINS);
  f.landed = 0;
  f.start = pointOf(textReward.Get(), glm::vec3(0.0f));
  f.end = pointOf(textCoins.Get(), f.start);
  // Into the counter's left end, where its coin is, so the amount stays readable as it counts.
  if (engine::RectTransform* rect = textCoins ? textCoins->GetRectTransform() : nullptr) {
    const auto corners = rect->GetWorldCorners();
    f.end = glm::vec3(corners[0].x, (corners[0].y + corners[1].y) * 0.5f, f.end.z);
  }
  if (textCoins) textCoins->SetText(std::to_string(shownFrom));
  // The HUD's counter behind the card counts along, rather than showing the total at once.
  DialogServices::Current().ShowHudCoins(shownFrom);
}

// Places the coins for f.time, then adds dt; true means the last one has landed. Coins leave in
// index order, so the loop starts at the first not landed and stops at the first not yet due. A
// coin whose whole flight falls within one long frame is not spawned but still counts as landed.
bool DialogLevelEnd::StepClaimFlight(float dt) {
  ClaimFlight& f = claimFlight;
  // On the dialog itself, over the card and its coin counter, so a coin is seen to land.
  engine::Node* holder = GetNode();
  for (int i = f.landed; i < f.flying; ++i) {
    const float t = (f.time - CLAIM_COIN_STAGGER * static_cast<float>(i)) / CLAIM_COIN_SECONDS;
    if (t < 0.0f) break;
    if (!f.coins[i] && t < 1.0f && holder) {
      f.coins[i] = Morvane::Utils::Pooler::Spawn<Coin>(UI::COIN_POOL_KEY, holder);
      if (Coin* spawned = f.coins[i].Get()) spawned->GetNode()->SetAsLastSibling();
    }
    Coin* coin = f.coins[i].Get();
    if (t >= 1.0f) {
      if (coin && !coin->IsPooled()) coin->Destroy();
      f.coins[i].Reset();
      f.landed = i + 1;
      // Multiplying before dividing makes the last coin land on the exact total: from 100, with 7
      // paid over 3 coins, it shows 102, 104 and 107.
      const int shown = f.shownFrom + f.paid * f.landed / f.flying;
      if (textCoins) textCoins->SetText(std::to_string(shown));
      DialogServices::Current().ShowHudCoins(shown);
      RunAccess::PlayCoin();
      continue;
    }
    // Out in an arc over the card rather than straight across it.
    const float ease = 1.0f - (1.0f - t) * (1.0f - t);
    // At t = 0.5 a coin is 75% of the way and lifted by 15% of the distance; at both ends the lift
    // is zero.
    glm::vec3 at = glm::mix(f.start, f.end, ease);
    at.y += std::sin(t * 3.14159265f) * 0.15f * glm::length(f.end - f.start);
    if (coin && !coin->IsPooled()) coin->GetNode()->SetPosition(at);
  }
  f.time += dt;
  return f.landed >= f.flying;
}

void DialogLevelEnd::EndClaimFlight() {
  for (auto& coin : claimFlight.coins) {
    if (Coin* c = coin.Get(); c && !c->IsPooled()) c->Destroy();
    coin.Reset();
  }
  claimFlight.active = false;
}

void DialogLevelEnd::ShowFinishInterstitial(int speedBonus) {
  if (DialogServices::Current().InterstitialReady()) {
    DialogServices::Current().Ads()->ShowInterstitial([this, speedBonus, alive = StillThisLife()] {
      if (alive()) OnFinishInterstitialWatched(speedBonus);
    });
  } else {
    OnFinishInterstitialWatched(speedBonus);
  }
}

void DialogLevelEnd::OnFinishInterstitialWatched(int /*speedBonusReward*/) {
  Hide();
  DialogServices::Current().LoadScene(MissionStartedType::NEW_LEVEL);
}

void DialogLevelEnd::OnAdClick(ButtonBase* /*button*/) {
  if (!TakeChoice()) return;
  RunAccess::PlayTap();
  // The sequence may still be fading the buttons and backdrop in. It and their own tweens are
  // killed, or they would fight the fade-outs over the same alpha.
  if (seq) seq.Kill();
  seq = {};
  if (ButtonAd) ButtonAd->GetNode()->SetActive(false);
  if (ButtonClaimHolder) {
    ButtonClaimHolder->SetInteractable(false);
    engine::KillTweensOf(ButtonClaimHolder.Get());
    engine::TweenAlpha(ButtonClaimHolder.Get(), 0.0f, FADE_SECONDS).SetUpdate(UI_TIME);
  }
  if (shade) {
    engine::Image* backdrop = shade.Get();
    engine::KillTweensOf(backdrop);
    engine::TweenAlpha(backdrop, 0.0f, FADE_SECONDS).SetUpdate(UI_TIME).OnComplete([backdrop] {
      backdrop->GetNode()->SetActive(false);
    });
  }
  if (AdsManager* ads = DialogServices::Current().Ads()) {
    ads->ShowRV([this, alive = StillThisLife()](bool giveReward) {
      if (alive()) OnAdWatched(giveReward);
    });
  } else {
    OnAdWatched(false);
  }
}

// The count and payment follow whether or not the video was earned: reward 40 with factor 3 counts
// on to 120, otherwise to 40. The tween targets this, so Destroy can kill it before its callback
// runs.
void DialogLevelEnd::OnAdWatched(bool giveReward) {
  if (giveReward) reward *= factor;
  engine::TweenTo([this] { return static_cast<float>(_reward); },
                  [this](float v) { SetReward(static_cast<int>(std::floor(v + 1e-3f))); }, static_cast<float>(reward),
                  COUNT_SECONDS)
      .SetTarget(this)
      .SetUpdate(UI_TIME)
      .OnComplete([this] { PayAndLeave(); });
}

// Adds only what is still owed and returns the change in coins. If 40 was paid on a pause and the
// video then raised reward to 120, the next call adds 80. Without a coin resource paid stays
// unchanged, so a later call can still pay.
int DialogLevelEnd::PayReward() {
  const int owed = reward - paid;
  if (owed <= 0) return 0;
  ControllerModel* model = ControllerModel::Current();
  Resource* coins = model ? model->ResCoins() : nullptr;
  if (!coins) return 0;
  const int before = coins->amount;
  coins->AddAmount(owed);
  paid = reward;
  LogPayment(before, coins->amount);
  return coins->amount - before;
}

// Pays and saves as the app goes to the background, since it may not come back. PayReward stands
// last in the condition, so it does not run on a return or for a closed dialog.
void DialogLevelEnd::OnApplicationPause(bool sentAway) {
  if (!sentAway || State() == Morvane::DialogState::CLOSED || PayReward() == 0) return;
  if (ControllerModel* model = ControllerModel::Current()) model->Save();
}

void DialogLevelEnd::LogPayment(int before, int after) {
  Log("DialogLevelEnd.Paid " + std::to_string(after - before) + ": coins " + std::to_string(before) + " -> " + std::to_string(after));
}

void DialogLevelEnd::PayAndLeave() {
  PayReward();
  Hide();
  DialogServices::Current().LoadScene(MissionStartedType::NEW_LEVEL);
}

// The flight is stepped before the imageTime check, so a dialog without that image still finishes
// it and moves on.
void DialogLevelEnd::OnUpdate() {
  if (claimFlight.active && StepClaimFlight(engine::Time::UnscaledDeltaTime())) {
    EndClaimFlight();
    ShowFinishInterstitial(speedBonusReward);
  }
  if (!imageTime) return;
  engine::Rect uv = imageTime->UvRect();
  uv.x -= STRIP_SCROLL_SPEED * engine::Time::UnscaledDeltaTime();
  // Kept near 0 so the offset never loses precision on a long stay.
  uv.x -= std::floor(uv.x);
  imageTime->SetUvRect(uv);
}

void DialogLevelEnd::OnLateUpdate() { ShowVideoFrame(); }

void DialogLevelEnd::ShowVideoFrame() {
  engine::VideoPlayer* player = videoPlayer.Get();
  engine::RawImage* image = videoImage.Get();
  if (!player || !image || !player->FramesTexture()) return;
  if (image->GetTexture() != player->FramesTexture()) image->SetTexture(player->FramesTexture());
  const engine::Rect uv = player->FrameUvRect();
  const engine::Rect& shown = image->UvRect();
  if (uv.x != shown.x || uv.y != shown.y || uv.width != shown.width || uv.height != shown.height) image->SetUvRect(uv);
}

// Coins are given back while the dialog still holds them. Killing the tweens of this also stops a
// count begun by OnAdWatched, and removing the handlers keeps the next Init from adding them
// twice.
void DialogLevelEnd::Destroy() {
  EndClaimFlight();
  if (videoImage) engine::KillTweensOf(videoImage.Get());
  _reward = 0;
  if (seq) seq.Kill();
  seq = {};
  engine::KillTweensOf(this);
  engine::StopAllRoutines(this);
  if (audioSource) audioSource->Stop();
  if (videoPlayer) videoPlayer->Stop();
  if (ControllerModel* model = ControllerModel::Current(); model && model->ResCoins()) {
    model->ResCoins()->OnChanged.Remove(this, &DialogLevelEnd::OnCoinsChanged);
  }
  if (ButtonClaim) ButtonClaim->OnClicked.Remove(this, &DialogLevelEnd::OnClaimClick);
  if (ButtonAd) ButtonAd->OnClicked.Remove(this, &DialogLevelEnd::OnAdClick);
  DialogBase::Destroy();
}

}  // namespace Morvane::Gapdrive
