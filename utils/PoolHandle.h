#pragma once
// A reference to one use of a pooled object. A pool hands the same copy out again at the same
// address, so a plain pointer, or an engine Ref, kept from an earlier use would quietly reach
// the new one; this handle reads empty from the moment its use ends.

#include "engine/core/Object.h"

namespace Morvane::Utils {

/// T derives from PoolableOn<...>. Reads as null once the object is destroyed by the engine,
/// or given back to its pool (whether or not it has been handed out again since).
template <class T>
class PoolHandle {
 public:
  PoolHandle() = default;
  PoolHandle(T* object) : ref_(object), generation_(object ? object->PoolGeneration() : 0) {}

  /// The object while the use this handle was taken in lasts; null otherwise.
  T* Get() const {
    T* object = ref_.Get();
    return object && object->PoolGeneration() == generation_ ? object : nullptr;
  }
  T* operator->() const { return Get(); }
  T& operator*() const { return *Get(); }
  explicit operator bool() const { return Get() != nullptr; }

 private:
  engine::Ref<T> ref_;
  unsigned generation_ = 0;
};

}  // namespace Morvane::Utils
