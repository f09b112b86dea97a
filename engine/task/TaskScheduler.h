#pragma once
// Owns detached tasks and the waits of suspended task coroutines; resumes them between frames.

#include <coroutine>
#include <vector>

#include "engine/core/Object.h"
#include "engine/task/Task.h"

namespace engine {

/// One detached task with everything suspended below it.
struct TaskRoot {
  Task<void>::Handle handle;
  Ref<Object> owner;
  bool hasOwner = false;
  bool alive = true;
};

class TaskScheduler {
 public:
  TaskScheduler() = default;
  ~TaskScheduler();
  TaskScheduler(const TaskScheduler&) = delete;
  TaskScheduler& operator=(const TaskScheduler&) = delete;

  void Run(Task<void> task, const Object* owner);
  void Wait(std::coroutine_handle<> handle, TaskRoot* root, WaitCondition condition);
  /// Resumes every task whose wait is over, reports finished tasks' failures, frees them.
  void Step();
  /// Number of detached tasks not yet finished.
  size_t Pending() const;

 private:
  struct Waiting {
    std::coroutine_handle<> handle;
    TaskRoot* root;
    WaitCondition condition;
  };
  void Finish();
  std::vector<TaskRoot*> roots_;
  std::vector<Waiting> waiting_;
  std::vector<Waiting> ready_;
  int stepping_ = 0;
};

}  // namespace engine
