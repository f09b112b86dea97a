/*
 * Builds sorted keyframe lists and evaluates them as cubic Hermite segments. The factories differ
 * only in the tangents they assign, so Evaluate has one path for lines, smooth curves and steps.
 * It first wraps the time into the key range, then finds the two keys around it and blends them.
 * The binary searches in AddKey and Evaluate depend on keys_ staying sorted by time.
 */
#include "engine/anim/AnimationCurve.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

std::vector<Keyframe> FromPoints(std::initializer_list<std::pair<float, float>> points) {
  std::vector<Keyframe> keys;
  for (const auto& [t, v] : points) keys.push_back(Keyframe{t, v, 0.0f, 0.0f});
  // Sorted before the callers compute tangents, since Slope needs neighbours in time.
  std::stable_sort(keys.begin(), keys.end(), [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
  return keys;
}

float Slope(const Keyframe& a, const Keyframe& b) {
  const float dt = b.time - a.time;
  // Keys at the same time get a flat slope instead of a division by zero.
  return dt > 0.0f ? (b.value - a.value) / dt : 0.0f;
}

// Maps `time` outside [start, end] into it by the wrap mode.
float Wrap(float time, float start, float end, WrapMode mode) {
  const float span = end - start;
  if (span <= 0.0f) return start;
  switch (mode) {
    case WrapMode::LOOP: {
      // fmod keeps the sign of its first operand: for a range of 0 to 2, time -0.5 gives -0.5, and
      // adding the span gives 1.5.
      float t = std::fmod(time - start, span);
      if (t < 0.0f) t += span;
      return start + t;
    }
    case WrapMode::PING_PONG: {
      float t = std::fmod(time - start, 2.0f * span);
      if (t < 0.0f) t += 2.0f * span;
      // The second half of the doubled span runs backwards: for a range of 0 to 2, time 3 maps to
      // 1.
      return start + (t <= span ? t : 2.0f * span - t);
    }
    default: return std::clamp(time, start, end);
  }
}

}  // namespace

AnimationCurve::AnimationCurve(std::vector<Keyframe> keys) : keys_(std::move(keys)) {
  std::stable_sort(keys_.begin(), keys_.end(), [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
}

AnimationCurve AnimationCurve::Linear(float t0, float v0, float t1, float v1) { return Lines({{t0, v0}, {t1, v1}}); }

AnimationCurve AnimationCurve::EaseInOut(float t0, float v0, float t1, float v1) {
  return AnimationCurve({Keyframe{t0, v0, 0.0f, 0.0f}, Keyframe{t1, v1, 0.0f, 0.0f}});
}

AnimationCurve AnimationCurve::Constant(float t0, float t1, float value) { return Lines({{t0, value}, {t1, value}}); }

AnimationCurve AnimationCurve::Lines(std::initializer_list<std::pair<float, float>> points) {
  std::vector<Keyframe> keys = FromPoints(points);
  for (size_t i = 0; i < keys.size(); ++i) {
    // The first key's inTangent and the last key's outTangent stay 0; no segment reads them.
    if (i > 0) keys[i].inTangent = Slope(keys[i - 1], keys[i]);
    if (i + 1 < keys.size()) keys[i].outTangent = Slope(keys[i], keys[i + 1]);
  }
  return AnimationCurve(std::move(keys));
}

AnimationCurve AnimationCurve::Steps(std::initializer_list<std::pair<float, float>> points) {
  std::vector<Keyframe> keys = FromPoints(points);
  for (Keyframe& k : keys) k.inTangent = k.outTangent = STEP;
  return AnimationCurve(std::move(keys));
}

AnimationCurve AnimationCurve::Smooth(std::initializer_list<std::pair<float, float>> points) {
  std::vector<Keyframe> keys = FromPoints(points);
  for (size_t i = 0; i < keys.size(); ++i) {
    float tangent = 0.0f;
    if (i > 0 && i + 1 < keys.size()) {
      // An inner key takes the slope between its two neighbours, ignoring its own value: for
      // (0,0), (1,2), (2,2) the middle tangent is 1.
      tangent = Slope(keys[i - 1], keys[i + 1]);
    } else if (keys.size() > 1) {
      tangent = i == 0 ? Slope(keys[0], keys[1]) : Slope(keys[i - 1], keys[i]);
    }
    keys[i].inTangent = keys[i].outTangent = tangent;
  }
  return AnimationCurve(std::move(keys));
}

int AnimationCurve::AddKey(const Keyframe& key) {
  auto it = std::lower_bound(keys_.begin(), keys_.end(), key.time, [](const Keyframe& k, float t) { return k.time < t; });
  if (it != keys_.end() && it->time == key.time) {
    *it = key;
  } else {
    it = keys_.insert(it, key);
  }
  return static_cast<int>(it - keys_.begin());
}

float AnimationCurve::Duration() const { return keys_.empty() ? 0.0f : keys_.back().time - keys_.front().time; }

float AnimationCurve::Evaluate(float time) const {
  if (keys_.empty()) return 0.0f;
  // NaN has to leave here: it would fail the range checks below and make upper_bound return end(),
  // which is then dereferenced.
  if (keys_.size() == 1 || std::isnan(time)) return keys_.front().value;
  const float start = keys_.front().time;
  const float end = keys_.back().time;
  if (time < start) time = Wrap(time, start, end, preWrapMode);
  if (time > end) time = Wrap(time, start, end, postWrapMode);
  // Past these two returns a finite time lies strictly between the first and last key, so `next`
  // has a key before it.
  if (time <= start) return keys_.front().value;
  if (time >= end) return keys_.back().value;
  auto next = std::upper_bound(keys_.begin(), keys_.end(), time, [](float t, const Keyframe& k) { return t < k.time; });
  const Keyframe& b = *next;
  const Keyframe& a = *(next - 1);
  // Checked before the polynomial, where an infinite tangent times a zero weight would give NaN.
  if (std::isinf(a.outTangent) || std::isinf(b.inTangent)) return a.value;
  const float dt = b.time - a.time;
  if (dt <= 0.0f) return b.value;
  const float s = (time - a.time) / dt;
  const float s2 = s * s;
  const float s3 = s2 * s;
  // Tangents are slopes per second while s runs from 0 to 1, hence the factor dt. A line from 0 to
  // 1 over 2 seconds has tangents 0.5; at s = 0.5 the terms are 0 + 0.125 + 0.5 - 0.125 = 0.5.
  return (2 * s3 - 3 * s2 + 1) * a.value + (s3 - 2 * s2 + s) * dt * a.outTangent + (-2 * s3 + 3 * s2) * b.value +
         (s3 - s2) * dt * b.inTangent;
}

}  // namespace engine
