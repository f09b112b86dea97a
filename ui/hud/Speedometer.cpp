/*
 * Turns a speed fraction into a bar fill and a hand position, and fades and pulses a bonus label.
 * Set drives it all: calls repeating the same bonus flag advance the pulse, while a changed flag
 * restarts its clock and starts a fade that carries the label's shadow along.
 */
#include "ui/hud/Speedometer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Node.h"
#include "engine/core/Time.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UITweens.h"
#include "ui/CanvasExtensions.h"

namespace Morvane::Gapdrive {

void Speedometer::OnCreate() {
  _bonus = false;
  if (!speedBonus) return;
  shadowAlpha_ = speedBonus->effectColor.a;
  Morvane::Utils::CanvasExtensions::SetAlpha(speedBonus.Get(), 0.0f);
  FollowLabelAlpha();
}

void Speedometer::EndBonus() {
  if (!_bonus) return;
  Set(progressBar ? progressBar->FillAmount() : 0.0f, false);
}

float Speedometer::BonusPulse(float seconds) {
  // A quick swell and a slower settle, like a beat, rather than an even sway.
  const float phase = seconds * BONUS_PULSES_PER_SECOND - std::floor(seconds * BONUS_PULSES_PER_SECOND);
  // Peaks at phase 0.25; squaring softens the start, so phase 0.125 gives only a quarter of the
  // swell.
  const float beat = phase < 0.25f ? phase / 0.25f : 1.0f - (phase - 0.25f) / 0.75f;
  return 1.0f + BONUS_PULSE_SCALE * beat * beat;
}

void Speedometer::FollowLabelAlpha() {
  if (speedBonus) speedBonus->effectColor.a = shadowAlpha_ * speedBonus->GetColor().a;
}

void Speedometer::Set(float percentage, bool bonus) {
  if (progressBar) progressBar->SetFillAmount(percentage);
  if (handRect && progress) {
    const float height = progress->Size().y;
    const float t = std::clamp(percentage, 0.0f, 1.0f);
    // The hand travels from HAND_INSET to the height less HAND_INSET, even for a percentage
    // outside 0..1.
    handRect->SetAnchoredPosition(glm::vec2(0.0f, HAND_INSET + (height - 2.0f * HAND_INSET) * t));
  }
  if (bonus == _bonus) {
    // Time is added per call, so the pulse keeps its pace when Set runs once a frame.
    if (bonus) bonusSeconds_ += engine::Time::DeltaTime();
    if (speedBonus) speedBonus->GetNode()->localScale = glm::vec3(bonus ? BonusPulse(bonusSeconds_) : 1.0f);
    return;
  }
  _bonus = bonus;
  bonusSeconds_ = 0.0f;
  if (!speedBonus) return;
  speedBonus->GetNode()->localScale = glm::vec3(1.0f);
  engine::KillTweensOf(speedBonus.Get());
  engine::TweenAlpha(speedBonus.Get(), bonus ? 1.0f : 0.0f, BONUS_FADE_SECONDS)
      .SetUpdate(engine::TweenTime::UNSCALED)
      .OnUpdate([this] { FollowLabelAlpha(); });
}

}  // namespace Morvane::Gapdrive
