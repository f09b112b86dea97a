/*
 * Plays the level-complete transition as one routine: the texts grow for 0.75 s, stay for 1 s,
 * then the callback runs and the dialog hides itself. Init starts the routine and keeps its handle
 * in `transition`, through which Hide and Destroy can stop it early, in which case a callback not
 * yet reached does not run.
 */
#include "ui/dialogs/LevelFinishDialog.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Time.h"
#include "engine/ui/Text.h"
#include "ui/DialogClips.h"

namespace Morvane::Gapdrive {

void LevelFinishDialog::Init(int level, std::function<void()> afterAnimation) {
  Log("StartTransition");
  shadeOpacity = 0.0f;
  DialogBase::Init();
  transition = engine::StartRoutine(this, LevelTransitionTimer(level, std::move(afterAnimation)));
}

void LevelFinishDialog::SetFontSize(const engine::Ref<engine::Text>& text, float curveTime) {
  if (!text) return;
  const float size = DialogClips::Evaluate(transitionCurve.get(), curveTime) * FONT_SIZE_AT_ONE;
  // A size of 0 draws nothing useful; the smallest glyph size keeps the layout stable.
  text->SetFontSize(std::max(1, static_cast<int>(std::lround(size))));
}

engine::Routine LevelFinishDialog::LevelTransitionTimer(int level, std::function<void()> afterAnimation) {
  Log("LevelTransitionTimer");
  // Init(5, ...) shows "4".
  if (levelNumberText) levelNumberText->SetText(std::to_string(level - 1));
  float t = 0.0f;
  while (t < GROW_SECONDS) {
    SetFontSize(levelText, t / GROW_SECONDS);
    SetFontSize(levelNumberText, t / GROW_SECONDS);
    // Runs a quarter of the curve behind the other two: at t = 0.375 they evaluate at 0.5 and this
    // text at 0.25.
    SetFontSize(completeText, t / GROW_SECONDS - 0.25f);
    // Real time: the finish may leave the game's time scale at 0.
    t += engine::Time::UnscaledDeltaTime();
    co_await engine::NextFrame();
  }
  co_await engine::WaitForRealSeconds(HOLD_SECONDS);
  // Cleared before the callback, so that a Hide from there or from below does not stop the routine
  // it is running in.
  transition = {};
  std::function<void()> then = std::move(afterAnimation);
  if (then) then();
  Hide();
}

void LevelFinishDialog::Hide() {
  if (transition) {
    engine::StopRoutine(transition);
    transition = {};
  }
  DialogBase::Hide();
}

void LevelFinishDialog::Destroy() {
  if (transition) engine::StopRoutine(transition);
  transition = {};
  DialogBase::Destroy();
}

}  // namespace Morvane::Gapdrive
