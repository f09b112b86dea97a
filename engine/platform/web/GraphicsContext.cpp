#include "engine/render/GraphicsContext.h"

#include <emscripten/html5.h>

namespace engine {

uint64_t GraphicsContext::Generation() {
  static EMSCRIPTEN_WEBGL_CONTEXT_HANDLE lastContext = 0;
  static uint64_t generation = 0;
  EMSCRIPTEN_WEBGL_CONTEXT_HANDLE current = emscripten_webgl_get_current_context();
  if (current <= 0) {
    lastContext = 0;
    return 0;
  }
  // Emscripten never hands out a context handle twice, so a new handle is a new context.
  if (current != lastContext) {
    lastContext = current;
    ++generation;
  }
  return generation;
}

bool GraphicsContext::DriverInAnotherProcess() { return true; }

}  // namespace engine
