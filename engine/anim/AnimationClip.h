#pragma once
// A named clip: float curves driving properties of a node tree (addressed by paths of child
// names from the animated node) plus timed events. Clips are data and may be shared by many
// Animation components.
//
//   auto clip = std::make_shared<AnimationClip>("GameOverHide");
//   clip->SetCurve("Panel", AnimatedProperty::LOCAL_SCALE_X, AnimationCurve::Linear(0, 1, 0.3f, 0));
//   clip->SetCurve("", [](Node& n, float a) { n.GetComponent<CanvasGroup>()->SetAlpha(a); },
//                  AnimationCurve::Linear(0, 1, 0.3f, 0));
//   clip->AddEvent({0.3f, "StopAndDisableObject"});

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimationCurve.h"
#include "engine/anim/AnimationEvent.h"
#include "engine/anim/WrapMode.h"

namespace engine {

class Node;

enum class AnimatedProperty {
  LOCAL_POSITION_X,
  LOCAL_POSITION_Y,
  LOCAL_POSITION_Z,
  LOCAL_SCALE_X,
  LOCAL_SCALE_Y,
  LOCAL_SCALE_Z,
  LOCAL_EULER_X,  // degrees
  LOCAL_EULER_Y,
  LOCAL_EULER_Z,
  ACTIVE,  // the node is active while the value is above 0.5
  CUSTOM,  // written by the binding's setter
};

class AnimationClip {
 public:
  using Setter = std::function<void(Node& target, float value)>;

  struct Binding {
    std::string path;  // "" is the animated node itself, "Panel/Label" a descendant
    AnimatedProperty property = AnimatedProperty::CUSTOM;
    AnimationCurve curve;
    Setter setter;  // CUSTOM only
  };

  explicit AnimationClip(std::string name = "", float length = 0.0f);

  const std::string& Name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  /// The length set, or else the time of the last key or event.
  float Length() const;
  void SetLength(float seconds) { length_ = seconds; }
  /// How a state of this clip wraps unless the state is told otherwise.
  WrapMode wrapMode = WrapMode::DEFAULT;

  /// Animates `property` of the node at `path` by `curve`.
  void SetCurve(std::string path, AnimatedProperty property, AnimationCurve curve);
  /// Animates any float of the node at `path`: `setter` receives the node and the value.
  void SetCurve(std::string path, Setter setter, AnimationCurve curve);
  /// Adds an event; events are kept in time order (events at the same time in the order added).
  void AddEvent(AnimationEvent event);
  const std::vector<AnimationEvent>& Events() const { return events_; }
  const std::vector<Binding>& Bindings() const { return bindings_; }

  /// Poses the tree below `root` as the clip is at `time` (clamped to the clip). No events.
  void SampleAnimation(Node& root, float time) const;
  /// Writes one binding's value at `time` to `target`.
  static void Apply(const Binding& binding, Node& target, float time);

 private:
  std::string name_;
  float length_ = 0.0f;
  float derivedLength_ = 0.0f;
  std::vector<Binding> bindings_;
  std::vector<AnimationEvent> events_;
};

}  // namespace engine
