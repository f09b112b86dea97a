#pragma once
// The tuning a scene editor would set on each city's game scene: the curves of the coin line
// and the road bend, the finish sparks' rhythm and the feel of the controls. What each value
// does is written down in content/scenes/README.md.

#include "engine/anim/AnimationCurve.h"

namespace content {

struct CityTuning {
  /// Coin line: x = 2.93 x clamp(low(t) + 0.5 x high(2.3 t), -1, 1), t in coin periods.
  engine::AnimationCurve coinsCurveLow;
  engine::AnimationCurve coinsCurveHigh;
  /// Road bend: BENDS_AMP x (low(m + BENDS_OFFSET) + high(3 m + BENDS_OFFSET)), m in bend periods.
  engine::AnimationCurve bendCurveLow;
  engine::AnimationCurve bendCurveHigh;
  /// Sideways sway of the far road in world units per bend unit, swinging with game time.
  float bendWobble = 0.0f;
  /// Milliseconds between two pairs of finish sparks.
  int sparksDelay = 120;
  /// Player's car: sideways gain of a drag, speed gain of a drag, near-miss flash half-length.
  float steeringSensitivity = 3.8f;
  float acceleratorSensitivity = 0.8f;
  float flashDuration = 0.12f;
};

/// The tuning of city 1..4 (other numbers take the nearest city). Later cities weave their coin
/// lines and bend their roads more.
CityTuning TuningOf(int city);

}  // namespace content
