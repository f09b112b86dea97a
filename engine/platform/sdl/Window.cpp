#include "engine/platform/sdl/Window.h"

#include <GLES3/gl3.h>
#include <SDL.h>

#include "engine/platform/ScreenCapture.h"

namespace engine {

Window::~Window() { Close(); }

bool Window::Open(const WindowConfig& config, std::string& error) {
  headless_ = config.headless;
  if (headless_) SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    error = std::string("SDL could not start its video system: ") + SDL_GetError();
    return false;
  }
  sdlStarted_ = true;
  // Hold one reference to the GL driver for the life of the process (see Close).
  static const bool driverHeld = SDL_GL_LoadLibrary(nullptr) == 0;
  (void)driverHeld;
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
  if (config.hidden || headless_) flags |= SDL_WINDOW_HIDDEN;
  window_ = SDL_CreateWindow(config.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, config.width,
                             config.height, flags);
  if (!window_) {
    error = std::string("SDL could not open a window: ") + SDL_GetError();
    Close();
    return false;
  }
  context_ = SDL_GL_CreateContext(window_);
  if (!context_) {
    error = std::string("No OpenGL ES 3.0 context (is Mesa's libgl1-mesa-dri installed?): ") + SDL_GetError();
    Close();
    return false;
  }
  SDL_GL_MakeCurrent(window_, context_);
  SetSwapInterval(headless_ ? 0 : config.vSyncCount);
  glViewport(0, 0, DrawableWidth(), DrawableHeight());
  return true;
}

void Window::Close() {
  DropFrameFence();
  if (context_) SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context_));
  context_ = nullptr;
  if (window_) SDL_DestroyWindow(window_);
  window_ = nullptr;
  // The video subsystem stays up for the life of the process: shutting it down unloads the GL
  // driver, whose own allocations then show up as anonymous leaks in sanitizer runs, and a
  // later window would only load it again.
  sdlStarted_ = false;
}

void Window::Swap() {
  if (!window_) return;
  SDL_GL_SwapWindow(window_);
  // A display paces the loop through vertical sync; offscreen nothing does.
  if (headless_) WaitForPreviousFrame();
}

void Window::WaitForPreviousFrame() {
  GLsync current = glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
  if (auto previous = static_cast<GLsync>(previousFrameFence_)) {
    // Waiting on the older fence lets the main thread build this frame while the rasterizer
    // finishes the last one. The time limit only guards against a lost context.
    constexpr GLuint64 ONE_SECOND_NS = 1000000000ull;
    glClientWaitSync(previous, GL_SYNC_FLUSH_COMMANDS_BIT, 10 * ONE_SECOND_NS);
    glDeleteSync(previous);
  }
  previousFrameFence_ = current;
}

void Window::DropFrameFence() {
  if (previousFrameFence_ && context_) glDeleteSync(static_cast<GLsync>(previousFrameFence_));
  previousFrameFence_ = nullptr;
}

int Window::DrawableWidth() const {
  int w = 0, h = 0;
  if (window_) SDL_GL_GetDrawableSize(window_, &w, &h);
  return w;
}

int Window::DrawableHeight() const {
  int w = 0, h = 0;
  if (window_) SDL_GL_GetDrawableSize(window_, &w, &h);
  return h;
}

float Window::Dpi() const {
  float ddpi = 0.0f;
  if (window_ && SDL_GetDisplayDPI(SDL_GetWindowDisplayIndex(window_), &ddpi, nullptr, nullptr) == 0 && ddpi > 0.0f) {
    return ddpi;
  }
  return 160.0f;
}

void Window::SetSwapInterval(int interval) {
  if (window_) SDL_GL_SetSwapInterval(interval > 0 ? 1 : 0);
}

bool Window::ReadPixels(std::vector<uint8_t>& rgba, int& width, int& height) const {
  if (!window_) return false;
  width = DrawableWidth();
  height = DrawableHeight();
  return ReadDefaultFramebuffer(width, height, rgba);
}

void Window::PollEvents(const std::function<void(const SDL_Event&)>& handler) {
  SDL_Event event;
  while (SDL_PollEvent(&event)) handler(event);
}

void Window::ClearScreen(float r, float g, float b) {
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glClearColor(r, g, b, 1.0f);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
}

}  // namespace engine
