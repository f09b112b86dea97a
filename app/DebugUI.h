#pragma once
// The developer panel on the boot scene's kept-alive interface. Its buttons and handlers come
// with the debug panel; until then it only takes its place in the boot scene.

#include "utils/BaseBehaviour.h"

namespace Morvane::Gapdrive {

class DebugUI : public Morvane::Utils::BaseBehaviour {
 public:
  /// Refreshes the panel and subscribes its button handlers. Called at boot and after a reload.
  void Init() {}
  /// Unsubscribes the handlers Init subscribed.
  void Destroy() {}
};

}  // namespace Morvane::Gapdrive
