#pragma once
// Haptics in the browser: the Vibration API where the browser has one (Android's), nothing
// elsewhere (iOS Safari, desktops), never an error. The impacts are logged as the no-op back
// end logs them, so a run's log reads the same in a page and on the desktop.

#include "engine/platform/Haptics.h"

namespace engine {

class WebHaptics : public NullHaptics {
 public:
  void LightImpact() override;
  void HeavyImpact() override;
};

}  // namespace engine
