#pragma once
// A float curve over time: keyframes joined by cubic Hermite segments whose slopes are the keys'
// tangents. An infinite tangent makes a step (the value holds until the next key). Before the
// first and after the last key the curve clamps, loops or ping-pongs.
//
//   AnimationCurve grow = AnimationCurve::EaseInOut(0.0f, 0.0f, 1.0f, 1.0f);
//   float size = grow.Evaluate(0.5f) * 100.0f;

#include <cstddef>
#include <initializer_list>
#include <limits>
#include <utility>
#include <vector>

#include "engine/anim/WrapMode.h"

namespace engine {

struct Keyframe {
  float time = 0.0f;
  float value = 0.0f;
  /// Slope arriving at the key (value per second).
  float inTangent = 0.0f;
  /// Slope leaving the key; infinity holds the value until the next key.
  float outTangent = 0.0f;
};

class AnimationCurve {
 public:
  static constexpr float STEP = std::numeric_limits<float>::infinity();

  AnimationCurve() = default;
  /// Keys in any order; they are sorted by time.
  explicit AnimationCurve(std::vector<Keyframe> keys);

  /// A straight line from (t0, v0) to (t1, v1).
  static AnimationCurve Linear(float t0, float v0, float t1, float v1);
  /// An S-shaped curve from (t0, v0) to (t1, v1) with flat ends.
  static AnimationCurve EaseInOut(float t0, float v0, float t1, float v1);
  /// The same value from t0 to t1.
  static AnimationCurve Constant(float t0, float t1, float value);
  /// (time, value) points joined by straight lines.
  static AnimationCurve Lines(std::initializer_list<std::pair<float, float>> points);
  /// (time, value) points each holding its value until the next.
  static AnimationCurve Steps(std::initializer_list<std::pair<float, float>> points);
  /// (time, value) points joined smoothly (tangents from the neighbouring points).
  static AnimationCurve Smooth(std::initializer_list<std::pair<float, float>> points);

  /// Inserts a key at its time (replacing a key at the same time); returns its index.
  int AddKey(const Keyframe& key);
  const std::vector<Keyframe>& Keys() const { return keys_; }
  size_t Length() const { return keys_.size(); }
  /// Time of the last key minus time of the first (0 without keys).
  float Duration() const;

  /// The curve's value at `time`; 0 without keys.
  float Evaluate(float time) const;

  WrapMode preWrapMode = WrapMode::CLAMP;
  WrapMode postWrapMode = WrapMode::CLAMP;

 private:
  std::vector<Keyframe> keys_;
};

}  // namespace engine
