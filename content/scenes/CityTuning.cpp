#include "content/scenes/CityTuning.h"

#include <algorithm>
#include <array>

namespace content {

namespace {

// One period over [0, 1] that repeats: up to +amplitude, back through 0, down to -amplitude.
engine::AnimationCurve Wave(float amplitude) {
  engine::AnimationCurve curve = engine::AnimationCurve::Smooth(
      {{0.0f, 0.0f}, {0.25f, amplitude}, {0.5f, 0.0f}, {0.75f, -amplitude}, {1.0f, 0.0f}});
  curve.preWrapMode = engine::WrapMode::LOOP;
  curve.postWrapMode = engine::WrapMode::LOOP;
  return curve;
}

// A lopsided period: a quick swing one way, a longer, shallower one back.
engine::AnimationCurve Kink(float amplitude) {
  engine::AnimationCurve curve = engine::AnimationCurve::Smooth(
      {{0.0f, 0.0f}, {0.3f, amplitude}, {0.6f, -0.6f * amplitude}, {1.0f, 0.0f}});
  curve.preWrapMode = engine::WrapMode::LOOP;
  curve.postWrapMode = engine::WrapMode::LOOP;
  return curve;
}

struct Numbers {
  float coinsLow;   // the coin line's main swing (fraction of the road's half width)
  float coinsHigh;  // its faster wiggle
  float bendLow;    // the road's main bend
  float bendHigh;   // its shorter kinks
  float wobble;
};

// Downtown is the first city a player sees: a lazy coin line on the inner lanes and gentle
// bends. Each later city weaves the line further out, adds a wiggle and bends harder.
constexpr std::array<Numbers, 4> CITIES{{
    {0.55f, 0.0f, 3.0f, 0.8f, 0.0f},
    {0.65f, 0.2f, 3.5f, 1.2f, 0.3f},
    {0.75f, 0.3f, 4.0f, 1.5f, 0.45f},
    {0.85f, 0.4f, 4.5f, 1.8f, 0.6f},
}};

}  // namespace

CityTuning TuningOf(int city) {
  const Numbers& n = CITIES[static_cast<size_t>(std::clamp(city, 1, 4) - 1)];
  CityTuning t;
  t.coinsCurveLow = Wave(n.coinsLow);
  t.coinsCurveHigh = Wave(n.coinsHigh);
  t.bendCurveLow = Wave(n.bendLow);
  t.bendCurveHigh = Kink(n.bendHigh);
  t.bendWobble = n.wobble;
  return t;
}

}  // namespace content
