#include "content/splash/SplashLoadingBar.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/core/Node.h"
#include "engine/ui/RectTransform.h"

namespace content {

void SplashLoadingBar::OnEnable() {
  elapsed_ = 0.0f;
  progress_ = 0.0f;
  Apply();
}

void SplashLoadingBar::OnUpdate() {
  elapsed_ += engine::Time::UnscaledDeltaTime();
  float t = duration > 0.0f ? std::clamp(elapsed_ / duration, 0.0f, 1.0f) : 1.0f;
  // Eases out so the bar slows as it nears the end, like a real load.
  progress_ = 1.0f - (1.0f - t) * (1.0f - t);
  Apply();
}

}  // namespace content

namespace content {

void SplashLoadingBar::Apply() {
  engine::Node* node = fill.Get();
  if (node == nullptr) return;
  engine::RectTransform& rect = engine::RectTransform::Of(*node);
  glm::vec2 size = rect.SizeDelta();
  rect.SetSizeDelta({minWidth + (fullWidth - minWidth) * progress_, size.y});
}

}  // namespace content
