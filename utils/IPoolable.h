#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace engine {
class Node;
}

namespace Morvane::Utils {

class IPoolable;

/// Told when a pooled object is handed a tracker (true) and when it goes back to its pool
/// (false).
using PoolTracker = std::function<void(IPoolable* object, bool track)>;

/// An object that lives in a pool (see Pooler): handed out active, and given back by calling its
/// own Destroy instead of being destroyed.
class IPoolable {
 public:
  virtual ~IPoolable() = default;
  /// Key of the pool the object belongs to; set by the pool when it creates the copy.
  virtual const std::string& PoolKey() const = 0;
  virtual void SetPoolKey(std::string_view key) = 0;
  /// True while the copy lies inactive in its pool, false while it is in use.
  virtual bool IsPooled() const = 0;
  virtual void SetIsPooled(bool pooled) = 0;
  /// The scene object that carries the component.
  virtual engine::Node* SceneObject() const = 0;
  /// The scene object's name.
  virtual const std::string& Name() const = 0;
  /// Returns the object to its pool.
  virtual void Destroy() = 0;
  /// Same as Destroy.
  virtual void Remove() = 0;
  /// Attaches `tracker` and calls it with (this, true).
  virtual void SetTracker(PoolTracker tracker) = 0;
};

}  // namespace Morvane::Utils
