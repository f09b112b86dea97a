#pragma once
// Frame-stepped routines: coroutines owned by a component and advanced once per frame by the
// engine, after the component updates. A routine runs synchronously until its first wait.
//
//   engine::Routine Blink(float seconds) {
//     co_await engine::WaitForSeconds(seconds);   // scaled game time
//     co_await engine::NextFrame();
//     co_await OtherRoutine();                    // runs a nested routine to its end
//   }
//   handle = StartRoutine(this, Blink(0.5f));
//
// A routine stops when it ends, when stopped by handle, or when its component is destroyed or
// its node leaves the active hierarchy.
//
// Compiler trap (GCC 12): temporaries inside a co_await expression can be destroyed twice. Do
// not write a lambda that captures an owning object (shared_ptr, string, vector) inside the
// co_await itself; build the awaiter first and await the named variable:
//   auto wait = engine::WaitWhile([request] { return !request->Done(); });
//   co_await wait;

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <utility>

#include "engine/task/Wait.h"

namespace engine {

class Component;
struct RoutineEntry;

class Routine {
 public:
  struct promise_type {
    RoutineEntry* entry = nullptr;           // the scheduled routine this frame belongs to
    std::coroutine_handle<> continuation;    // parent routine when nested
    Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    struct FinalAwaiter {
      bool await_ready() noexcept { return false; }
      std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> h) noexcept;
      void await_resume() noexcept {}
    };
    FinalAwaiter final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception();
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine() = default;
  explicit Routine(Handle h) : handle_(h) {}
  Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
  Routine& operator=(Routine&& other) noexcept;
  ~Routine();

  /// Awaiting a routine from another routine runs it nested until it ends.
  struct NestedAwaiter {
    Handle child;
    bool await_ready() const noexcept { return !child || child.done(); }
    std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> parent) noexcept;
    void await_resume() const noexcept {}
  };
  NestedAwaiter operator co_await() && { return NestedAwaiter{handle_}; }
  NestedAwaiter operator co_await() & { return NestedAwaiter{handle_}; }

  Handle Release() { return std::exchange(handle_, {}); }

 private:
  Handle handle_;
};

/// Identifies a started routine; a default handle refers to none.
struct RoutineHandle {
  uint64_t id = 0;
  explicit operator bool() const { return id != 0; }
  bool operator==(const RoutineHandle&) const = default;
};

/// Awaitable used by both routines and tasks: suspends until `condition` is ready.
struct WaitAwaiter {
  WaitCondition condition;
  bool await_ready() const noexcept { return false; }
  void await_suspend(std::coroutine_handle<Routine::promise_type> h);
  template <class P>
  void await_suspend(std::coroutine_handle<P> h);  // tasks; defined in Task.h
  void await_resume() const noexcept {}
};

/// Resume in the next frame.
WaitAwaiter NextFrame();
/// Resume after `seconds` of scaled game time.
WaitAwaiter WaitForSeconds(float seconds);
/// Resume after `seconds` of real time (independent of the time scale).
WaitAwaiter WaitForRealSeconds(float seconds);
/// Resume in the first frame (from the next one on) in which `predicate` is false.
WaitAwaiter WaitWhile(std::function<bool()> predicate);
/// Resume in the first frame (from the next one on) in which `predicate` is true.
WaitAwaiter WaitUntil(std::function<bool()> predicate);

/// Starts `routine` owned by `owner` (its lifetime bounds the routine). Runs it to its first
/// wait at once. Returns a handle for StopRoutine.
RoutineHandle StartRoutine(Component* owner, Routine routine);
/// Stops one routine; a handle of a finished routine is ignored.
void StopRoutine(RoutineHandle handle);
/// Stops every routine of `owner`.
void StopAllRoutines(Component* owner);
/// True while the routine runs.
bool IsRoutineRunning(RoutineHandle handle);

}  // namespace engine
