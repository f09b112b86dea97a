#include "engine/platform/web/WebHaptics.h"

#include <emscripten.h>

namespace engine {
namespace {

// Milliseconds of vibration: a tick for a near miss, a thud for a crash.
constexpr int LIGHT_IMPACT_MS = 12;
constexpr int HEAVY_IMPACT_MS = 45;

EM_JS(void, gapdrive_vibrate, (int millis), {
  try {
    if (typeof navigator !== 'undefined' && typeof navigator.vibrate === 'function') navigator.vibrate(millis);
  } catch (error) {
  }
});

}  // namespace

void WebHaptics::LightImpact() {
  NullHaptics::LightImpact();
  gapdrive_vibrate(LIGHT_IMPACT_MS);
}

void WebHaptics::HeavyImpact() {
  NullHaptics::HeavyImpact();
  gapdrive_vibrate(HEAVY_IMPACT_MS);
}

}  // namespace engine
