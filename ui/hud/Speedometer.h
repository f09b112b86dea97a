#pragma once

#include "engine/core/Object.h"
#include "utils/BaseBehaviour.h"

namespace engine {
class Image;
class RectTransform;
class Text;
}  // namespace engine

namespace Morvane::Gapdrive {

/// The speed gauge of the HUD: a vertical track that fills with the speed, a marker riding on
/// the fill, and the speed-bonus label that fades in while the bonus is earned.
class Speedometer : public Morvane::Utils::BaseBehaviour {
 public:
  /// Units the marker keeps inside both ends of the track.
  static constexpr float HAND_INSET = 5.0f;
  /// Seconds of the speed-bonus label's fade.
  static constexpr float BONUS_FADE_SECONDS = 0.2f;
  /// While the bonus accrues the label beats: this many pulses a second, growing by up to
  /// BONUS_PULSE_SCALE of its size.
  static constexpr float BONUS_PULSES_PER_SECOND = 2.0f;
  static constexpr float BONUS_PULSE_SCALE = 0.12f;
  /// The label's scale `seconds` into the bonus: 1 at the start and between beats.
  static float BonusPulse(float seconds);

  // --- set in the template ---------------------------------------------------------------------
  /// The gauge track; its height is the marker's travel.
  engine::Ref<engine::RectTransform> progress;
  /// The fill (fill amount 0..1).
  engine::Ref<engine::Image> progressBar;
  /// The marker that moves along the track.
  engine::Ref<engine::RectTransform> handRect;
  /// Speed caption (not driven).
  engine::Ref<engine::Text> speed;
  /// The speed-bonus label.
  engine::Ref<engine::Text> speedBonus;

  /// Bonus off, label transparent.
  void OnCreate() override;
  /// `percentage`: the speed between the level's minimum (0) and maximum (1); `bonus`: the car
  /// earns the speed bonus this frame. The label fades only when the bonus state changes, and
  /// beats while the bonus holds (game time, so it rests with a paused run).
  void Set(float percentage, bool bonus);
  bool Bonus() const { return _bonus; }
  /// The bonus ends without another Set (the run stopped with a crash): the label fades out.
  void EndBonus();

 private:
  /// The label's drop shadow keeps its own colour; it follows the label's alpha here.
  void FollowLabelAlpha();

  bool _bonus = false;
  float shadowAlpha_ = 0.0f;
  float bonusSeconds_ = 0.0f;
};

}  // namespace Morvane::Gapdrive
