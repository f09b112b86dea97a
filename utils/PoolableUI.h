#pragma once

#include <string>
#include <string_view>

#include "utils/BaseBehaviour.h"
#include "utils/IPoolable.h"

namespace Morvane::Utils {

/// Base of pooled interface objects (dialogs, shop items, tabs). Same contract as Poolable.
class PoolableUI : public BaseBehaviour, public IPoolable {
 public:
  const std::string& PoolKey() const override { return poolKey_; }
  void SetPoolKey(std::string_view key) override { poolKey_.assign(key); }
  bool IsPooled() const override { return isPooled_; }
  void SetIsPooled(bool pooled) override { isPooled_ = pooled; }
  engine::Node* SceneObject() const override { return GetNode(); }
  /// The scene object's name (empty while detached).
  const std::string& Name() const override;
  /// Stores `tracker` and calls it with (this, true).
  void SetTracker(PoolTracker tracker) override;
  /// Calls Destroy (the overriding one).
  void Remove() override { Destroy(); }
  /// Calls an attached tracker with (this, false) and detaches it, then Pooler::Despawn(this).
  void Destroy() override;

 private:
  std::string poolKey_;
  bool isPooled_ = false;
  PoolTracker tracker_;
};

}  // namespace Morvane::Utils
