#pragma once
// Tweens of interface properties, made with the tweening library. Each starts like the other
// tweens (next frame, start value read when it starts) and returns the handle for chaining.
//
// Targets: rect transform tweens target the rect transform's node (as scale tweens do), so
// KillTweensOf(node) stops both; the others target the component passed (KillTweensOf(group)).

#include <glm/glm.hpp>

#include "engine/render/Color.h"
#include "engine/tween/Tween.h"

namespace engine {

class CanvasGroup;
class Graphic;
class Image;
class RectTransform;

/// Tweens the anchored position to `end`.
Tween TweenAnchoredPosition(RectTransform* rect, glm::vec2 end, float duration);
/// Tweens the size delta to `end`.
Tween TweenSizeDelta(RectTransform* rect, glm::vec2 end, float duration);
/// Tweens a canvas group's alpha to `end`.
Tween TweenAlpha(CanvasGroup* group, float end, float duration);
/// Tweens a graphic colour's alpha to `end` (red, green and blue stay).
Tween TweenAlpha(Graphic* graphic, float end, float duration);
/// Tweens a graphic's colour to `end`.
Tween TweenColor(Graphic* graphic, const Color& end, float duration);
/// Tweens an image's fill amount to `end`.
Tween TweenFillAmount(Image* image, float end, float duration);

}  // namespace engine
