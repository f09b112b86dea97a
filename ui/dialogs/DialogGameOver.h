#pragma once
// Shown after a crash: skip the level by a rewarded video, or restart it (after an interstitial
// when one is ready). With `canContinue` and a rewarded video ready it first runs a five-second
// countdown. It animates with its own clips and leaves through a scene load.

#include <functional>

#include "engine/core/Object.h"
#include "engine/task/Routine.h"
#include "ui/DialogBase.h"

namespace engine {
class Animation;
class Image;
class Node;
class Text;
}  // namespace engine

namespace Morvane::Utils {
class ButtonBase;
}

namespace Morvane::Gapdrive {

class DialogGameOver : public Morvane::DialogBase {
 public:
  /// Seconds of the countdown, and after how many of them the restart button shows.
  static constexpr float COUNTDOWN_SECONDS = 5.0f;
  static constexpr float RESTART_AFTER_SECONDS = 1.0f;

  // --- set in the template ---------------------------------------------------------------------
  /// Holds "GameOverTimerShow", "GameOverRestartShow", "GameOverTimerHide", "GameOverHide".
  engine::Ref<engine::Animation> animation;
  engine::Ref<Morvane::Utils::ButtonBase> buttonRestart;
  engine::Ref<engine::Node> panelTimer;
  /// Countdown ring, fill from 1 down to 0.
  engine::Ref<engine::Image> imageTimer;
  /// Whole seconds left.
  engine::Ref<engine::Text> textTimer;
  engine::Ref<Morvane::Utils::ButtonBase> buttonSkipLevel;
  engine::Ref<engine::Node> panelRestart;
  /// Chooses the countdown variant (with a rewarded video ready).
  bool canContinue = false;

  using Morvane::DialogBase::Init;
  /// Stores the flag, hides both panels and the restart button, wires the buttons and opens
  /// through the manager.
  void Init(bool canContinue);
  /// OnShowStart, then the show routine.
  void Show() override;
  /// Stops the routines, rewinds the clips, unwires the buttons, then the base Destroy.
  void Destroy() override;
  /// Not taken (false): restarting or skipping is the only way on from a crash, and
  /// hiding the dialog would leave a run that can go nowhere.
  bool OnBackPress() override { return false; }

  /// Skip: tap sound, countdown frozen, rewarded video; earned: level + 1 and SKIP_LEVEL,
  /// otherwise RESTART_LEVEL. Only the first choice of the dialog's life counts.
  void OnSkipLevel(Morvane::Utils::ButtonBase* button);
  void OnSkipLevelRewardedWatched(bool giveReward);
  /// Restart: tap sound, interstitial when ready, then RESTART_LEVEL. Only the first choice of
  /// the dialog's life counts.
  void OnRestartClick(Morvane::Utils::ButtonBase* button);
  void ShowFailInterstitial();
  void OnFailInterstitialWatched();

  /// Seconds the countdown has run (frozen by a skip).
  float Elapsed() const { return elapsed_; }

 private:
  engine::Routine DoShow();
  engine::Routine DoHide(std::function<void()> callback);
  float elapsed_ = 0.0f;
};

}  // namespace Morvane::Gapdrive
