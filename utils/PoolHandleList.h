#pragma once
// A list of pooled objects in use, held by PoolHandle: an entry whose object went back to its
// pool, or was destroyed with its scene, reads as null and is passed over when the list is
// walked, instead of reaching whatever the pool has made of the copy since.

#include <cstddef>
#include <vector>

#include "utils/PoolHandle.h"

namespace Morvane::Utils {

template <class T>
class PoolHandleList {
 public:
  /// Walks the entries in order, yielding the live objects only.
  class Iterator {
   public:
    Iterator(const PoolHandle<T>* at, const PoolHandle<T>* end) : at_(at), end_(end) { SkipDead(); }
    T* operator*() const { return at_->Get(); }
    Iterator& operator++() {
      ++at_;
      SkipDead();
      return *this;
    }
    bool operator==(const Iterator& other) const { return at_ == other.at_; }

   private:
    void SkipDead() {
      while (at_ != end_ && !*at_) ++at_;
    }
    const PoolHandle<T>* at_;
    const PoolHandle<T>* end_;
  };

  /// Entries, the dead ones included.
  size_t size() const { return items_.size(); }
  bool empty() const { return items_.empty(); }
  void reserve(size_t capacity) { items_.reserve(capacity); }
  void push_back(T* object) { items_.emplace_back(object); }
  /// The object of entry `index`, or null once its use has ended.
  T* operator[](size_t index) const { return items_[index].Get(); }
  /// Drops entry `index`, keeping the order of the others.
  void EraseAt(size_t index) { items_.erase(items_.begin() + static_cast<std::ptrdiff_t>(index)); }
  /// Gives every live object back to its pool, in order, then empties the list. An object
  /// that ends other entries' uses as it goes (a tracker) is fine: those are passed over.
  void DestroyAll() {
    const size_t count = items_.size();
    for (size_t i = 0; i < count && i < items_.size(); ++i) {
      if (T* object = items_[i].Get()) object->Destroy();
    }
    items_.clear();
  }

  Iterator begin() const { return {items_.data(), items_.data() + items_.size()}; }
  Iterator end() const { return {items_.data() + items_.size(), items_.data() + items_.size()}; }

 private:
  std::vector<PoolHandle<T>> items_;
};

}  // namespace Morvane::Utils
