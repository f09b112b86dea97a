#pragma once
// Asynchronous tasks on C++20 coroutines. A task is lazy: it starts when awaited or when handed
// to RunTask. Its continuations resume on the main thread, between frames, when what it awaits
// is ready. A failure travels to the awaiting task as an exception; a detached task's failure
// is reported to the log.
//
//   engine::Task<int> Load() { co_await engine::NextFrame(); co_return 42; }
//   engine::Task<void> Boot() { int n = co_await Load(); ... }
//   engine::RunTask(Boot(), this);

#include <coroutine>
#include <exception>
#include <optional>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/Object.h"
#include "engine/task/Routine.h"

namespace engine {

struct TaskRoot;

namespace detail {

struct TaskPromiseBase {
  std::coroutine_handle<> continuation;
  std::exception_ptr error;
  TaskRoot* root = nullptr;
  std::suspend_always initial_suspend() noexcept { return {}; }
  struct FinalAwaiter {
    bool await_ready() noexcept { return false; }
    template <class P>
    std::coroutine_handle<> await_suspend(std::coroutine_handle<P> h) noexcept {
      auto next = h.promise().continuation;
      return next ? next : std::noop_coroutine();
    }
    void await_resume() noexcept {}
  };
  FinalAwaiter final_suspend() noexcept { return {}; }
  void unhandled_exception() { error = std::current_exception(); }
};

/// Registers a suspended task coroutine with the engine's task scheduler.
void ScheduleTaskWait(std::coroutine_handle<> handle, TaskRoot* root, WaitCondition condition);

}  // namespace detail

template <class T>
class Task;

namespace detail {

/// The promise of a task of T: stores the value (none for void).
template <class T>
struct TaskPromise : TaskPromiseBase {
  std::optional<T> value;
  Task<T> get_return_object();
  template <class U>
  void return_value(U&& v) {
    value.emplace(std::forward<U>(v));
  }
};

template <>
struct TaskPromise<void> : TaskPromiseBase {
  Task<void> get_return_object();
  void return_void() {}
};

}  // namespace detail

template <class T = void>
class Task {
 public:
  using promise_type = detail::TaskPromise<T>;
  using Handle = std::coroutine_handle<promise_type>;

  Task() = default;
  explicit Task(Handle h) : handle_(h) {}
  Task(Task&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
  Task& operator=(Task&& other) noexcept {
    if (this != &other) {
      if (handle_) handle_.destroy();
      handle_ = std::exchange(other.handle_, {});
    }
    return *this;
  }
  ~Task() {
    if (handle_) handle_.destroy();
  }

  bool Done() const { return !handle_ || handle_.done(); }

  struct Awaiter {
    Handle child;
    bool await_ready() const noexcept { return !child || child.done(); }
    template <class P>
    std::coroutine_handle<> await_suspend(std::coroutine_handle<P> parent) noexcept {
      child.promise().continuation = parent;
      child.promise().root = parent.promise().root;
      return child;
    }
    T await_resume() {
      if (child.promise().error) std::rethrow_exception(child.promise().error);
      if constexpr (!std::is_void_v<T>) return std::move(*child.promise().value);
    }
  };
  Awaiter operator co_await() && { return Awaiter{handle_}; }

  Handle RawHandle() const { return handle_; }
  Handle Release() { return std::exchange(handle_, {}); }

 private:
  Handle handle_;
};

namespace detail {
template <class T>
Task<T> TaskPromise<T>::get_return_object() {
  return Task<T>(std::coroutine_handle<TaskPromise<T>>::from_promise(*this));
}
inline Task<void> TaskPromise<void>::get_return_object() {
  return Task<void>(std::coroutine_handle<TaskPromise<void>>::from_promise(*this));
}
}  // namespace detail

template <class P>
void WaitAwaiter::await_suspend(std::coroutine_handle<P> h) {
  detail::ScheduleTaskWait(h, h.promise().root, std::move(condition));
}

/// Starts `task` detached. If `owner` is given and is destroyed before the task ends, the task
/// is dropped at its next wait. A failure is logged as an exception.
void RunTask(Task<void> task, const Object* owner = nullptr);

/// Runs all `tasks` at the same time and ends when every one has ended. The first failure (in
/// list order) is raised after all have ended.
Task<void> WhenAll(std::vector<Task<void>> tasks);

}  // namespace engine
