#pragma once

#include <optional>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "engine/core/Object.h"
#include "utils/IPoolable.h"
#include "utils/PoolerPart.h"

namespace engine {
class Node;
}

namespace Morvane::Utils {

/// The process-wide registry of pool holders. A spawn by key is served by the first registered,
/// live PoolerPart that holds the key. Every failure is a warning and an empty result.
class Pooler {
 public:
  /// Appends `part` (a part already listed is warned about and listed again).
  static void RegisterPooler(PoolerPart* part);
  /// Removes one entry of `part`, if listed.
  static void UnregisterPooler(PoolerPart* part);
  /// The registered parts in registration order (destroyed ones read null).
  static const std::vector<engine::Ref<PoolerPart>>& Poolers();

  /// A copy from the first live part that holds `key`, active under `parent`; null for an empty
  /// key, with no parts registered, or (with a warning) when no part holds the key.
  static IPoolable* SpawnItem(std::string_view key, engine::Node* parent, const PoolTracker& tracker = {});
  template <class T>
  static T* Spawn(std::string_view key, engine::Node* parent, const PoolTracker& tracker = {}) {
    return As<T>(SpawnItem(key, parent, tracker), key);
  }
  /// Spawn keyed by the short class name of T ("Explosion").
  template <class T>
  static T* Spawn(engine::Node* parent, const PoolTracker& tracker = {}) {
    static const std::string key = engine::ShortTypeName<T>();
    return Spawn<T>(key, parent, tracker);
  }
  /// The copy the next spawn of `key` would hand out, without handing it out; no warning when
  /// missing.
  static IPoolable* PeekItem(std::string_view key);
  template <class T>
  static T* Peek(std::string_view key) {
    return dynamic_cast<T*>(PeekItem(key));
  }
  template <class T>
  static T* Peek() {
    static const std::string key = engine::ShortTypeName<T>();
    return Peek<T>(key);
  }
  /// True if a live registered part holds `key`; false for an empty key.
  static bool Contains(std::string_view key);
  template <class T>
  static bool Contains() {
    static const std::string key = engine::ShortTypeName<T>();
    return Contains(key);
  }
  /// Gives `item` back to every live part that holds its key. An empty or already pooled item,
  /// or one without a key, is warned about and left alone.
  static void Despawn(IPoolable* item);

  /// Destroy on each non-empty entry (the count taken at the start), then clears the list.
  template <class E>
  static void DestroyPoolable(std::vector<E>& list) {
    if (list.empty()) return;
    const size_t count = list.size();
    for (size_t i = 0; i < count && i < list.size(); ++i) {
      if (IPoolable* p = Resolve(list[i])) p->Destroy();
    }
    list.clear();
  }
  /// As above, then forgets the list.
  template <class E>
  static void DestroyPoolable(std::optional<std::vector<E>>& list) {
    if (!list) return;
    DestroyPoolable(*list);
    list.reset();
  }
  /// Destroy on each element, then clears the set.
  template <class E>
  static void DestroyPoolable(std::set<E>& items) {
    DestroyEachThenClear(items);
  }
  template <class E>
  static void DestroyPoolable(std::unordered_set<E>& items) {
    DestroyEachThenClear(items);
  }
  /// Destroy on each element; the sequence itself is left as it is.
  template <class E>
  static void DestroyPoolable(std::span<E> items) {
    for (auto& e : items) {
      if (IPoolable* p = Resolve(e)) p->Destroy();
    }
  }
  /// Destroy on the object, if set, and forgets it.
  template <class T>
  static void DestroyPoolable(T*& object) {
    if (!object) return;
    T* taken = object;
    object = nullptr;
    taken->Destroy();
  }
  template <class T>
  static void DestroyPoolable(engine::Ref<T>& object) {
    T* taken = object.Get();
    object.Reset();
    if (taken) taken->Destroy();
  }
  /// Remove on each non-empty entry, then clears the list.
  template <class E>
  static void RemovePoolable(std::vector<E>& list) {
    if (list.empty()) return;
    const size_t count = list.size();
    for (size_t i = 0; i < count && i < list.size(); ++i) {
      if (IPoolable* p = Resolve(list[i])) p->Remove();
    }
    list.clear();
  }
  /// Remove on the object, if set, and forgets it.
  template <class T>
  static void RemovePoolable(T*& object) {
    if (!object) return;
    T* taken = object;
    object = nullptr;
    taken->Remove();
  }

 private:
  template <class T>
  static IPoolable* Resolve(T* p) {
    return p;
  }
  template <class T>
  static IPoolable* Resolve(const engine::Ref<T>& r) {
    return r.Get();
  }
  template <class C>
  static void DestroyEachThenClear(C& items) {
    if (items.empty()) return;
    // Copy first: a Destroy may reach back into the set.
    std::vector<typename C::value_type> copy(items.begin(), items.end());
    for (auto& e : copy) {
      if (IPoolable* p = Resolve(e)) p->Destroy();
    }
    items.clear();
  }
  /// The spawned copy as T; a copy of another type goes back to its pool with a warning.
  template <class T>
  static T* As(IPoolable* item, std::string_view key) {
    if (!item) return nullptr;
    if (T* typed = dynamic_cast<T*>(item)) return typed;
    WarnWrongType(item, key, engine::ShortTypeName<T>());
    return nullptr;
  }
  static void WarnWrongType(IPoolable* item, std::string_view key, const std::string& wanted);
};

}  // namespace Morvane::Utils
