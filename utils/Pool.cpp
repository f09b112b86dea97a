/*
 * Keeps idle copies in a growing ring buffer and handed-out ones in an unordered list.
 */
#include "utils/Pool.h"

#include <algorithm>

namespace Morvane::Utils {

void PoolQueue::Reserve(size_t capacity) {
  if (capacity <= buffer_.size()) return;
  std::vector<PooledItem> grown(capacity);
  // Copies in queue order, which unwraps the ring: the oldest item lands in slot 0, matching the
  // head reset below.
  for (size_t i = 0; i < count_; ++i) grown[i] = At(i);
  buffer_ = std::move(grown);
  head_ = 0;
}

void PoolQueue::Push(const PooledItem& item) {
  if (count_ == buffer_.size()) Reserve(std::max<size_t>(4, buffer_.size() * 2));
  // The write position wraps: with 4 slots, head 3 and count 2, the item goes to slot 1.
  buffer_[(head_ + count_) % buffer_.size()] = item;
  ++count_;
}

void PoolQueue::Pop() {
  if (count_ == 0) return;
  // Emptying the slot drops its life handle.
  buffer_[head_] = PooledItem{};
  head_ = (head_ + 1) % buffer_.size();
  --count_;
}

void PoolQueue::Clear() {
  for (auto& slot : buffer_) slot = PooledItem{};
  head_ = 0;
  count_ = 0;
}

bool Pool::RemoveSpawned(const IPoolable* item) {
  auto it = std::find_if(spawned.begin(), spawned.end(), [item](const PooledItem& p) { return p.item == item; });
  if (it == spawned.end()) return false;
  // Order does not matter in the set of handed-out copies.
  *it = spawned.back();
  spawned.pop_back();
  return true;
}

}  // namespace Morvane::Utils
