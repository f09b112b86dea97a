/*
 * Shows the speed as a fill with a marker and fades the bonus label in or out. Set writes the
 * gauge on each call but starts a fade only when the bonus flips.
 */
#include "ui/hud/Speedometer.h"

#include <algorithm>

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
  // Read before FollowLabelAlpha overwrites it; each later shadow alpha is this value times the
  // label's alpha.
  shadowAlpha_ = speedBonus->effectColor.a;
  Morvane::Utils::CanvasExtensions::SetAlpha(speedBonus.Get(), 0.0f);
  FollowLabelAlpha();
}

void Speedometer::FollowLabelAlpha() {
  if (speedBonus) speedBonus->effectColor.a = shadowAlpha_ * speedBonus->GetColor().a;
}

void Speedometer::Set(float percentage, bool bonus) {
  if (progressBar) progressBar->SetFillAmount(percentage);
  if (handRect && progress) {
    const float height = progress->Size().y;
    const float t = std::clamp(percentage, 0.0f, 1.0f);
    // On a track 210 high, half speed gives 5 + 200 * 0.5 = 105. The clamp keeps the marker on the
    // track for values outside 0..1.
    handRect->SetAnchoredPosition(glm::vec2(0.0f, HAND_INSET + (height - 2.0f * HAND_INSET) * t));
  }
  if (bonus == _bonus) return;
  _bonus = bonus;
  if (!speedBonus) return;
  // A flip in mid-fade replaces the running fade, so two tweens never pull the label both ways.
  engine::KillTweensOf(speedBonus.Get());
  engine::TweenAlpha(speedBonus.Get(), bonus ? 1.0f : 0.0f, BONUS_FADE_SECONDS)
      .SetUpdate(engine::TweenTime::UNSCALED)
      .OnUpdate([this] { FollowLabelAlpha(); });
}

}  // namespace Morvane::Gapdrive
