#include "engine/platform/ScreenAwake.h"

#include <emscripten.h>

namespace engine {
namespace {

bool& KeptFlag() {
  static bool kept = false;
  return kept;
}

// The page holds the wake lock: the browser drops it whenever the page is hidden, and only the
// page hears it become visible again to ask anew.
EM_JS(void, gapdrive_keep_screen_awake, (int awake), {
  if (Module['keepScreenAwake']) Module['keepScreenAwake'](awake !== 0);
});

}  // namespace

void ScreenAwake::Keep(bool awake) {
  if (KeptFlag() == awake) return;
  KeptFlag() = awake;
  gapdrive_keep_screen_awake(awake ? 1 : 0);
}

bool ScreenAwake::Kept() { return KeptFlag(); }

}  // namespace engine
