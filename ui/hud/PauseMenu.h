#pragma once

#include "engine/core/Component.h"
#include "engine/ui/EventHandlers.h"

namespace Morvane::Gapdrive {

/// The pause menu panel: a press anywhere on it resumes a paused run.
class PauseMenu : public engine::Component, public engine::IPointerDownHandler {
 public:
  /// Unpause on the game model when it is paused; nothing otherwise.
  void OnPointerDown(engine::PointerEventData& data) override;
};

}  // namespace Morvane::Gapdrive
