/*
 * Runs detached tasks and resumes their suspended coroutines. Run gives a task a root and starts
 * it; each wait below it is queued with that root, and Step takes out the waits that are over,
 * resumes them and then frees what has ended. When a root's owner is gone, its waits are discarded
 * and the whole task is destroyed. Finish does nothing while stepping_ is above zero, so a task
 * that ends inside a resumption is freed afterwards.
 */
#include "engine/task/TaskScheduler.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace engine {

namespace detail {
void ScheduleTaskWait(std::coroutine_handle<> handle, TaskRoot* root, WaitCondition condition) {
  condition.afterFrame = Time::FrameCount();
  Engine::Instance().Tasks().Wait(handle, root, std::move(condition));
}
}  // namespace detail

void RunTask(Task<void> task, const Object* owner) { Engine::Instance().Tasks().Run(std::move(task), owner); }

Task<void> WhenAll(std::vector<Task<void>> tasks) {
  // Every child shares this task's root but has no continuation: they run side by side and
  // this task polls them.
  struct RootProbe {
    TaskRoot* root = nullptr;
    bool await_ready() const noexcept { return false; }
    // Returning false continues the coroutine at once; the probe suspends only to read the root
    // out of the promise.
    bool await_suspend(std::coroutine_handle<Task<void>::promise_type> h) noexcept {
      root = h.promise().root;
      return false;
    }
    TaskRoot* await_resume() const noexcept { return root; }
  };
  TaskRoot* root = co_await RootProbe{};
  for (auto& t : tasks) {
    auto h = t.RawHandle();
    if (!h) continue;
    h.promise().root = root;
    h.resume();
  }
  // The predicate refers to the list in this coroutine's own frame. It is first tested in a later
  // frame, so even an empty list takes one.
  co_await WaitWhile([&tasks] {
    for (const auto& t : tasks) {
      if (!t.Done()) return true;
    }
    return false;
  });
  for (auto& t : tasks) {
    auto h = t.RawHandle();
    if (h && h.promise().error) std::rethrow_exception(h.promise().error);
  }
}

TaskScheduler::~TaskScheduler() {
  // Waits go first, since their predicates may refer to data in the frames destroyed below.
  waiting_.clear();
  for (TaskRoot* r : roots_) {
    if (r->handle) r->handle.destroy();
    delete r;
  }
}

void TaskScheduler::Run(Task<void> task, const Object* owner) {
  auto handle = task.Release();
  if (!handle) return;
  auto* root = new TaskRoot();
  root->handle = handle;
  if (owner) {
    root->owner = const_cast<Object*>(owner);
    root->hasOwner = true;
  }
  // A task starts suspended, so its root is in place before the body reaches a wait.
  handle.promise().root = root;
  roots_.push_back(root);
  ++stepping_;
  handle.resume();
  --stepping_;
  Finish();
}

void TaskScheduler::Wait(std::coroutine_handle<> handle, TaskRoot* root, WaitCondition condition) {
  waiting_.push_back({handle, root, std::move(condition)});
}

size_t TaskScheduler::Pending() const {
  size_t n = 0;
  for (const TaskRoot* r : roots_) n += (r->alive && !r->handle.done()) ? 1 : 0;
  return n;
}

void TaskScheduler::Step() {
  // Take out the waits that are over first: resuming may add new waits.
  ready_.clear();
  for (size_t i = 0; i < waiting_.size();) {
    Waiting& w = waiting_[i];
    bool dropped = w.root && (!w.root->alive || (w.root->hasOwner && !w.root->owner));
    if (dropped) {
      // Marking the root makes its other waits drop as well and lets Finish free it.
      if (w.root) w.root->alive = false;
      waiting_.erase(waiting_.begin() + static_cast<long>(i));
    } else if (w.condition.Ready()) {
      ready_.push_back(std::move(w));
      // Erasing in place keeps the order in which waits were added; i stays because the next wait
      // slides into this slot.
      waiting_.erase(waiting_.begin() + static_cast<long>(i));
    } else {
      ++i;
    }
  }
  std::vector<Waiting> resuming;
  resuming.swap(ready_);
  ++stepping_;
  for (Waiting& w : resuming) {
    if (w.root && !w.root->alive) continue;
    w.handle.resume();
  }
  --stepping_;
  Finish();
}

void TaskScheduler::Finish() {
  // Frames are freed only outside of resumption, so no pending resume can point at them.
  if (stepping_ > 0) return;
  std::erase_if(roots_, [this](TaskRoot* r) {
    bool done = r->handle.done();
    bool dropped = !r->alive || (r->hasOwner && !r->owner);
    if (!done && !dropped) return false;
    if (done && r->handle.promise().error) Log::Exception(r->handle.promise().error);
    // Forget waits of a dropped task before its frames go.
    std::erase_if(waiting_, [r](const Waiting& w) { return w.root == r; });
    r->handle.destroy();
    delete r;
    return true;
  });
}

}  // namespace engine
