#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "utils/IPoolable.h"

namespace Morvane::Utils {

/// A pooled object together with a weak handle on its life, so that a copy destroyed behind the
/// pool's back (its scene unloaded) is recognised instead of used.
struct PooledItem {
  IPoolable* item = nullptr;
  engine::Ref<engine::Object> life;

  /// Wraps `poolable`; the life handle is taken from the same object.
  static PooledItem Of(IPoolable* poolable) {
    return {poolable, engine::Ref<engine::Object>(dynamic_cast<engine::Object*>(poolable))};
  }
  bool Alive() const { return item && life; }
};

/// First-in-first-out queue of inactive copies on a ring buffer: once it has grown to its
/// working size, pushing and popping never allocate.
class PoolQueue {
 public:
  size_t Count() const { return count_; }
  bool Empty() const { return count_ == 0; }
  /// Makes room for `capacity` items without reallocating later.
  void Reserve(size_t capacity);
  void Push(const PooledItem& item);
  /// The oldest item; the queue must not be empty.
  const PooledItem& Front() const { return buffer_[head_]; }
  void Pop();
  void Clear();
  /// The item `index` places behind the oldest one.
  const PooledItem& At(size_t index) const { return buffer_[(head_ + index) % buffer_.size()]; }

 private:
  std::vector<PooledItem> buffer_;
  size_t head_ = 0;
  size_t count_ = 0;
};

/// One named pool of a PoolerPart: the template, the inactive copies and the copies handed out.
class Pool {
 public:
  /// The pool's key.
  std::string key;
  /// Most copies kept in `queue`.
  int maxCount = 10;
  /// The template's poolable component (an inactive instance owned by the part); empty until
  /// loaded for a resource pool.
  PooledItem poolTemplate;
  /// Key of the object template the copies are made from (the template object's key or the
  /// resource path).
  std::string source;
  /// Resource path of the template; empty for a pool made from a template object.
  std::string resource;
  /// Inactive copies ready to spawn.
  PoolQueue queue;
  /// Copies currently handed out.
  std::vector<PooledItem> spawned;

  /// Removes `item` from `spawned`; false when it was not there.
  bool RemoveSpawned(const IPoolable* item);
};

}  // namespace Morvane::Utils
