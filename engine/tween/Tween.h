#pragma once
// A handle to a running tween. Handles are small values: copying one does not copy the tween,
// and a handle whose tween has completed or was killed reads as inactive (every call on it is
// ignored). Tweens are made by the functions in engine/tween/Tweens.h and run in the TWEENS
// phase of the frame.
//
//   TweenLocalScale(node, 1.0f, 0.3f).SetDelay(0.2f).SetEase(Ease::OUT_BACK).OnComplete([this] { ... });

#include <cstdint>
#include <functional>
#include <type_traits>

#include "engine/core/Object.h"
#include "engine/tween/Ease.h"

namespace engine {

/// How a looping tween starts each new round.
enum class LoopType { RESTART, YOYO };
/// Which clock drives a tween: game time (stops when the time scale is 0) or real time.
enum class TweenTime { SCALED, UNSCALED };

class Tween {
 public:
  /// A handle that refers to no tween.
  Tween() = default;

  /// True while the tween exists: not yet completed and not killed.
  bool IsActive() const;
  /// True while active and not paused.
  bool IsPlaying() const;
  /// Seconds of tween time passed since the delay ended (0 before), across loops.
  float Elapsed() const;
  /// Length of one round in seconds (for a sequence: its whole timeline).
  float Duration() const;

  /// Seconds to wait before starting; only before the tween has started.
  Tween& SetDelay(float seconds);
  Tween& SetEase(Ease ease);
  /// Plays `loops` rounds (-1: endlessly). Ignored for sequences.
  Tween& SetLoops(int loops, LoopType type = LoopType::RESTART);
  /// Real time keeps dialogs and menus animating while the game is paused (time scale 0).
  Tween& SetUpdate(TweenTime time);
  /// Makes `target` the tween's target: KillTweensOf(target) stops it, and the tween ends
  /// quietly (no setter call, no completion) once the target is destroyed.
  Tween& SetTarget(const Object* target);
  template <class T, class = std::enable_if_t<std::is_base_of_v<Object, T>>>
  Tween& SetTarget(const T* target) {
    return SetTarget(static_cast<const Object*>(target));
  }
  /// A kill key that is not an engine object (a plain address); no lifetime tracking.
  Tween& SetId(const void* key);
  /// Called once when the tween reaches its end (also through Kill(true) / Complete()). Not
  /// called when the tween is killed without completing or its target is destroyed.
  Tween& OnComplete(std::function<void()> callback);
  /// Called after every update that changed the value.
  Tween& OnUpdate(std::function<void()> callback);

  /// Resumes a paused tween (a new sequence waits for this).
  void Play();
  void Pause();
  /// Stops the tween. With `complete` it first jumps to the end value and calls OnComplete.
  void Kill(bool complete = false);
  /// Kill(true).
  void Complete() { Kill(true); }

  bool operator==(const Tween&) const = default;
  explicit operator bool() const { return IsActive(); }

 protected:
  friend class TweenManager;
  friend class Sequence;
  Tween(uint32_t index, uint32_t generation) : index_(index), generation_(generation) {}
  uint32_t index_ = 0;
  uint32_t generation_ = 0;  // 0 never names a live tween
};

}  // namespace engine
