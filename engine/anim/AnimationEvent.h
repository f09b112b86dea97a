#pragma once
// A timed call placed on a clip, and the interface of components that answer such calls by
// function name.

#include <functional>
#include <string>

namespace engine {

struct AnimationEvent {
  /// Seconds from the start of the clip.
  float time = 0.0f;
  /// The name a receiver answers to (exact, case-sensitive).
  std::string functionName;
  int intParameter = 0;
  float floatParameter = 0.0f;
  std::string stringParameter;
  /// When set, called instead of looking for a receiver by name.
  std::function<void()> callback;
};

/// Implemented by components that take animation events: an Animation passes each event of its
/// clips to the listeners on its own node, in component order, until one handles it.
class AnimationEventListener {
 public:
  virtual ~AnimationEventListener() = default;
  /// Returns true when `event.functionName` is one of this component's functions and it ran.
  virtual bool OnAnimationEvent(const AnimationEvent& event) = 0;
};

}  // namespace engine
