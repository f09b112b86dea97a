#include "engine/anim/Animation.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Time.h"

namespace engine {

// --- clips ------------------------------------------------------------------------------------

void Animation::AddClip(std::shared_ptr<const AnimationClip> clip, std::string name) {
  if (!clip) return;
  if (name.empty()) name = clip->Name();
  const WrapMode mode = clip->wrapMode == WrapMode::DEFAULT ? wrapMode : clip->wrapMode;
  for (auto& existing : states_) {
    if (existing->Name() == name) {
      // Replaced in place: an update or event pass may hold this state right now, and the new
      // play id ends such a pass.
      const uint64_t playId = existing->playId_ + 1;
      *existing = AnimationState(name, std::move(clip), mode);
      existing->playId_ = playId;
      return;
    }
  }
  states_.push_back(std::make_unique<AnimationState>(name, std::move(clip), mode));
  if (defaultIndex_ < 0) defaultIndex_ = 0;
}

bool Animation::SetDefaultClip(std::string_view name) {
  for (size_t i = 0; i < states_.size(); ++i) {
    if (states_[i]->Name() == name) {
      defaultIndex_ = static_cast<int>(i);
      return true;
    }
  }
  return false;
}

const AnimationClip* Animation::DefaultClip() const {
  return defaultIndex_ >= 0 && defaultIndex_ < static_cast<int>(states_.size()) ? &states_[defaultIndex_]->Clip() : nullptr;
}

AnimationState* Animation::DefaultState() {
  return defaultIndex_ >= 0 && defaultIndex_ < static_cast<int>(states_.size()) ? states_[defaultIndex_].get() : nullptr;
}

AnimationState* Animation::GetState(std::string_view name) {
  for (auto& s : states_) {
    if (s->Name() == name) return s.get();
  }
  return nullptr;
}

// --- control ----------------------------------------------------------------------------------

bool Animation::Play() {
  AnimationState* state = DefaultState();
  return state && Play(state->Name());
}

bool Animation::Play(std::string_view name) {
  AnimationState* state = GetState(name);
  if (!state) {
    Log::Warning("The animation state " + std::string(name) + " could not be played because it couldn't be found!", this);
    return false;
  }
  for (auto& other : states_) {
    if (other.get() != state && other->enabled) StopState(*other);
  }
  if (!state->enabled) {
    state->enabled = true;
    state->fresh_ = true;
    state->playId_++;
    // The time already spent in this frame was not spent playing.
    state->holdFrame_ = Time::FrameCount();
  }
  return true;
}

void Animation::StopState(AnimationState& state) {
  state.enabled = false;
  state.time = 0.0f;
  state.fresh_ = true;
  state.playId_++;
}

void Animation::Stop() {
  for (auto& s : states_) StopState(*s);
}

void Animation::Stop(std::string_view name) {
  if (AnimationState* s = GetState(name)) StopState(*s);
}

void Animation::Rewind() {
  for (auto& s : states_) {
    s->time = 0.0f;
    s->fresh_ = true;
    s->playId_++;
  }
}

void Animation::Rewind(std::string_view name) {
  if (AnimationState* s = GetState(name)) {
    s->time = 0.0f;
    s->fresh_ = true;
    s->playId_++;
  }
}

void Animation::Sample() {
  for (auto& s : states_) {
    if (s->enabled) Apply(*s, s->ClipTime());
  }
}

bool Animation::IsPlaying() const {
  return std::any_of(states_.begin(), states_.end(), [](const auto& s) { return s->enabled; });
}

bool Animation::IsPlaying(std::string_view name) const {
  for (const auto& s : states_) {
    if (s->Name() == name) return s->enabled;
  }
  return false;
}

// --- playback ---------------------------------------------------------------------------------

void Animation::OnEnable() {
  if (playAutomatically) Play();
}

void Animation::Apply(AnimationState& state, float clipTime) {
  Node* root = GetNode();
  if (!root) return;
  const auto& bindings = state.Clip().Bindings();
  state.targets_.resize(bindings.size());
  for (size_t i = 0; i < bindings.size(); ++i) {
    Node* target = state.targets_[i].Get();
    if (!target) {
      target = bindings[i].path.empty() ? root : root->Find(bindings[i].path);
      state.targets_[i].Reset(target);
    }
    if (target) AnimationClip::Apply(bindings[i], *target, clipTime);
  }
}

void Animation::OnUpdate() {
  const float dt = unscaledTime ? Time::UnscaledDeltaTime() : Time::DeltaTime();
  const uint64_t frame = Time::FrameCount();
  Ref<Component> self(this);
  // Events may play, stop or add clips; states are visited by index and checked again.
  for (size_t i = 0; i < states_.size(); ++i) {
    AnimationState& state = *states_[i];
    if (!state.enabled) continue;
    if (state.holdFrame_ == frame) {
      Apply(state, state.ClipTime());
      continue;
    }
    const float length = state.Length();
    const float from = state.time;
    const float to = from + dt * state.speed;
    state.time = to;
    const bool once = state.wrapMode == WrapMode::ONCE || state.wrapMode == WrapMode::DEFAULT;
    const bool ended = once && to >= length - 1e-6f;
    const uint64_t playId = state.playId_;
    Apply(state, ended ? length : state.ClipTime());
    if (!self || state.playId_ != playId) continue;
    const bool fresh = state.fresh_;
    if (to > from) state.fresh_ = false;
    if (ended) {
      StopState(state);
      // Events still belong to this pass: they run with the state already stopped.
      if (from < length || fresh) FireEventsBetween(state, from, length, fresh, true, false, state.playId_, self);
    } else {
      FireEvents(state, from, to, fresh);
    }
    if (!self) return;
  }
}

void Animation::FireEvents(AnimationState& state, float from, float to, bool fresh) {
  // Each step covers the playhead instants (from, to]; the first step after a start also
  // covers `from`, so an event at 0 is called. Every instant maps to one clip time, except
  // that a loop's wrap is both the end of one pass and the start of the next.
  if (!(to > from)) return;
  const float length = state.Length();
  const uint64_t playId = state.playId_;
  Ref<Component> self(this);
  if (length <= 0.0f) {
    if (fresh) FireEventsBetween(state, 0.0f, 0.0f, true, true, false, playId, self);
    return;
  }
  if (state.wrapMode != WrapMode::LOOP && state.wrapMode != WrapMode::PING_PONG) {
    if (from < length) FireEventsBetween(state, from, std::min(to, length), fresh, true, false, playId, self);
    return;
  }
  const bool pingPong = state.wrapMode == WrapMode::PING_PONG;
  const long long firstPass = static_cast<long long>(std::floor(from / length));
  const long long lastPass = static_cast<long long>(std::floor(to / length));
  // Bounded, for a huge step.
  for (long long pass = firstPass; pass <= lastPass && pass - firstPass < 64; ++pass) {
    const float passStart = static_cast<float>(pass) * length;
    const float a = std::max(from, passStart) - passStart;
    const float b = std::min(to, passStart + length) - passStart;
    const bool first = pass == firstPass;
    if (pingPong && pass % 2 != 0) {
      // Backwards: the turn at the clip's end was called by the forward pass before.
      if (b > a) FireEventsBetween(state, length - b, length - a, true, false, true, playId, self);
    } else if (pingPong) {
      if (b > a || (first && fresh)) FireEventsBetween(state, a, b, first && fresh, true, false, playId, self);
    } else {
      FireEventsBetween(state, a, b, !first || fresh, true, false, playId, self);
    }
    if (!self || state.playId_ != playId) return;
  }
}

void Animation::FireEventsBetween(AnimationState& state, float clipFrom, float clipTo, bool includeFrom, bool includeTo,
                                  bool backwards, uint64_t playId, const Ref<Component>& self) {
  // The clip is held by the state's shared pointer; keep it alive even if the state is replaced.
  std::shared_ptr<const AnimationClip> clip = state.ClipPtr();
  const auto& events = clip->Events();
  auto inRange = [&](float t) {
    return (t > clipFrom || (includeFrom && t == clipFrom)) && (t < clipTo || (includeTo && t == clipTo));
  };
  const size_t count = events.size();
  for (size_t k = 0; k < count; ++k) {
    const AnimationEvent& e = events[backwards ? count - 1 - k : k];
    if (!inRange(e.time)) continue;
    Dispatch(e);
    if (!self) return;
    // A stop, rewind or new play ends this pass, except at the end of a ONCE clip where the
    // state was stopped before its last events on purpose.
    if (state.playId_ != playId) return;
  }
}

void Animation::Dispatch(const AnimationEvent& event) {
  if (event.callback) {
    std::function<void()> callback = event.callback;
    callback();
    return;
  }
  Node* node = GetNode();
  if (!node) return;
  const auto& components = node->Components();
  const size_t count = components.size();
  for (size_t i = 0; i < count && i < components.size(); ++i) {
    Component* c = components[i].get();
    if (c->IsDestroyed()) continue;
    auto* listener = dynamic_cast<AnimationEventListener*>(c);
    if (listener && listener->OnAnimationEvent(event)) return;
  }
  Log::Warning("AnimationEvent '" + event.functionName + "' on animation '" + node->Name() + "' has no receiver", this);
}

}  // namespace engine
