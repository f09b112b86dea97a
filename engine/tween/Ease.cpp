/*
 * Computes the easing curves as plain functions of a normalised time. EaseValue settles both ends
 * first and then picks a formula, so the formulas only see times strictly between 0 and 1. The
 * bounce curves share one helper.
 */
#include "engine/tween/Ease.h"

#include <cmath>

namespace engine {
namespace {

constexpr float PI = 3.14159265358979f;
// Overshoot of the back curves: about 10 % beyond the target.
constexpr float BACK = 1.70158f;
constexpr float BACK_IN_OUT = BACK * 1.525f;

// Four parabolas that each meet the next at 1. Since n is d squared, the first reaches 1 at t = 1
// / 2.75; the second is centred on 1.5 / 2.75, dips to 0.75 and is back at 1 at 2 / 2.75.
float OutBounce(float t) {
  constexpr float n = 7.5625f;
  constexpr float d = 2.75f;
  if (t < 1.0f / d) return n * t * t;
  if (t < 2.0f / d) {
    t -= 1.5f / d;
    return n * t * t + 0.75f;
  }
  if (t < 2.5f / d) {
    t -= 2.25f / d;
    return n * t * t + 0.9375f;
  }
  t -= 2.625f / d;
  return n * t * t + 0.984375f;
}

}  // namespace

float EaseValue(Ease ease, float t) {
  if (!(t > 0.0f)) return 0.0f;  // also catches NaN
  // Needed for an exact end: the OUT_ELASTIC formula alone would give about 1.0005 at t = 1.
  if (t >= 1.0f) return 1.0f;
  switch (ease) {
    case Ease::LINEAR: return t;
    case Ease::IN_SINE: return 1.0f - std::cos(t * PI * 0.5f);
    case Ease::OUT_SINE: return std::sin(t * PI * 0.5f);
    case Ease::IN_OUT_SINE: return -(std::cos(PI * t) - 1.0f) * 0.5f;
    case Ease::IN_QUAD: return t * t;
    case Ease::OUT_QUAD: return 1.0f - (1.0f - t) * (1.0f - t);
    // Both halves give 0.5 at t = 0.5, so the curve has no jump there.
    case Ease::IN_OUT_QUAD: return t < 0.5f ? 2.0f * t * t : 1.0f - std::pow(-2.0f * t + 2.0f, 2.0f) * 0.5f;
    case Ease::IN_CUBIC: return t * t * t;
    case Ease::OUT_CUBIC: return 1.0f - std::pow(1.0f - t, 3.0f);
    case Ease::IN_OUT_CUBIC: return t < 0.5f ? 4.0f * t * t * t : 1.0f - std::pow(-2.0f * t + 2.0f, 3.0f) * 0.5f;
    case Ease::IN_QUART: return t * t * t * t;
    case Ease::OUT_QUART: return 1.0f - std::pow(1.0f - t, 4.0f);
    case Ease::IN_OUT_QUART: return t < 0.5f ? 8.0f * t * t * t * t : 1.0f - std::pow(-2.0f * t + 2.0f, 4.0f) * 0.5f;
    // Dips below zero first: at t = 0.25 the result is about -0.064.
    case Ease::IN_BACK: return (BACK + 1.0f) * t * t * t - BACK * t * t;
    case Ease::OUT_BACK: {
      float u = t - 1.0f;
      return 1.0f + (BACK + 1.0f) * u * u * u + BACK * u * u;
    }
    case Ease::IN_OUT_BACK: {
      if (t < 0.5f) {
        float u = 2.0f * t;
        return u * u * ((BACK_IN_OUT + 1.0f) * u - BACK_IN_OUT) * 0.5f;
      }
      float u = 2.0f * t - 2.0f;
      return (u * u * ((BACK_IN_OUT + 1.0f) * u + BACK_IN_OUT) + 2.0f) * 0.5f;
    }
    case Ease::IN_BOUNCE: return 1.0f - OutBounce(1.0f - t);
    case Ease::OUT_BOUNCE: return OutBounce(t);
    case Ease::OUT_ELASTIC:
      return std::pow(2.0f, -10.0f * t) * std::sin((t * 10.0f - 0.75f) * (2.0f * PI / 3.0f)) + 1.0f;
  }
  // Reached only for a value outside the enumerators, which then plays as linear.
  return t;
}

}  // namespace engine
