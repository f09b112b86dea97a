#pragma once

#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "utils/IPoolable.h"

namespace Morvane::Utils {

/// Base of pooled scene objects (road pieces, buildings, cars, coins...). Destroy gives the
/// object back to its pool; subclasses that override it undo their own state and then call this
/// one.
class Poolable : public engine::Component, public IPoolable {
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
  /// Writes "#<class name># <msg>" to the log as information, with this object as context.
  virtual void Log(std::string_view msg);
  /// Writes "#<class name># <msg>" to the log as a warning, with this object as context.
  virtual void LogWarning(std::string_view msg);

 private:
  std::string poolKey_;
  bool isPooled_ = false;
  PoolTracker tracker_;
};

}  // namespace Morvane::Utils
