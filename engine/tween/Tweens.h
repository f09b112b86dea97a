#pragma once
// Making tweens. Each function starts a tween that begins to move in the next frame and returns
// its handle for chaining settings (delay, ease, loops, real time, completion). The start value
// is read when the tween starts (after its delay), not when it is made.
//
// Tweens of a node or component are targeted at it: KillTweensOf(it) stops them, and they end
// quietly when it is destroyed. Getter/setter tweens have no target until SetTarget is called;
// code whose setter captures an object should set that object as the target.

#include <functional>

#include <glm/glm.hpp>

#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"

namespace engine {

class Node;
class Object;

// --- values through a getter and a setter ---------------------------------------------------

/// Tweens a value read by `getter` and written by `setter` to `end` over `duration` seconds.
Tween TweenTo(std::function<float()> getter, std::function<void(float)> setter, float end, float duration);
Tween TweenTo(std::function<glm::vec2()> getter, std::function<void(glm::vec2)> setter, glm::vec2 end, float duration);
Tween TweenTo(std::function<glm::vec3()> getter, std::function<void(glm::vec3)> setter, glm::vec3 end, float duration);
/// Colours are glm::vec4 (r, g, b, a).
Tween TweenTo(std::function<glm::vec4()> getter, std::function<void(glm::vec4)> setter, glm::vec4 end, float duration);
/// Tweens from `from` to `to`, handing each value to `onValue` (no getter involved).
Tween TweenValue(float from, float to, float duration, std::function<void(float)> onValue);

// --- a value of an object through plain functions -------------------------------------------

/// Reads and writes a tweened value of its owner; plain functions (a lambda without captures), so
/// that starting the tween allocates nothing, for tweens started while the game runs.
using TweenRead = glm::vec4 (*)(Object& owner);
using TweenWrite = void (*)(Object& owner, const glm::vec4& value);
/// Tweens the `width` first components of the value `read` takes from `owner` to `end`, handing
/// each step to `write`. `owner` is the target; a null owner gives no tween.
Tween TweenThrough(Object* owner, TweenRead read, TweenWrite write, int width, glm::vec4 end, float duration);

// --- fields of an object ----------------------------------------------------------------------

/// Tweens the field `*value` (which must live as long as `owner`, e.g. a member of it) to
/// `end`. `owner` is the target; when it is destroyed the tween ends without touching the
/// field. A null owner means the field outlives every tween on it.
Tween TweenTo(const Object* owner, float* value, float end, float duration);
Tween TweenTo(const Object* owner, glm::vec2* value, glm::vec2 end, float duration);
Tween TweenTo(const Object* owner, glm::vec3* value, glm::vec3 end, float duration);
Tween TweenTo(const Object* owner, glm::vec4* value, glm::vec4 end, float duration);

// --- node transforms (target: the node) -------------------------------------------------------

Tween TweenLocalScale(Node* node, glm::vec3 end, float duration);
/// Uniform scale: all three axes to `end`.
Tween TweenLocalScale(Node* node, float end, float duration);
Tween TweenLocalPosition(Node* node, glm::vec3 end, float duration);
/// One axis of the local position; the other axes stay free for other code.
Tween TweenLocalMoveX(Node* node, float end, float duration);
Tween TweenLocalMoveY(Node* node, float end, float duration);
Tween TweenLocalMoveZ(Node* node, float end, float duration);
/// World position.
Tween TweenPosition(Node* node, glm::vec3 end, float duration);
/// Local Euler angles in degrees.
Tween TweenLocalRotation(Node* node, glm::vec3 endDegrees, float duration);

// --- punches: a shake about the current value that returns to it ---------------------------

/// Shakes the local scale by up to `punch` over `duration`, `vibrato` swings, fading out;
/// `elasticity` (0-1) scales the swings to the other side of the start value.
Tween PunchScale(Node* node, glm::vec3 punch, float duration, int vibrato = 10, float elasticity = 1.0f);
Tween PunchPosition(Node* node, glm::vec3 punch, float duration, int vibrato = 10, float elasticity = 1.0f);
/// Punch of any value through a getter and a setter.
Tween PunchTo(std::function<glm::vec3()> getter, std::function<void(glm::vec3)> setter, glm::vec3 punch, float duration,
              int vibrato = 10, float elasticity = 1.0f);

// --- sequences and control --------------------------------------------------------------------

/// A new, empty sequence that waits for Play().
Sequence NewSequence();
/// Stops every tween whose target (or id) is `target`, also those inside sequences. With
/// `complete` each first jumps to its end and calls its completion. Returns how many stopped.
int KillTweensOf(const Object* target, bool complete = false);
/// Same for a plain id given to Tween::SetId.
int KillTweensOfId(const void* key, bool complete = false);

}  // namespace engine
