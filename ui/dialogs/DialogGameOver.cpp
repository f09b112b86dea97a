/*
 * Runs the screen after a crash, from its opening clip to the scene load that leaves it. Init
 * resets the state and wires the buttons, and Show starts DoShow, which plays either the countdown
 * or the plain restart variant. A button press takes the single choice, may wait for an
 * advertisement, and then starts DoHide with a callback that loads the scene. Dialogs are pooled,
 * so Destroy must undo what Init wired.
 */
#include "ui/dialogs/DialogGameOver.h"

#include <cmath>
#include <string>

#include "engine/core/Node.h"
#include "engine/core/Time.h"
#include "engine/task/Routine.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "model/ControllerModel.h"
#include "model/Resource.h"
#include "services/AdsManager.h"
#include "ui/ButtonBase.h"
#include "ui/DialogClips.h"
#include "ui/RunAccess.h"
#include "ui/dialogs/DialogServices.h"

namespace Morvane::Gapdrive {

using Morvane::Utils::ButtonBase;
using Type = MissionStartedType;

namespace {
const char* TrueFalse(bool v) { return v ? "True" : "False"; }
void SetShown(engine::Node* node, bool shown) {
  if (node) node->SetActive(shown);
}
}  // namespace

// The flag and widgets are set before DialogBase::Init, which opens the dialog. The restart button
// starts hidden in both variants, and DoShow brings it up later.
void DialogGameOver::Init(bool canContinueRun) {
  Log(std::string("DialogGameOver.Init ") + TrueFalse(canContinueRun));
  elapsed_ = 0.0f;
  shadeOpacity = 0.0f;
  canContinue = canContinueRun;
  SetShown(panelTimer.Get(), false);
  SetShown(panelRestart.Get(), false);
  if (buttonSkipLevel) buttonSkipLevel->OnClicked.Add(this, &DialogGameOver::OnSkipLevel);
  if (buttonRestart) {
    buttonRestart->OnClicked.Add(this, &DialogGameOver::OnRestartClick);
    buttonRestart->GetNode()->SetActive(false);
  }
  DialogBase::Init();
}

void DialogGameOver::Show() {
  OnShowStart();
  engine::StartRoutine(this, DoShow());
}

// Whether a video is ready is read once, here, so the variant does not change while the dialog is
// open. Without canContinue or a video, the restart panel is shown at once.
engine::Routine DialogGameOver::DoShow() {
  const bool rvReady = DialogServices::Current().RewardedVideoReady();
  Log(std::string("DialogGameOver.DoShow canContinue: ") + TrueFalse(canContinue) + " IsRvReady: " + TrueFalse(rvReady));
  if (canContinue && rvReady) {
    Log("2");
    if (imageTimer) {
      imageTimer->SetEnabled(true);
      imageTimer->SetFillAmount(1.0f);
    }
    if (textTimer) textTimer->SetText(std::to_string(static_cast<int>(std::ceil(COUNTDOWN_SECONDS))));
    SetShown(panelTimer.Get(), true);
    co_await DialogClips::PlayAndWait(animation.Get(), "GameOverTimerShow");
    OnShowEnd();
    elapsed_ = 0.0f;
    // The text rounds up, so it starts at 5 and does not reach 0: at 1.25 seconds the ring is 0.75
    // full and the text reads 4. Running out makes no choice for the player; only the timer is
    // hidden.
    while (elapsed_ < COUNTDOWN_SECONDS) {
      if (imageTimer) imageTimer->SetFillAmount(1.0f - std::clamp(elapsed_ / COUNTDOWN_SECONDS, 0.0f, 1.0f));
      if (textTimer) textTimer->SetText(std::to_string(static_cast<int>(std::ceil(COUNTDOWN_SECONDS - elapsed_))));
      // Real time: the countdown runs on a crashed run whatever the game's time scale is.
      elapsed_ += engine::Time::UnscaledDeltaTime();
      if (elapsed_ >= RESTART_AFTER_SECONDS && buttonRestart) buttonRestart->GetNode()->SetActive(true);
      co_await engine::NextFrame();
    }
    if (imageTimer) imageTimer->SetEnabled(false);
    co_await DialogClips::PlayAndWait(animation.Get(), "GameOverTimerHide");
    co_return;
  }
  Log("1");
  SetShown(panelRestart.Get(), true);
  co_await DialogClips::PlayAndWait(animation.Get(), "GameOverRestartShow");
  if (buttonRestart) buttonRestart->GetNode()->SetActive(true);
  OnShowEnd();
}

engine::Routine DialogGameOver::DoHide(std::function<void()> callback) {
  Log("DialogGameOver.DoHide");
  OnHideStart();
  co_await DialogClips::PlayAndWait(animation.Get(), "GameOverHide");
  // OnHideEnd gives the dialog back to the pool and stops this routine after this step; the
  // callback is kept here so that it still runs once.
  std::function<void()> then = std::move(callback);
  OnHideEnd();
  if (then) then();
}

// Stopping the routines freezes the countdown while the video plays. Without an ads manager the
// choice ends as an unearned reward, which restarts the level.
void DialogGameOver::OnSkipLevel(ButtonBase* /*button*/) {
  if (!TakeChoice()) return;
  RunAccess::PlayTap();
  engine::StopAllRoutines(this);
  if (AdsManager* ads = DialogServices::Current().Ads()) {
    // An answer that comes after the dialog was cleared (or reused) is not for it.
    ads->ShowRV([this, alive = StillThisLife()](bool giveReward) {
      if (alive()) OnSkipLevelRewardedWatched(giveReward);
    });
  } else {
    OnSkipLevelRewardedWatched(false);
  }
}

// Both callbacks run after the hide clip, when the dialog may already be back in the pool, so they
// capture nothing of it.
void DialogGameOver::OnSkipLevelRewardedWatched(bool giveReward) {
  if (giveReward) {
    Log("giveReward");
    engine::StartRoutine(this, DoHide([] {
      // The level is raised before the load is asked for, so the load picks the next level.
      if (ControllerModel* model = ControllerModel::Current(); model && model->ResLevel()) model->ResLevel()->AddAmount(1);
      DialogServices::Current().LoadScene(Type::SKIP_LEVEL);
    }));
  } else {
    Log("dont giveReward");
    engine::StartRoutine(this, DoHide([] { DialogServices::Current().LoadScene(Type::RESTART_LEVEL); }));
  }
}

void DialogGameOver::OnRestartClick(ButtonBase* /*button*/) {
  Log("OnRestartClick");
  if (!TakeChoice()) return;
  RunAccess::PlayTap();
  ShowFailInterstitial();
}

// Both branches lead to OnFailInterstitialWatched, so a missing advertisement does not hold up the
// restart.
void DialogGameOver::ShowFailInterstitial() {
  const bool ready = DialogServices::Current().InterstitialReady();
  Log(std::string("Game.ShowFailInterstitial ") + TrueFalse(ready));
  if (ready) {
    DialogServices::Current().Ads()->ShowInterstitial([this, alive = StillThisLife()] {
      if (alive()) OnFailInterstitialWatched();
    });
  } else {
    OnFailInterstitialWatched();
  }
}

void DialogGameOver::OnFailInterstitialWatched() {
  Log("DialogGameOver.OnFailInterstitialWatched");
  engine::StartRoutine(this, DoHide([] { DialogServices::Current().LoadScene(Type::RESTART_LEVEL); }));
}

// Routines stop first, so that DoShow cannot touch the widgets or clips after they are reset.
void DialogGameOver::Destroy() {
  engine::StopAllRoutines(this);
  DialogClips::Reset(animation.Get());
  if (buttonSkipLevel) buttonSkipLevel->OnClicked.Remove(this, &DialogGameOver::OnSkipLevel);
  if (buttonRestart) buttonRestart->OnClicked.Remove(this, &DialogGameOver::OnRestartClick);
  DialogBase::Destroy();
}

}  // namespace Morvane::Gapdrive
