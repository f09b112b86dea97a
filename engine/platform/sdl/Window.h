#pragma once
// The window and its OpenGL ES 3 context over SDL2. Headless runs use SDL's offscreen video
// driver (EGL pbuffer on Mesa's llvmpipe), so the same rendering code runs with and without a
// display.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/platform/PngFile.h"
#include "engine/platform/WindowConfig.h"

struct SDL_Window;
union SDL_Event;

namespace engine {

class Window {
 public:
  Window() = default;
  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  /// Opens the window and makes its GL context current. On failure returns false with a clear
  /// message in `error` (what is missing and why).
  bool Open(const WindowConfig& config, std::string& error);
  void Close();
  bool IsOpen() const { return window_ != nullptr; }
  /// Presents the frame. Headless, it then waits until the frame before this one has been
  /// drawn, so at most one finished frame is still queued: a software rasterizer that is never
  /// waited for piles up frames (and their memory) faster than it can draw them.
  void Swap();
  /// Size of the default framebuffer in pixels.
  int DrawableWidth() const;
  int DrawableHeight() const;
  /// Screen density in dots per inch (a desktop default when the driver does not say).
  float Dpi() const;
  void SetSwapInterval(int interval);
  /// Reads the current default framebuffer as top-down RGBA rows.
  bool ReadPixels(std::vector<uint8_t>& rgba, int& width, int& height) const;
  /// Polls pending SDL events and hands each to `handler`.
  void PollEvents(const std::function<void(const SDL_Event&)>& handler);
  bool Headless() const { return headless_; }
  SDL_Window* Handle() const { return window_; }
  /// Clears the default framebuffer to a colour.
  static void ClearScreen(float r, float g, float b);

 private:
  SDL_Window* window_ = nullptr;
  void* context_ = nullptr;
  bool headless_ = false;
  bool sdlStarted_ = false;
  void* previousFrameFence_ = nullptr;  // GLsync of the last presented frame, headless only
  void WaitForPreviousFrame();
  void DropFrameFence();
};

}  // namespace engine
