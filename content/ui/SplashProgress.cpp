/*
 * Turns accumulated unscaled time into a fill width; SetProgress is the one place that writes the
 * elapsed time and the rectangle.
 */
#include "content/ui/SplashProgress.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/ui/RectTransform.h"

namespace content {

float SplashProgress::Progress() const {
  return duration > 0.0f ? std::clamp(elapsed_ / duration, 0.0f, 1.0f) : 1.0f;
}

void SplashProgress::SetProgress(float progress) {
  elapsed_ = std::clamp(progress, 0.0f, 1.0f) * std::max(duration, 0.0f);
  if (engine::RectTransform* rect = fill.Get()) {
    const float t = Progress();
    rect->SetSizeWithCurrentAnchors(engine::RectTransform::Axis::HORIZONTAL, emptyWidth + (fullWidth - emptyWidth) * t);
  }
}

void SplashProgress::OnCreate() { SetProgress(0.0f); }

void SplashProgress::OnUpdate() {
  if (elapsed_ >= duration) return;
  // Going through a fraction lets SetProgress clamp the last step: 1.99 s plus 0.05 s of 2 s gives
  // 1.02, stored as 2 s.
  SetProgress((elapsed_ + engine::Time::UnscaledDeltaTime()) / std::max(duration, 1e-6f));
}

}  // namespace content
