/*
 * Runs tweens from a pool of reusable records. Start and NewSequence take a slot and queue it in
 * active_; once per frame OnTweens walks that queue and hands the time step to Advance, which
 * writes a value, moves a sequence's playhead or ends the tween through Finish. A sequence passes
 * time down to its items through SeekSequence and SeekChild. Handles and queue entries name a
 * record by index plus generation, and because callbacks may kill or start tweens, that pair is
 * checked again after user code has run. The handle methods at the end do nothing when their pair
 * is stale.
 */
#include "engine/tween/TweenManager.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Time.h"

namespace engine {
namespace {
constexpr float PI = 3.14159265358979f;
}

TweenManager::TweenManager() {
  active_.reserve(256);
  free_.reserve(256);
}

TweenManager::~TweenManager() = default;

TweenManager& TweenManager::Get() { return Engine::Instance().GetSystem<TweenManager>(); }

// Handle methods use this instead of Get, so asking a stale handle never creates the manager, and
// a handle that outlives the engine reads as inactive.
TweenManager* TweenManager::Find() { return Engine::HasInstance() ? Engine::Instance().FindSystem<TweenManager>() : nullptr; }

// --- records ----------------------------------------------------------------------------------

uint32_t TweenManager::Allocate() {
  uint32_t index;
  if (!free_.empty()) {
    index = free_.back();
    free_.pop_back();
  } else {
    index = static_cast<uint32_t>(records_.size());
    records_.emplace_back();
  }
  Record& r = records_[index];
  // Generation 0 belongs to default handles, which also carry index 0. Wrapping from 4294967295
  // straight to 1 keeps them from matching a live record in slot 0.
  uint32_t generation = r.generation + 1;
  if (generation == 0) generation = 1;
  std::vector<Item> items = std::move(r.items);  // keep the capacity for the next sequence
  items.clear();
  // Wipes what the previous user left, such as parent, started and the guard; the generation and
  // the emptied items vector are carried over.
  r = Record{};
  r.items = std::move(items);
  r.generation = generation;
  r.used = true;
  r.time = defaultTime_;
  // OnTweens skips a record in its hold frame, so a new tween is not charged for time that passed
  // before it existed.
  r.holdFrame = Time::FrameCount();
  return index;
}

void TweenManager::Release(uint32_t index) {
  Record& r = records_[index];
  // Stops a second release, which would put the index into free_ twice and let two tweens share
  // one record.
  if (!r.used) return;
  r.used = false;
  r.generation++;
  if (r.generation == 0) r.generation = 1;
  // Items already left the count when AddItem gave them a parent.
  if (r.parent == NONE) activeCount_--;
  // Items die with their sequence; a callback that is running holds its own copy.
  std::vector<uint32_t> children;
  // Children are gathered before the items are cleared. An item is never itself a sequence, so the
  // recursion goes one level deep.
  if (r.isSequence) {
    for (const Item& item : r.items) {
      if (item.child != NONE && Alive(item.child, item.childGeneration)) children.push_back(item.child);
    }
  }
  r.items.clear();
  // Dropped now rather than on reuse, so an idle slot does not keep captured objects alive.
  r.get = nullptr;
  r.set = nullptr;
  r.read = nullptr;
  r.write = nullptr;
  r.onComplete = nullptr;
  r.onUpdate = nullptr;
  r.owner.Reset();
  free_.push_back(index);
  for (uint32_t child : children) Release(child);
}

// The generation matters once a slot is reused: used is true again, but a handle from the earlier
// tween still fails the last test.
bool TweenManager::Alive(uint32_t index, uint32_t generation) const {
  return index < records_.size() && records_[index].used && records_[index].generation == generation;
}

TweenManager::Record* TweenManager::Resolve(uint32_t index, uint32_t generation) {
  return Alive(index, generation) ? &records_[index] : nullptr;
}

const TweenManager::Record* TweenManager::Resolve(uint32_t index, uint32_t generation) const {
  return Alive(index, generation) ? &records_[index] : nullptr;
}

// A tween without a target also has an empty owner; guarded tells it apart from one whose target
// was destroyed.
bool TweenManager::TargetGone(const Record& r) const { return r.guarded && !r.owner; }

// --- starting ---------------------------------------------------------------------------------

Tween TweenManager::Start(ValueRequest request) {
  uint32_t index = Allocate();
  Record& r = records_[index];
  r.access = request.access;
  r.width = std::clamp(request.width, 1, 4);
  r.mask = request.mask;
  r.field = request.field;
  r.node = request.node;
  r.get = std::move(request.get);
  r.set = std::move(request.set);
  r.read = request.read;
  r.write = request.write;
  r.to = request.end;
  r.duration = std::max(0.0f, request.duration);
  r.punch = request.punch;
  r.vibrato = std::max(1, request.vibrato);
  r.elasticity = std::clamp(request.elasticity, 0.0f, 1.0f);
  // An owner is both guard and kill key. With a bare key nothing tracks lifetime, so whatever the
  // tween writes to must outlive it or the tween must be killed first.
  if (request.owner) {
    r.owner.Reset(const_cast<Object*>(request.owner));
    r.guarded = true;
    r.key = request.owner;
  } else {
    r.key = request.key;
  }
  activeCount_++;
  active_.push_back({index, r.generation});
  return Tween(index, r.generation);
}

// The record is queued and counted at once but skipped while paused, so a sequence that is never
// played holds its slot until it is killed.
Sequence TweenManager::NewSequence() {
  uint32_t index = Allocate();
  Record& r = records_[index];
  r.isSequence = true;
  r.paused = true;
  r.ease = Ease::LINEAR;
  activeCount_++;
  active_.push_back({index, r.generation});
  return Sequence(index, r.generation);
}

// --- values -----------------------------------------------------------------------------------

glm::vec4 TweenManager::Read(const Record& r) const {
  switch (r.access) {
    case Access::FUNCTIONS: return r.get ? r.get() : glm::vec4(0.0f);
    case Access::FLOAT_FIELD: return glm::vec4(*static_cast<const float*>(r.field), 0, 0, 0);
    case Access::VEC2_FIELD: return glm::vec4(*static_cast<const glm::vec2*>(r.field), 0, 0);
    case Access::VEC3_FIELD: return glm::vec4(*static_cast<const glm::vec3*>(r.field), 0);
    case Access::VEC4_FIELD: return *static_cast<const glm::vec4*>(r.field);
    case Access::NODE_LOCAL_POSITION: return glm::vec4(r.node->localPosition, 0);
    case Access::NODE_POSITION: return glm::vec4(r.node->Position(), 0);
    case Access::NODE_LOCAL_SCALE: return glm::vec4(r.node->localScale, 0);
    case Access::NODE_LOCAL_EULER: return glm::vec4(r.node->LocalEulerAngles(), 0);
    case Access::ACCESSORS: {
      Object* owner = r.owner.Get();
      return owner && r.read ? r.read(*owner) : glm::vec4(0.0f);
    }
  }
  return glm::vec4(0.0f);
}

void TweenManager::Write(Record& r, const glm::vec4& value) {
  // Only masked components change, so a tween of one axis leaves the others to other code.
  auto merge = [&](glm::vec4 current) {
    // With mask 0b0010 only y comes from the tween; the other components are taken from the value
    // as it is now, not as it was at the start.
    for (int i = 0; i < 4; ++i) {
      if (r.mask & (1u << i)) current[i] = value[i];
    }
    return current;
  };
  switch (r.access) {
    case Access::FUNCTIONS:
      if (r.set) r.set(r.mask == 0xF ? value : merge(r.get ? r.get() : glm::vec4(0.0f)));
      return;
    case Access::FLOAT_FIELD: *static_cast<float*>(r.field) = value.x; return;
    case Access::VEC2_FIELD: *static_cast<glm::vec2*>(r.field) = glm::vec2(merge(Read(r))); return;
    case Access::VEC3_FIELD: *static_cast<glm::vec3*>(r.field) = glm::vec3(merge(Read(r))); return;
    case Access::VEC4_FIELD: *static_cast<glm::vec4*>(r.field) = merge(Read(r)); return;
    case Access::NODE_LOCAL_POSITION: r.node->localPosition = glm::vec3(merge(Read(r))); return;
    case Access::NODE_POSITION: r.node->SetPosition(glm::vec3(merge(Read(r)))); return;
    case Access::NODE_LOCAL_SCALE: r.node->localScale = glm::vec3(merge(Read(r))); return;
    case Access::NODE_LOCAL_EULER: r.node->SetLocalEulerAngles(glm::vec3(merge(Read(r)))); return;
    case Access::ACCESSORS:
      if (Object* owner = r.owner.Get(); owner && r.write) r.write(*owner, r.mask == 0xF ? value : merge(Read(r)));
      return;
  }
}

// Running time over all rounds, without the delay: 0.5 seconds with 3 loops gives 1.5. Elapsed
// time never reaches infinity, so an endless tween runs until it is killed or its target is gone.
float TweenManager::Span(const Record& r) const {
  if (r.isSequence) return r.duration;
  if (r.loops < 0) return INFINITY;
  return r.duration * static_cast<float>(std::max(1, r.loops));
}

// A YOYO tween comes back on every second round, so 2 loops end at the start value and 3 loops at
// the end value. A punch ends where it began.
glm::vec4 TweenManager::EndValue(const Record& r) const {
  if (r.punch) return r.from;
  const bool backwards = r.loopType == LoopType::YOYO && r.loops > 0 && r.loops % 2 == 0;
  return backwards ? r.from : r.to;
}

// Splits the time into a round and a position within it. With duration 0.5, time 0.7 is round 1 at
// t = 0.4; under YOYO that odd round runs backwards, giving t = 0.6.
glm::vec4 TweenManager::ValueAt(const Record& r, float tweenTime) const {
  // Avoids dividing by zero. An endless tween of length 0 does get here, because its infinite span
  // keeps Advance from finishing it.
  if (r.duration <= 0.0f) return EndValue(r);
  float round = std::floor(tweenTime / r.duration);
  float t = (tweenTime - round * r.duration) / r.duration;
  if (r.loopType == LoopType::YOYO && static_cast<long long>(round) % 2 == 1) t = 1.0f - t;
  if (r.punch) {
    // Swings about the start value `vibrato` times, shrinking to nothing at the end; the
    // swings away from the punch direction are scaled by the elasticity.
    float swing = std::sin(t * static_cast<float>(r.vibrato) * PI);
    // For a punch, `to` is an offset, not a target. With vibrato 10 and elasticity 0.5, t = 0.05
    // gives 0.95 of the offset, and t = 0.15 gives -1 * 0.5 * 0.85 = -0.425 of it.
    if (swing < 0.0f) swing *= r.elasticity;
    return r.from + r.to * (swing * (1.0f - t));
  }
  return r.from + (r.to - r.from) * EaseValue(r.ease, t);
}

// --- stepping ---------------------------------------------------------------------------------

void TweenManager::OnTweens() {
  const uint64_t frame = Time::FrameCount();
  const float scaled = Time::DeltaTime();
  const float unscaled = Time::UnscaledDeltaTime();
  ++stepping_;
  // Tweens started by callbacks during this loop are appended and wait for the next frame.
  const size_t count = active_.size();
  for (size_t i = 0; i < count; ++i) {
    // Copied because a callback that starts a tween appends to active_, which may move its
    // storage.
    const Entry entry = active_[i];
    Record* r = Resolve(entry.index, entry.generation);
    // Items are moved by their sequence; stepping them here as well would drive them from two
    // clocks.
    if (!r || r->parent != NONE || r->paused || r->holdFrame == frame) continue;
    if (TargetGone(*r)) {
      Release(entry.index);
      continue;
    }
    Advance(entry.index, r->time == TweenTime::UNSCALED ? unscaled : scaled);
  }
  --stepping_;
  // Removal waits until the loop is over so that positions stay put. Entries that joined a
  // sequence can go for good, since an item never becomes top-level again.
  std::erase_if(active_, [this](const Entry& e) { return !Alive(e.index, e.generation) || records_[e.index].parent != NONE; });
}

// The reference survives callbacks that start tweens, because appending to a deque does not move
// its elements. The content may change, so the generation is kept for comparison.
void TweenManager::Advance(uint32_t index, float dt) {
  Record& r = records_[index];
  const uint32_t generation = r.generation;
  if (r.delayLeft > 0.0f) {
    r.delayLeft -= dt;
    if (r.delayLeft > 0.0f) return;
    // Time beyond the delay goes into the motion: 0.05 left and a step of 0.08 start the tween
    // with 0.03.
    dt = -r.delayLeft;
    r.delayLeft = 0.0f;
  }
  if (r.isSequence) {
    SeekSequence(index, r.elapsed + dt);
    return;
  }
  if (!r.started) {
    // Read on the first step after the delay, so changes made to the value while the tween waited
    // become its start.
    r.from = Read(r);
    r.started = true;
  }
  r.elapsed += dt;
  // Frame steps summed in float fall a hair short of round durations; do not wait a frame more.
  if (r.elapsed >= Span(r) - 1e-5f) {
    Finish(index);
    return;
  }
  Write(r, ValueAt(r, r.elapsed));
  // A setter may kill this tween, and the slot may by then hold another one whose onUpdate must
  // not run.
  if (!Alive(index, generation)) return;
  if (r.onUpdate) {
    // The copy lets the callback kill its own tween, which clears r.onUpdate during the call.
    std::function<void()> callback = r.onUpdate;
    callback();
  }
}

void TweenManager::Finish(uint32_t index) {
  Record& r = records_[index];
  if (!r.isSequence) {
    // A tween can be completed before its first step. Its start value is still needed, as a punch
    // or an even YOYO count ends on it.
    if (!r.started) {
      r.from = Read(r);
      r.started = true;
    }
    const uint32_t generation = r.generation;
    Write(r, EndValue(r));
    if (!Alive(index, generation)) return;
    if (r.onUpdate) {
      std::function<void()> callback = r.onUpdate;
      callback();
      if (!Alive(index, generation)) return;
    }
  }
  // Taken out before Release clears it and called afterwards, so inside OnComplete the handle
  // already reads inactive and the slot is free for a new tween.
  std::function<void()> callback = std::move(records_[index].onComplete);
  Release(index);
  if (callback) callback();
}

// The item's delay is subtracted on each seek rather than counted down. Start 1.0, delay 0.2 and
// playhead 1.5 give localTime 0.5 and tween time 0.3.
void TweenManager::SeekChild(uint32_t index, float localTime) {
  Record& r = records_[index];
  if (TargetGone(r)) {
    Release(index);
    return;
  }
  if (localTime < r.delay) return;
  const float t = localTime - r.delay;
  if (!r.started) {
    r.from = Read(r);
    r.started = true;
  }
  r.elapsed = t;
  if (t >= Span(r) - 1e-5f) {
    Finish(index);
    return;
  }
  const uint32_t generation = r.generation;
  Write(r, ValueAt(r, t));
  if (Alive(index, generation) && r.onUpdate) {
    std::function<void()> callback = r.onUpdate;
    callback();
  }
}

void TweenManager::SeekSequence(uint32_t index, float time) {
  Record* r = &records_[index];
  const uint32_t generation = r->generation;
  if (!r->sorted) {
    // The stable sort keeps items with equal start times in the order they were added.
    std::stable_sort(r->items.begin(), r->items.end(), [](const Item& a, const Item& b) { return a.start < b.start; });
    r->sorted = true;
  }
  r->started = true;
  // At the end every item is brought to its own end, whatever float rounding left over.
  const bool atEnd = time >= r->duration - 1e-5f;
  time = std::min(time, r->duration);
  r->elapsed = time;
  // Items are visited in timeline order, each brought to the playhead; callbacks and child
  // completions may kill the sequence itself, so it is looked up again after each of them.
  for (size_t i = 0; i < records_[index].items.size(); ++i) {
    r = &records_[index];
    Item& item = r->items[i];
    if (item.done) continue;
    // Items are sorted, so the first one past the playhead ends the pass. At the end the test is
    // waived: a playhead at 0.999995 must still run a callback placed at 1.0.
    if (item.start > time && !atEnd) break;
    if (item.child == NONE) {
      // Marked before the call, so a callback that completes its own sequence is not run a second
      // time.
      item.done = true;
      std::function<void()> callback = std::move(item.callback);
      if (callback) callback();
    } else if (!Alive(item.child, item.childGeneration)) {
      item.done = true;
    } else {
      SeekChild(item.child, atEnd ? INFINITY : time - item.start);
      // A finished child has released its record, so a dead pair is the sign that the item is
      // done.
      if (Alive(index, generation) && !Alive(records_[index].items[i].child, records_[index].items[i].childGeneration)) {
        records_[index].items[i].done = true;
      }
    }
    if (!Alive(index, generation)) return;
  }
  r = &records_[index];
  if (atEnd) {
    for (const Item& item : r->items) {
      if (!item.done) return;
    }
    Finish(index);
  }
}

// --- control ----------------------------------------------------------------------------------

bool TweenManager::AddItem(uint32_t sequence, float start, Tween tween) {
  Record* seq = Resolve(sequence, records_[sequence].generation);
  Record* child = Resolve(tween.index_, tween.generation_);
  if (!seq || !child) {
    Log::Warning("Tween: cannot add an inactive tween to a sequence");
    return false;
  }
  // Once started, the items are sorted and partly played, and SeekSequence may be walking them
  // right now.
  if (seq->started) {
    Log::Warning("Tween: a sequence cannot take new items once it has started");
    return false;
  }
  if (child->isSequence || child->parent != NONE || child->started || tween.index_ == sequence) {
    Log::Warning("Tween: only a new tween can be added to a sequence, and only to one");
    return false;
  }
  if (child->loops < 0) child->loops = 1;  // an endless item would never let the sequence end
  child->parent = sequence;
  activeCount_--;
  Item item;
  item.start = std::max(0.0f, start);
  item.child = tween.index_;
  item.childGeneration = tween.generation_;
  seq->items.push_back(std::move(item));
  // Kept without the tween's delay, so Join lines up with the item's place on the timeline, not
  // with the moment it begins to move.
  seq->lastStart = std::max(0.0f, start);
  // Delay and all rounds count: start 1.0, delay 0.2 and two rounds of 0.3 reach 1.8. A shorter
  // tween joined to a longer one leaves the length unchanged.
  seq->duration = std::max(seq->duration, seq->lastStart + child->delay + Span(*child));
  seq->sorted = false;
  return true;
}

void TweenManager::KillRecord(uint32_t index, bool complete) {
  Record& r = records_[index];
  if (!r.used) return;
  if (!complete || TargetGone(r)) {
    Release(index);
    return;
  }
  if (r.isSequence) {
    const uint32_t generation = r.generation;
    r.delayLeft = 0.0f;
    // Seeking to the full length plays the remaining items and callbacks in timeline order, and
    // normally finishes the sequence as well.
    SeekSequence(index, r.duration);
    if (Alive(index, generation)) Finish(index);  // items that could not end (killed) are dropped
    return;
  }
  Finish(index);
}

int TweenManager::KillTweensOf(const void* key, bool complete) {
  // Tweens with neither target nor id have a null key, so a null argument would otherwise stop all
  // of them.
  if (!key) return 0;
  int killed = 0;
  if (!complete) {
    // No callbacks run, so the records can be released in place (this runs every frame for
    // some widgets, and allocates nothing).
    for (uint32_t i = 0; i < records_.size(); ++i) {
      if (records_[i].used && records_[i].key == key) {
        Release(i);
        ++killed;
      }
    }
    return killed;
  }
  // Completions may start tweens with the same key; only those present now are completed.
  std::vector<std::pair<uint32_t, uint32_t>> matches;
  for (uint32_t i = 0; i < records_.size(); ++i) {
    const Record& r = records_[i];
    if (r.used && r.key == key) matches.emplace_back(i, r.generation);
  }
  for (auto [index, generation] : matches) {
    // Completing an earlier match may have ended this one, for instance an item whose sequence was
    // completed first.
    if (!Alive(index, generation)) continue;
    KillRecord(index, complete);
    ++killed;
  }
  return killed;
}

void TweenManager::KillAll(bool complete) {
  for (uint32_t i = 0; i < records_.size(); ++i) {
    if (records_[i].used && records_[i].parent == NONE) KillRecord(i, complete);
  }
}

// --- handles ----------------------------------------------------------------------------------

namespace {
// Has no access to the manager's private members, so it passes index and generation on, and the
// lambdas, written inside friend classes, resolve them.
template <class F>
void WithRecord(uint32_t index, uint32_t generation, F&& f) {
  TweenManager* manager = TweenManager::Find();
  if (manager) f(*manager, index, generation);
}
}  // namespace

bool Tween::IsActive() const {
  TweenManager* m = TweenManager::Find();
  return m && m->Alive(index_, generation_);
}

bool Tween::IsPlaying() const {
  TweenManager* m = TweenManager::Find();
  if (!m) return false;
  const auto* r = m->Resolve(index_, generation_);
  if (!r) return false;
  if (r->parent != TweenManager::NONE) {
    // A sequence moves its items without looking at their own paused flags, so the parent's flag
    // decides.
    const auto& parent = m->records_[r->parent];
    return !parent.paused;
  }
  return !r->paused;
}

float Tween::Elapsed() const {
  TweenManager* m = TweenManager::Find();
  const auto* r = m ? m->Resolve(index_, generation_) : nullptr;
  return r ? r->elapsed : 0.0f;
}

float Tween::Duration() const {
  TweenManager* m = TweenManager::Find();
  const auto* r = m ? m->Resolve(index_, generation_) : nullptr;
  return r ? r->duration : 0.0f;
}

Tween& Tween::SetDelay(float seconds) {
  WithRecord(index_, generation_, [&](TweenManager& m, uint32_t i, uint32_t g) {
    auto* r = m.Resolve(i, g);
    // An item is refused because its sequence's length already includes the delay it had when
    // added.
    if (!r || r->started || r->parent != TweenManager::NONE) return;
    r->delay = std::max(0.0f, seconds);
    r->delayLeft = r->delay;
  });
  return *this;
}

Tween& Tween::SetEase(Ease ease) {
  WithRecord(index_, generation_, [&](TweenManager& m, uint32_t i, uint32_t g) {
    // ValueAt reads the ease on each step, so a change applies from the next write. Sequences and
    // punches do not use it.
    if (auto* r = m.Resolve(i, g)) r->ease = ease;
  });
  return *this;
}

Tween& Tween::SetLoops(int loops, LoopType type) {
  WithRecord(index_, generation_, [&](TweenManager& m, uint32_t i, uint32_t g) {
    auto* r = m.Resolve(i, g);
    if (!r || r->isSequence || r->parent != TweenManager::NONE) return;
    // A count of 0 becomes 1. Items were turned away above, as their sequence's length was
    // computed from the old count.
    r->loops = loops < 0 ? -1 : std::max(1, loops);
    r->loopType = type;
  });
  return *this;
}

Tween& Tween::SetUpdate(TweenTime time) {
  WithRecord(index_, generation_, [&](TweenManager& m, uint32_t i, uint32_t g) {
    if (auto* r = m.Resolve(i, g)) r->time = time;
  });
  return *this;
}

Tween& Tween::SetTarget(const Object* target) {
  WithRecord(index_, generation_, [&](TweenManager& m, uint32_t i, uint32_t g) {
    auto* r = m.Resolve(i, g);
    if (!r) return;
    // Replaces a key set through SetId; a null target clears both key and guard.
    r->key = target;
    r->owner.Reset(const_cast<Object*>(target));
    r->guarded = target != nullptr;
  });
  return *this;
}

Tween& Tween::SetId(const void* key) {
  WithRecord(index_, generation_, [&](TweenManager& m, uint32_t i, uint32_t g) {
    // Changes the key alone. A guard from an earlier target stays, but KillTweensOf no longer
    // finds the tween by that target.
    if (auto* r = m.Resolve(i, g)) r->key = key;
  });
  return *this;
}

Tween& Tween::OnComplete(std::function<void()> callback) {
  WithRecord(index_, generation_, [&](TweenManager& m, uint32_t i, uint32_t g) {
    if (auto* r = m.Resolve(i, g)) r->onComplete = std::move(callback);
  });
  return *this;
}

Tween& Tween::OnUpdate(std::function<void()> callback) {
  WithRecord(index_, generation_, [&](TweenManager& m, uint32_t i, uint32_t g) {
    if (auto* r = m.Resolve(i, g)) r->onUpdate = std::move(callback);
  });
  return *this;
}

void Tween::Play() {
  WithRecord(index_, generation_, [&](TweenManager& m, uint32_t i, uint32_t g) {
    auto* r = m.Resolve(i, g);
    // A tween that is already running is left alone, since a new hold frame could cost it a step.
    if (!r || !r->paused || r->parent != TweenManager::NONE) return;
    r->paused = false;
    // Time passed in this frame was spent paused.
    r->holdFrame = Time::FrameCount();
  });
}

void Tween::Pause() {
  WithRecord(index_, generation_, [&](TweenManager& m, uint32_t i, uint32_t g) {
    auto* r = m.Resolve(i, g);
    if (r && r->parent == TweenManager::NONE) r->paused = true;
  });
}

void Tween::Kill(bool complete) {
  WithRecord(index_, generation_, [&](TweenManager& m, uint32_t i, uint32_t g) {
    if (m.Alive(i, g)) m.KillRecord(i, complete);
  });
}

// --- sequences --------------------------------------------------------------------------------

Sequence& Sequence::Append(Tween tween) {
  WithRecord(index_, generation_, [&](TweenManager& m, uint32_t i, uint32_t g) {
    auto* r = m.Resolve(i, g);
    if (r) m.AddItem(i, r->duration, tween);
  });
  return *this;
}

Sequence& Sequence::Join(Tween tween) {
  WithRecord(index_, generation_, [&](TweenManager& m, uint32_t i, uint32_t g) {
    auto* r = m.Resolve(i, g);
    if (r) m.AddItem(i, r->lastStart, tween);
  });
  return *this;
}

Sequence& Sequence::Insert(float atSeconds, Tween tween) {
  WithRecord(index_, generation_, [&](TweenManager& m, uint32_t i, uint32_t g) {
    if (m.Resolve(i, g)) m.AddItem(i, atSeconds, tween);
  });
  return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
  WithRecord(index_, generation_, [&](TweenManager& m, uint32_t i, uint32_t g) {
    auto* r = m.Resolve(i, g);
    if (!r || r->started) return;
    // Moves the end where the next Append lands but not lastStart, so Join still pairs with the
    // tween before the interval.
    r->duration += std::max(0.0f, seconds);
  });
  return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> callback) {
  WithRecord(index_, generation_, [&](TweenManager& m, uint32_t i, uint32_t g) {
    auto* r = m.Resolve(i, g);
    if (r) InsertCallback(r->duration, std::move(callback));
  });
  return *this;
}

Sequence& Sequence::InsertCallback(float atSeconds, std::function<void()> callback) {
  WithRecord(index_, generation_, [&](TweenManager& m, uint32_t i, uint32_t g) {
    auto* r = m.Resolve(i, g);
    if (!r) return;
    if (r->started) {
      Log::Warning("Tween: a sequence cannot take new items once it has started");
      return;
    }
    TweenManager::Item item;
    item.start = std::max(0.0f, atSeconds);
    item.callback = std::move(callback);
    // A callback past the end stretches the timeline: placed at 2.0 in a sequence of 1.5, it makes
    // the length 2.0.
    r->duration = std::max(r->duration, item.start);
    r->items.push_back(std::move(item));
    r->sorted = false;
  });
  return *this;
}

}  // namespace engine
