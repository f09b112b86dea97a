/*
 * Builds a clip from curve bindings and time-ordered events, and writes curve values into nodes.
 * Adding a curve or event also raises a derived length, which serves as the clip's length while no
 * positive one is set. SampleAnimation finds each binding's node by path and hands it to the
 * static Apply, which Animation also calls directly with nodes it has cached.
 */
#include "engine/anim/AnimationClip.h"

#include <algorithm>

#include "engine/core/Node.h"

namespace engine {

AnimationClip::AnimationClip(std::string name, float length) : name_(std::move(name)), length_(length) {}

float AnimationClip::Length() const { return length_ > 0.0f ? length_ : derivedLength_; }

void AnimationClip::SetCurve(std::string path, AnimatedProperty property, AnimationCurve curve) {
  if (!curve.Keys().empty()) derivedLength_ = std::max(derivedLength_, curve.Keys().back().time);
  // One curve per property and path: setting it again replaces it.
  for (Binding& b : bindings_) {
    // CUSTOM never matches, because two setters on one path may drive different values; such
    // bindings accumulate.
    if (property != AnimatedProperty::CUSTOM && b.property == property && b.path == path) {
      b.curve = std::move(curve);
      return;
    }
  }
  bindings_.push_back(Binding{std::move(path), property, std::move(curve), nullptr});
}

void AnimationClip::SetCurve(std::string path, Setter setter, AnimationCurve curve) {
  if (!curve.Keys().empty()) derivedLength_ = std::max(derivedLength_, curve.Keys().back().time);
  bindings_.push_back(Binding{std::move(path), AnimatedProperty::CUSTOM, std::move(curve), std::move(setter)});
}

void AnimationClip::AddEvent(AnimationEvent event) {
  derivedLength_ = std::max(derivedLength_, event.time);
  // upper_bound lands behind events of equal time: with events at 0.1, 0.3 and 0.5, a new one at
  // 0.3 goes to index 2.
  auto it = std::upper_bound(events_.begin(), events_.end(), event.time,
                             [](float t, const AnimationEvent& e) { return t < e.time; });
  events_.insert(it, std::move(event));
}

void AnimationClip::Apply(const Binding& binding, Node& target, float time) {
  const float v = binding.curve.Evaluate(time);
  switch (binding.property) {
    case AnimatedProperty::LOCAL_POSITION_X: target.localPosition.x = v; return;
    case AnimatedProperty::LOCAL_POSITION_Y: target.localPosition.y = v; return;
    case AnimatedProperty::LOCAL_POSITION_Z: target.localPosition.z = v; return;
    case AnimatedProperty::LOCAL_SCALE_X: target.localScale.x = v; return;
    case AnimatedProperty::LOCAL_SCALE_Y: target.localScale.y = v; return;
    case AnimatedProperty::LOCAL_SCALE_Z: target.localScale.z = v; return;
    case AnimatedProperty::LOCAL_EULER_X:
    case AnimatedProperty::LOCAL_EULER_Y:
    case AnimatedProperty::LOCAL_EULER_Z: {
      glm::vec3 euler = target.LocalEulerAngles();
      // Relies on the three Euler enumerators being consecutive in X, Y, Z order: LOCAL_EULER_Y
      // gives index 1. The other two angles are written back as read.
      euler[static_cast<int>(binding.property) - static_cast<int>(AnimatedProperty::LOCAL_EULER_X)] = v;
      target.SetLocalEulerAngles(euler);
      return;
    }
    case AnimatedProperty::ACTIVE: target.SetActive(v > 0.5f); return;
    case AnimatedProperty::CUSTOM:
      if (binding.setter) binding.setter(target, v);
      return;
  }
}

void AnimationClip::SampleAnimation(Node& root, float time) const {
  // The derived length starts at 0 and only grows, so the upper bound is not below 0, as clamp
  // requires.
  time = std::clamp(time, 0.0f, Length());
  for (const Binding& b : bindings_) {
    if (Node* target = b.path.empty() ? &root : root.Find(b.path)) Apply(b, *target, time);
  }
}

}  // namespace engine
