#include "engine/platform/FullScreen.h"

#include <emscripten.h>

namespace engine {
namespace {

bool& WantedFlag() {
  static bool wanted = false;
  return wanted;
}

EM_JS(int, gapdrive_touch_first, (), {
  try {
    return window.matchMedia && window.matchMedia('(pointer: coarse)').matches ? 1 : 0;
  } catch (error) {
    return 0;
  }
});

// The page makes the request at the next touch: only a player's gesture may enter full screen.
EM_JS(void, gapdrive_want_full_screen, (int on), {
  if (Module['wantFullScreen']) Module['wantFullScreen'](on !== 0);
});

}  // namespace

bool FullScreen::DefaultOn() { return gapdrive_touch_first() != 0; }

void FullScreen::Want(bool on) {
  if (WantedFlag() == on) return;
  WantedFlag() = on;
  gapdrive_want_full_screen(on ? 1 : 0);
}

bool FullScreen::Wanted() { return WantedFlag(); }

}  // namespace engine
