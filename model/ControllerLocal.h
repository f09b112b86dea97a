#pragma once

#include "engine/core/Component.h"

/// Base of the one scene-local controller of a level scene (the gameplay controller). The
/// application controller calls Init once after the scene has loaded and Destroy before another
/// scene replaces it (or on a full reload).
class ControllerLocal : public engine::Component {
 public:
  /// Sets up the scene's run; called once after the scene finished loading.
  virtual void Init() = 0;
  /// Unsubscribes everything Init subscribed; the engine destroys the scene's objects afterwards.
  virtual void Destroy() = 0;
};
