#include "engine/render/GraphicsContext.h"

#include <SDL.h>

namespace engine {

uint64_t GraphicsContext::Generation() {
  static SDL_GLContext lastContext = nullptr;
  static Uint32 lastWindow = 0;
  static uint64_t generation = 0;
  SDL_GLContext current = SDL_GL_GetCurrentContext();
  if (!current) {
    lastContext = nullptr;
    return 0;
  }
  // A new context may reuse the address of a deleted one; SDL never reuses window ids, and each
  // window has its own context, so the pair tells contexts apart.
  SDL_Window* window = SDL_GL_GetCurrentWindow();
  Uint32 windowId = window ? SDL_GetWindowID(window) : 0;
  if (current != lastContext || windowId != lastWindow) {
    lastContext = current;
    lastWindow = windowId;
    ++generation;
  }
  return generation;
}

bool GraphicsContext::DriverInAnotherProcess() { return false; }

}  // namespace engine
