/*
 * Packs every kind of tween call into a TweenManager::ValueRequest and passes it to the manager,
 * which returns the handle. Callback, field and node tweens go through three private helpers,
 * while TweenThrough and PunchTo fill the request themselves. Whatever its type, a value travels
 * as a glm::vec4 whose unused components are zero, and the request's width says how many leading
 * ones count. A null node, field or accessor gives a default Tween and never reaches the manager.
 * The kill functions look the manager up with Find and cope with there being none.
 */
#include "engine/tween/Tweens.h"

#include "engine/core/Node.h"
#include "engine/tween/TweenManager.h"

namespace engine {
namespace {

using Request = TweenManager::ValueRequest;

// Sets neither owner nor key, so both keep the request's defaults. The callbacks are taken by
// value and moved on, which hands their captures over without another copy.
Tween StartFunctions(std::function<glm::vec4()> get, std::function<void(const glm::vec4&)> set, int width, glm::vec4 end,
                     float duration) {
  Request request;
  request.access = TweenManager::Access::FUNCTIONS;
  request.width = width;
  request.get = std::move(get);
  request.set = std::move(set);
  request.end = end;
  request.duration = duration;
  return TweenManager::Get().Start(std::move(request));
}

// The void pointer drops the field's type, so access and width must describe what it really points
// to: the callers below pair a float with FLOAT_FIELD and 1, a glm::vec3 with VEC3_FIELD and 3.
// The field's address also serves as the request's key, while the owner stays separate and may be
// null.
Tween StartField(const Object* owner, void* field, TweenManager::Access access, int width, glm::vec4 end, float duration) {
  Request request;
  request.access = access;
  request.width = width;
  request.field = field;
  request.owner = owner;
  request.key = field;
  request.end = end;
  request.duration = duration;
  return TweenManager::Get().Start(std::move(request));
}

// Each mask bit selects one axis: 0x1 is x, 0x2 is y, 0x4 is z, and 0x7 is all three. The width
// stays 3 even for a single axis, so the mask alone tells which components of the end value
// matter. The node is both the thing moved and the owner.
Tween StartNode(Node* node, TweenManager::Access access, unsigned mask, glm::vec3 end, float duration, bool punch = false,
                int vibrato = 10, float elasticity = 1.0f) {
  if (!node) return Tween();
  Request request;
  request.access = access;
  request.width = 3;
  request.mask = mask;
  request.node = node;
  request.owner = node;
  request.end = glm::vec4(end, 0.0f);
  request.duration = duration;
  request.punch = punch;
  request.vibrato = vibrato;
  request.elasticity = elasticity;
  return TweenManager::Get().Start(std::move(request));
}

}  // namespace

Tween TweenTo(std::function<float()> getter, std::function<void(float)> setter, float end, float duration) {
  // Calling an empty std::function throws, so a missing getter reads as 0 instead.
  return StartFunctions([g = std::move(getter)] { return glm::vec4(g ? g() : 0.0f, 0, 0, 0); },
                        [s = std::move(setter)](const glm::vec4& v) {
                          // An empty setter makes the tween run without writing anywhere.
                          if (s) s(v.x);
                        },
                        1, glm::vec4(end, 0, 0, 0), duration);
}

Tween TweenTo(std::function<glm::vec2()> getter, std::function<void(glm::vec2)> setter, glm::vec2 end, float duration) {
  return StartFunctions([g = std::move(getter)] { return glm::vec4(g ? g() : glm::vec2(0.0f), 0, 0); },
                        [s = std::move(setter)](const glm::vec4& v) {
                          // The conversion keeps x and y and drops the two padding components.
                          if (s) s(glm::vec2(v));
                        },
                        2, glm::vec4(end, 0, 0), duration);
}

Tween TweenTo(std::function<glm::vec3()> getter, std::function<void(glm::vec3)> setter, glm::vec3 end, float duration) {
  return StartFunctions([g = std::move(getter)] { return glm::vec4(g ? g() : glm::vec3(0.0f), 0); },
                        [s = std::move(setter)](const glm::vec4& v) {
                          if (s) s(glm::vec3(v));
                        },
                        3, glm::vec4(end, 0), duration);
}

Tween TweenTo(std::function<glm::vec4()> getter, std::function<void(glm::vec4)> setter, glm::vec4 end, float duration) {
  // No padding is needed here, as the value already has the four components of the request.
  return StartFunctions([g = std::move(getter)] { return g ? g() : glm::vec4(0.0f); },
                        [s = std::move(setter)](const glm::vec4& v) {
                          if (s) s(v);
                        },
                        4, end, duration);
}

// The getter is a constant, so the tween begins at from however late the start value is read. With
// from 2 and to 5 it yields (2, 0, 0, 0), the end is (5, 0, 0, 0), and a width of 1 leaves only x
// in play.
Tween TweenValue(float from, float to, float duration, std::function<void(float)> onValue) {
  return TweenTo([from] { return from; }, std::move(onValue), to, duration);
}

// All three pointers are needed, because read and write receive the owner as their argument. The
// width is passed on unchecked and must fit the four components of a glm::vec4.
Tween TweenThrough(Object* owner, TweenRead read, TweenWrite write, int width, glm::vec4 end, float duration) {
  if (!owner || !read || !write) return Tween();
  Request request;
  request.access = TweenManager::Access::ACCESSORS;
  request.width = width;
  request.read = read;
  request.write = write;
  request.owner = owner;
  request.end = end;
  request.duration = duration;
  return TweenManager::Get().Start(std::move(request));
}

// Only the field pointer is tested in these four overloads; a null owner is allowed and passed on.
Tween TweenTo(const Object* owner, float* value, float end, float duration) {
  if (!value) return Tween();
  return StartField(owner, value, TweenManager::Access::FLOAT_FIELD, 1, glm::vec4(end, 0, 0, 0), duration);
}
Tween TweenTo(const Object* owner, glm::vec2* value, glm::vec2 end, float duration) {
  if (!value) return Tween();
  return StartField(owner, value, TweenManager::Access::VEC2_FIELD, 2, glm::vec4(end, 0, 0), duration);
}
Tween TweenTo(const Object* owner, glm::vec3* value, glm::vec3 end, float duration) {
  if (!value) return Tween();
  return StartField(owner, value, TweenManager::Access::VEC3_FIELD, 3, glm::vec4(end, 0), duration);
}
Tween TweenTo(const Object* owner, glm::vec4* value, glm::vec4 end, float duration) {
  if (!value) return Tween();
  return StartField(owner, value, TweenManager::Access::VEC4_FIELD, 4, end, duration);
}

Tween TweenLocalScale(Node* node, glm::vec3 end, float duration) {
  return StartNode(node, TweenManager::Access::NODE_LOCAL_SCALE, 0x7, end, duration);
}
// Spreads the number over the three axes, so 1.5 becomes (1.5, 1.5, 1.5).
Tween TweenLocalScale(Node* node, float end, float duration) { return TweenLocalScale(node, glm::vec3(end), duration); }
Tween TweenLocalPosition(Node* node, glm::vec3 end, float duration) {
  return StartNode(node, TweenManager::Access::NODE_LOCAL_POSITION, 0x7, end, duration);
}
Tween TweenLocalMoveX(Node* node, float end, float duration) {
  // The zeros for y and z are filler, not targets: mask 0x1 leaves those axes out.
  return StartNode(node, TweenManager::Access::NODE_LOCAL_POSITION, 0x1, glm::vec3(end, 0, 0), duration);
}
Tween TweenLocalMoveY(Node* node, float end, float duration) {
  return StartNode(node, TweenManager::Access::NODE_LOCAL_POSITION, 0x2, glm::vec3(0, end, 0), duration);
}
Tween TweenLocalMoveZ(Node* node, float end, float duration) {
  return StartNode(node, TweenManager::Access::NODE_LOCAL_POSITION, 0x4, glm::vec3(0, 0, end), duration);
}
Tween TweenPosition(Node* node, glm::vec3 end, float duration) {
  return StartNode(node, TweenManager::Access::NODE_POSITION, 0x7, end, duration);
}
Tween TweenLocalRotation(Node* node, glm::vec3 endDegrees, float duration) {
  return StartNode(node, TweenManager::Access::NODE_LOCAL_EULER, 0x7, endDegrees, duration);
}

// For punches the request's end carries the strength of the shake, not a value to arrive at. A
// punch of (0.2, 0, 0) on a scale of 1 swings x about 1 by up to 0.2 and leaves y and z alone.
Tween PunchScale(Node* node, glm::vec3 punch, float duration, int vibrato, float elasticity) {
  return StartNode(node, TweenManager::Access::NODE_LOCAL_SCALE, 0x7, punch, duration, true, vibrato, elasticity);
}
Tween PunchPosition(Node* node, glm::vec3 punch, float duration, int vibrato, float elasticity) {
  return StartNode(node, TweenManager::Access::NODE_LOCAL_POSITION, 0x7, punch, duration, true, vibrato, elasticity);
}
// Fills the request directly because StartFunctions has no parameters for the punch settings. The
// callbacks get the same empty checks and padding as in the glm::vec3 TweenTo.
Tween PunchTo(std::function<glm::vec3()> getter, std::function<void(glm::vec3)> setter, glm::vec3 punch, float duration,
              int vibrato, float elasticity) {
  Request request;
  request.access = TweenManager::Access::FUNCTIONS;
  request.width = 3;
  request.get = [g = std::move(getter)] { return glm::vec4(g ? g() : glm::vec3(0.0f), 0); };
  request.set = [s = std::move(setter)](const glm::vec4& v) {
    if (s) s(glm::vec3(v));
  };
  request.end = glm::vec4(punch, 0);
  request.duration = duration;
  request.punch = true;
  request.vibrato = vibrato;
  request.elasticity = elasticity;
  return TweenManager::Get().Start(std::move(request));
}

Sequence NewSequence() { return TweenManager::Get().NewSequence(); }

int KillTweensOf(const Object* target, bool complete) {
  // Without a manager there is nothing to stop, so the count is 0.
  TweenManager* manager = TweenManager::Find();
  return manager ? manager->KillTweensOf(target, complete) : 0;
}

int KillTweensOfId(const void* key, bool complete) {
  TweenManager* manager = TweenManager::Find();
  return manager ? manager->KillTweensOf(key, complete) : 0;
}

}  // namespace engine
