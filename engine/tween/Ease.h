#pragma once
// Easing curves for tweens: map a normalised time in [0, 1] to an eased progress. Every curve
// starts at exactly 0 and ends at exactly 1; the back and elastic curves overshoot in between.

namespace engine {

enum class Ease {
  LINEAR,
  IN_SINE,
  OUT_SINE,
  IN_OUT_SINE,
  IN_QUAD,
  OUT_QUAD,
  IN_OUT_QUAD,
  IN_CUBIC,
  OUT_CUBIC,
  IN_OUT_CUBIC,
  IN_QUART,
  OUT_QUART,
  IN_OUT_QUART,
  IN_BACK,
  OUT_BACK,
  IN_OUT_BACK,
  IN_BOUNCE,
  OUT_BOUNCE,
  OUT_ELASTIC,
};

/// The easing a tween gets when none is set: a gentle slow-down at the end.
constexpr Ease DEFAULT_EASE = Ease::OUT_QUAD;

/// Eased progress of `ease` at normalised time `t`; t is clamped to [0, 1], so the result is
/// exactly 0 at or before the start and exactly 1 at or after the end.
float EaseValue(Ease ease, float t);

}  // namespace engine
