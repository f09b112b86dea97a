#pragma once

#include <string_view>

#include "engine/core/Component.h"
#include "utils/PoolableOn.h"

namespace Morvane::Utils {

/// Base of pooled scene objects (road pieces, buildings, cars, coins...).
class Poolable : public PoolableOn<engine::Component> {
 public:
  /// Writes "#<class name># <msg>" to the log as information, with this object as context.
  virtual void Log(std::string_view msg);
  /// Writes "#<class name># <msg>" to the log as a warning, with this object as context.
  virtual void LogWarning(std::string_view msg);
};

}  // namespace Morvane::Utils
