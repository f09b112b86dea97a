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

// The tweens of a graphic's or a group's look start while the game runs (a dialog's shade, a
// label's fade): they go through plain functions of their target and allocate nothing. A null
// target still gets a tween that runs its time and completes, as callers chain on it.

Tween TweenAlpha(CanvasGroup* group, float end, float duration) {
  if (!group) return TweenValue(0.0f, end, duration, nullptr);
  return TweenThrough(
      group, [](Object& o) { return glm::vec4(static_cast<CanvasGroup&>(o).Alpha(), 0.0f, 0.0f, 0.0f); },
      [](Object& o, const glm::vec4& v) { static_cast<CanvasGroup&>(o).SetAlpha(v.x); }, 1, glm::vec4(end, 0.0f, 0.0f, 0.0f),
      duration);
}

Tween TweenAlpha(Graphic* graphic, float end, float duration) {
  if (!graphic) return TweenValue(0.0f, end, duration, nullptr);
  return TweenThrough(
      graphic, [](Object& o) { return glm::vec4(static_cast<Graphic&>(o).GetColor().a, 0.0f, 0.0f, 0.0f); },
      [](Object& o, const glm::vec4& v) {
        auto& g = static_cast<Graphic&>(o);
        Color c = g.GetColor();
        c.a = v.x;
        g.SetColor(c);
      },
      1, glm::vec4(end, 0.0f, 0.0f, 0.0f), duration);
}

Tween TweenColor(Graphic* graphic, const Color& end, float duration) {
  if (!graphic) return TweenValue(0.0f, 0.0f, duration, nullptr);
  return TweenThrough(
      graphic, [](Object& o) { return glm::vec4(static_cast<Graphic&>(o).GetColor()); },
      [](Object& o, const glm::vec4& v) { static_cast<Graphic&>(o).SetColor(v); }, 4, glm::vec4(end), duration);
}

Tween TweenFillAmount(Image* image, float end, float duration) {
  if (!image) return TweenValue(0.0f, end, duration, nullptr);
  return TweenThrough(
      image, [](Object& o) { return glm::vec4(static_cast<Image&>(o).FillAmount(), 0.0f, 0.0f, 0.0f); },
      [](Object& o, const glm::vec4& v) { static_cast<Image&>(o).SetFillAmount(v.x); }, 1, glm::vec4(end, 0.0f, 0.0f, 0.0f),
      duration);
}

}  // namespace engine
