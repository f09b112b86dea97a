#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "utils/IPoolable.h"
#include "utils/Pool.h"
#include "utils/PoolDefinition.h"

namespace engine {
class Node;
}

namespace Morvane::Utils {

/// Holds a set of named pools, configured by `PoolDefinitions` before the component is created.
/// The inactive copies are children of this component's node. Registers itself with Pooler when
/// created and unregisters when destroyed.
class PoolerPart : public engine::Component {
 public:
  /// A label for people reading the scene; no logic reads it.
  std::string id;
  /// The pools to create, in order.
  std::vector<PoolDefinition> PoolDefinitions;

  ~PoolerPart() override;

  /// Registers with Pooler and creates the pools of `PoolDefinitions`.
  void OnCreate() override;
  void OnDestroy() override;

  /// Adds a pool keyed by the template's name (or the file name of `resource` when there is no
  /// template). `templateKey` names the object template the copies are made from. False when
  /// both template and resource are empty, the key is empty, or the key exists already.
  /// `startCount` copies are made at once when there is a template.
  bool CreatePool(IPoolable* poolTemplate, std::string_view templateKey, std::string_view resource, int startCount,
                  int maxCount);
  /// True when a pool has `key`.
  bool HasPoolKey(std::string_view key) const;
  /// The pool with `key`, or null.
  const Pool* FindPool(std::string_view key) const;
  /// Copies alive over all pools: the inactive ones queued plus those handed out.
  size_t CopiesAlive() const;

  /// Hands out the oldest inactive copy of the pool `key` (a new one when none is left; there is
  /// no upper bound on copies in use) under `parent`, reset to the identity transform, active.
  /// Null (with a warning) for a key this part does not hold or a copy that cannot be made.
  IPoolable* SpawnItem(std::string_view key, engine::Node* parent, const PoolTracker& tracker = {});
  template <class T>
  T* Spawn(std::string_view key, engine::Node* parent, const PoolTracker& tracker = {}) {
    return dynamic_cast<T*>(SpawnItem(key, parent, tracker));
  }
  /// Spawn keyed by the full type name of T, namespaces included ("Morvane::Gapdrive::Explosion").
  template <class T>
  T* Spawn(engine::Node* parent, const PoolTracker& tracker = {}) {
    static const std::string key = FullTypeName(typeid(T));
    return Spawn<T>(key, parent, tracker);
  }
  /// The oldest inactive copy without taking it out, or a new copy that is not queued.
  IPoolable* PeekItem(std::string_view key);
  template <class T>
  T* Peek(std::string_view key) {
    return dynamic_cast<T*>(PeekItem(key));
  }
  /// Takes `item` back: queued (inactive, under this node) while the queue holds fewer than the
  /// pool's maximum, destroyed otherwise. Ignores an empty or pooled item and a key not held here.
  void Despawn(IPoolable* item);
  /// Makes a pool from the registered object template `templateKey` (no copies up front, at most
  /// 3 kept). False, with a warning, for an empty key or a template without a poolable component.
  bool AddToPool(std::string_view templateKey);
  /// Destroys the inactive copies of `key` and removes the pool.
  void DestroyPool(std::string_view key);
  /// Unregisters and forgets every pool. The inactive copies go with this node.
  void Destroy();

  /// Copies made since the program started because a pool had none ready (a spawn or a peek of
  /// an empty pool), over every part: a pool warmed for its use never adds to it.
  static long long Growths();

  /// Namespace-qualified name of a type.
  static std::string FullTypeName(const std::type_info& type);

 private:
  IPoolable* CreatePoolableObject(Pool& pool);
  /// An inactive instance of `templateKey` under this node whose poolable component serves as a
  /// pool's template; null (instance removed) when it has none.
  IPoolable* InstantiateTemplate(std::string_view templateKey);

  std::map<std::string, Pool, std::less<>> pools_;
  bool registered_ = false;
};

}  // namespace Morvane::Utils
