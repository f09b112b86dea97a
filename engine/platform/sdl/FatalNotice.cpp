#include "engine/platform/FatalNotice.h"

#include <SDL.h>

namespace engine {

void FatalNotice::Show(const std::string& title, const std::string& message) {
  // Needs no window of ours; without a display SDL fails at once and the log has the message.
  SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, title.c_str(), message.c_str(), nullptr);
}

}  // namespace engine
