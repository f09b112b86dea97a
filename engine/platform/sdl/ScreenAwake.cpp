#include "engine/platform/ScreenAwake.h"

#include <SDL.h>

namespace engine {
namespace {

bool& KeptFlag() {
  static bool kept = false;
  return kept;
}

}  // namespace

void ScreenAwake::Keep(bool awake) {
  if (KeptFlag() == awake) return;
  KeptFlag() = awake;
  // Without a video subsystem (tests, tools) SDL ignores both calls.
  if (awake) {
    SDL_DisableScreenSaver();
  } else {
    SDL_EnableScreenSaver();
  }
}

bool ScreenAwake::Kept() { return KeptFlag(); }

}  // namespace engine
