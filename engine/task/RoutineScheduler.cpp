/*
 * Connects the coroutine hooks of routines to the scheduler that steps them. Start takes the frame
 * over from the Routine, wraps it in a heap entry and runs it to its first wait; a wait stores its
 * condition and the frame to resume in that entry. Step resumes the entries that are ready, while
 * nested routines pass control to each other directly and only move the entry's current frame.
 * Stopping merely clears alive, and Compact destroys the frames later, once stepping_ is zero.
 */
#include "engine/task/RoutineScheduler.h"

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Time.h"

namespace engine {

// --- Routine ----------------------------------------------------------------------------------

Routine& Routine::operator=(Routine&& other) noexcept {
  // Without this test a self-move would destroy the frame and keep a dangling handle.
  if (this != &other) {
    if (handle_) handle_.destroy();
    handle_ = std::exchange(other.handle_, {});
  }
  return *this;
}

Routine::~Routine() {
  if (handle_) handle_.destroy();
}

// Runs when a routine ends. A nested routine passes control straight to its parent, which becomes
// the entry's current frame again; a top routine has no continuation, so control returns to the
// caller of resume.
std::coroutine_handle<> Routine::promise_type::FinalAwaiter::await_suspend(std::coroutine_handle<promise_type> h) noexcept {
  auto& promise = h.promise();
  if (promise.continuation) {
    if (promise.entry) promise.entry->current = promise.continuation;
    return promise.continuation;
  }
  return std::noop_coroutine();
}

// After logging, the coroutine still reaches its final suspend, so a nested routine that threw
// resumes its parent.
void Routine::promise_type::unhandled_exception() {
  // Frame code does not throw; a routine that does is a programming error worth seeing.
  Log::Exception(std::current_exception());
}

// The child inherits the parent's entry, so a wait inside it is recorded where Step looks.
// Returning the child starts it at once, in the same frame.
std::coroutine_handle<> Routine::NestedAwaiter::await_suspend(std::coroutine_handle<promise_type> parent) noexcept {
  child.promise().continuation = parent;
  child.promise().entry = parent.promise().entry;
  if (child.promise().entry) child.promise().entry->current = child;
  return child;
}

void WaitAwaiter::await_suspend(std::coroutine_handle<Routine::promise_type> h) {
  RoutineEntry* entry = h.promise().entry;
  // The stamp keeps a wait from ending in the frame it began in, even if its condition already
  // holds.
  condition.afterFrame = Time::FrameCount();
  if (entry) {
    entry->wait = std::move(condition);
    entry->current = h;
  }
}

WaitAwaiter NextFrame() {
  WaitAwaiter w;
  w.condition.kind = WaitCondition::Kind::NEXT_FRAME;
  return w;
}

WaitAwaiter WaitForSeconds(float seconds) {
  WaitAwaiter w;
  w.condition.kind = WaitCondition::Kind::SCALED_TIME;
  // The deadline counts from the making of the awaitable, not from the co_await: made at 10.0 with
  // 0.5 seconds, it ends at 10.5.
  w.condition.until = Time::TimeSinceStart() + seconds;
  return w;
}

WaitAwaiter WaitForRealSeconds(float seconds) {
  WaitAwaiter w;
  w.condition.kind = WaitCondition::Kind::REAL_TIME;
  w.condition.until = Time::RealtimeSinceStartup() + seconds;
  return w;
}

WaitAwaiter WaitWhile(std::function<bool()> predicate) {
  WaitAwaiter w;
  w.condition.kind = WaitCondition::Kind::WHILE;
  w.condition.predicate = std::move(predicate);
  return w;
}

WaitAwaiter WaitUntil(std::function<bool()> predicate) {
  return WaitWhile([p = std::move(predicate)] { return !p(); });
}

RoutineHandle StartRoutine(Component* owner, Routine routine) {
  return Engine::Instance().Routines().Start(owner, std::move(routine));
}
void StopRoutine(RoutineHandle handle) {
  if (Engine::HasInstance()) Engine::Instance().Routines().Stop(handle);
}
void StopAllRoutines(Component* owner) {
  if (Engine::HasInstance()) Engine::Instance().Routines().StopAll(owner);
}
bool IsRoutineRunning(RoutineHandle handle) {
  return Engine::HasInstance() && Engine::Instance().Routines().IsRunning(handle);
}

// --- RoutineScheduler -------------------------------------------------------------------------

RoutineScheduler::~RoutineScheduler() {
  for (RoutineEntry* e : entries_) {
    // Destroying the top frame also destroys the Routine objects held in it, and through them the
    // nested frames.
    if (e->top) e->top.destroy();
    delete e;
  }
}

RoutineHandle RoutineScheduler::Start(Component* owner, Routine routine) {
  Routine::Handle handle = routine.Release();
  if (!handle) return {};
  auto* entry = new RoutineEntry();
  entry->id = nextId_++;
  entry->owner = owner;
  entry->ownerKey = owner;
  entry->top = handle;
  entry->current = handle;
  handle.promise().entry = entry;
  entries_.push_back(entry);
  // Built before running, because Compact below may delete the entry of a routine that ends
  // without waiting.
  RoutineHandle result{entry->id};
  Resume(*entry);
  Compact();
  return result;
}

void RoutineScheduler::Resume(RoutineEntry& entry) {
  entry.wait = WaitCondition{};
  entry.wait.kind = WaitCondition::Kind::NONE;
  std::coroutine_handle<> h = entry.current;
  // While the count is above zero Compact does nothing, so entry stays valid even if the body
  // stops itself. It is a counter because a routine can start another, which nests Resume.
  ++stepping_;
  h.resume();
  --stepping_;
  if (entry.top.done()) entry.alive = false;
}

void RoutineScheduler::Stop(RoutineHandle handle) {
  for (RoutineEntry* e : entries_) {
    if (e->id == handle.id) e->alive = false;
  }
  Compact();
}

void RoutineScheduler::StopAll(Component* owner) {
  for (RoutineEntry* e : entries_) {
    if (e->ownerKey == owner) e->alive = false;
  }
  Compact();
}

bool RoutineScheduler::IsRunning(RoutineHandle handle) const {
  for (const RoutineEntry* e : entries_) {
    // A stopped entry that still awaits Compact already reads as not running.
    if (e->id == handle.id) return e->alive;
  }
  return false;
}

size_t RoutineScheduler::Count() const {
  size_t n = 0;
  for (const RoutineEntry* e : entries_) n += e->alive ? 1 : 0;
  return n;
}

void RoutineScheduler::Step() {
  ++stepping_;
  // Routines started during this step are appended and wait for the next frame.
  const size_t count = entries_.size();
  for (size_t i = 0; i < count; ++i) {
    RoutineEntry& e = *entries_[i];
    if (!e.alive) continue;
    Component* owner = e.owner.Get();
    // An inactive node ends the routine for good; activating the node again does not bring it
    // back.
    if (!owner || !owner->GetNode() || !owner->GetNode()->ActiveInHierarchy()) {
      e.alive = false;
      continue;
    }
    if (e.wait.Ready()) Resume(e);
  }
  --stepping_;
  Compact();
}

void RoutineScheduler::Compact() {
  // A routine may stop others (or itself) while running; frames are only freed outside of it.
  if (stepping_ > 0) return;
  std::erase_if(entries_, [](RoutineEntry* e) {
    if (e->alive) return false;
    if (e->top) e->top.destroy();
    delete e;
    return true;
  });
}

}  // namespace engine
