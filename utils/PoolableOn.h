#pragma once
// What makes a component poolable, written once for the scene objects (on engine::Component) and
// the interface objects (on BaseBehaviour).

#include <string>
#include <string_view>

#include "utils/IPoolable.h"

namespace engine {
class Node;
}

namespace Morvane::Utils {

/// The scene object's name, empty for a detached component.
const std::string& PooledNodeName(const engine::Node* node);
/// Ends one use of `object`: calls an attached `tracker` with (object, false) and detaches it,
/// then Pooler::Despawn(object).
void GiveBackToPool(IPoolable* object, PoolTracker& tracker);

/// A component of kind `Behaviour` that lives in a pool. Destroy gives the object back to its
/// pool; subclasses that override it undo their own state and then call this one.
template <class Behaviour>
class PoolableOn : public Behaviour, public IPoolable {
 public:
  const std::string& PoolKey() const override { return poolKey_; }
  void SetPoolKey(std::string_view key) override { poolKey_.assign(key); }
  bool IsPooled() const override { return isPooled_; }
  void SetIsPooled(bool pooled) override { isPooled_ = pooled; }
  engine::Node* SceneObject() const override { return this->GetNode(); }
  /// The scene object's name (empty while detached).
  const std::string& Name() const override { return PooledNodeName(this->GetNode()); }
  /// Stores `tracker` and calls it with (this, true).
  void SetTracker(PoolTracker tracker) override {
    tracker_ = std::move(tracker);
    if (tracker_) tracker_(this, true);
  }
  /// Calls Destroy (the overriding one).
  void Remove() override { Destroy(); }
  /// Ends this use (see PoolGeneration), then GiveBackToPool.
  void Destroy() override {
    ++generation_;
    GiveBackToPool(this, tracker_);
  }
  /// Counts the uses that have ended: a pooled object keeps its address and instance id from
  /// one use to the next, and this tells the uses apart (see PoolHandle).
  unsigned PoolGeneration() const { return generation_; }

 private:
  std::string poolKey_;
  bool isPooled_ = false;
  unsigned generation_ = 0;
  PoolTracker tracker_;
};

}  // namespace Morvane::Utils
