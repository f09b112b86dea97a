#pragma once

#include <string_view>

#include "engine/core/Object.h"
#include "engine/ui/UIBehaviour.h"

namespace engine {
class RectTransform;
}

namespace Morvane::Utils {

/// Common base of the game's interface components. Log lines carry the runtime class name as a
/// tag, e.g. "#DialogShop# opened".
class BaseBehaviour : public engine::UIBehaviour {
 public:
  /// The node's rect transform, or null when it has none (none is added); looked up on first
  /// use and cached while it lives.
  engine::RectTransform* rectTransform();
  /// Writes "#<class name># <msg>" to the log as information, with this object as context.
  virtual void Log(std::string_view msg);
  /// Writes "#<class name># <msg>" to the log as a warning, with this object as context.
  virtual void LogWarning(std::string_view msg);

 private:
  engine::Ref<engine::RectTransform> _rectTransform;
};

}  // namespace Morvane::Utils
