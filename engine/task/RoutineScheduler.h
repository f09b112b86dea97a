#pragma once
// Owns the running routines and advances them once per frame.

#include <cstdint>
#include <vector>

#include "engine/core/Object.h"
#include "engine/task/Routine.h"

namespace engine {

struct RoutineEntry {
  uint64_t id = 0;
  Ref<Component> owner;
  Component* ownerKey = nullptr;        // identity for StopAllRoutines, never dereferenced
  Routine::Handle top;                  // owns the whole chain of frames
  std::coroutine_handle<> current;      // innermost suspended frame
  WaitCondition wait;
  bool alive = true;
};

class RoutineScheduler {
 public:
  RoutineScheduler() = default;
  ~RoutineScheduler();
  RoutineScheduler(const RoutineScheduler&) = delete;
  RoutineScheduler& operator=(const RoutineScheduler&) = delete;

  RoutineHandle Start(Component* owner, Routine routine);
  void Stop(RoutineHandle handle);
  void StopAll(Component* owner);
  bool IsRunning(RoutineHandle handle) const;
  /// Resumes every routine whose wait is over; drops those whose owner is gone or inactive.
  void Step();
  size_t Count() const;

 private:
  void Resume(RoutineEntry& entry);
  void Compact();
  std::vector<RoutineEntry*> entries_;
  uint64_t nextId_ = 1;
  int stepping_ = 0;
};

}  // namespace engine
