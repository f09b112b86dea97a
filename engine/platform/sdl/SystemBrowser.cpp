#include "engine/platform/SystemBrowser.h"

#include <SDL.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>

namespace engine {

bool SystemBrowser::FindOnPath(std::string_view program, std::string_view path) {
  while (!path.empty()) {
    const size_t colon = path.find(':');
    std::string_view folder = path.substr(0, colon);
    path = colon == std::string_view::npos ? std::string_view() : path.substr(colon + 1);
    if (folder.empty()) continue;
    const std::string candidate = std::string(folder) + "/" + std::string(program);
    if (access(candidate.c_str(), X_OK) == 0) return true;
  }
  return false;
}

std::string SystemBrowser::Open(const std::string& url) {
  // Without a real video driver there is nobody to look at a browser; SDL would still start
  // one on whatever desktop the process can reach.
  const char* driver = SDL_WasInit(SDL_INIT_VIDEO) ? SDL_GetCurrentVideoDriver() : nullptr;
  if (!driver || std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0) {
    return std::string(NO_DISPLAY_ERROR);
  }
#if defined(__linux__) && !defined(__ANDROID__)
  // SDL reports success once xdg-open has been forked, even when it cannot be started.
  const char* path = std::getenv("PATH");
  if (!path || !FindOnPath("xdg-open", path)) return std::string(NO_XDG_OPEN_ERROR);
#endif
  if (SDL_OpenURL(url.c_str()) != 0) return std::string("the browser could not be started: ") + SDL_GetError();
  return {};
}

}  // namespace engine
