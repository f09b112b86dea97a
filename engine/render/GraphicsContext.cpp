/*
 * Numbers GL contexts by comparing the current handle with the last one seen.
 */
#include "engine/render/GraphicsContext.h"

#include <SDL.h>

namespace engine {

uint64_t GraphicsContext::Generation() {
  static SDL_GLContext last = nullptr;
  static uint64_t generation = 0;
  SDL_GLContext current = SDL_GL_GetCurrentContext();
  if (!current) {
    // A later context may reuse the same address; forgetting the handle gives it a new number
    // anyway.
    last = nullptr;
    return 0;
  }
  if (current != last) {
    last = current;
    ++generation;
  }
  return generation;
}

}  // namespace engine
