#include "engine/ui/UITweens.h"

#include "engine/core/Node.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace engine {

// Setters check their Ref, so a tween whose object went away between frames writes nothing.

Tween TweenAnchoredPosition(RectTransform* rect, glm::vec2 end, float duration) {
  Ref<RectTransform> ref(rect);
  return TweenTo([ref] { return ref ? ref->AnchoredPosition() : glm::vec2(0.0f); },
                 [ref](glm::vec2 v) {
                   if (ref) ref->SetAnchoredPosition(v);
                 },
                 end, duration)
      .SetTarget(rect ? rect->GetNode() : nullptr);
}

Tween TweenSizeDelta(RectTransform* rect, glm::vec2 end, float duration) {
  Ref<RectTransform> ref(rect);
  return TweenTo([ref] { return ref ? ref->SizeDelta() : glm::vec2(0.0f); },
                 [ref](glm::vec2 v) {
                   if (ref) ref->SetSizeDelta(v);
                 },
                 end, duration)
      .SetTarget(rect ? rect->GetNode() : nullptr);
}

Tween TweenAlpha(CanvasGroup* group, float end, float duration) {
  Ref<CanvasGroup> ref(group);
  return TweenTo([ref] { return ref ? ref->Alpha() : 0.0f; },
                 [ref](float a) {
                   if (ref) ref->SetAlpha(a);
                 },
                 end, duration)
      .SetTarget(group);
}

Tween TweenAlpha(Graphic* graphic, float end, float duration) {
  Ref<Graphic> ref(graphic);
  return TweenTo([ref] { return ref ? ref->GetColor().a : 0.0f; },
                 [ref](float a) {
                   if (!ref) return;
                   Color c = ref->GetColor();
                   c.a = a;
                   ref->SetColor(c);
                 },
                 end, duration)
      .SetTarget(graphic);
}

Tween TweenColor(Graphic* graphic, const Color& end, float duration) {
  Ref<Graphic> ref(graphic);
  return TweenTo([ref] { return ref ? ref->GetColor() : Color(0.0f); },
                 [ref](glm::vec4 c) {
                   if (ref) ref->SetColor(c);
                 },
                 end, duration)
      .SetTarget(graphic);
}

Tween TweenFillAmount(Image* image, float end, float duration) {
  Ref<Image> ref(image);
  return TweenTo([ref] { return ref ? ref->FillAmount() : 0.0f; },
                 [ref](float f) {
                   if (ref) ref->SetFillAmount(f);
                 },
                 end, duration)
      .SetTarget(image);
}

}  // namespace engine
