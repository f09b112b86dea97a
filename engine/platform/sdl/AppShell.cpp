#include "engine/platform/sdl/AppShell.h"

#include <SDL.h>

#include <chrono>
#include <thread>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/platform/FullScreen.h"
#include "engine/platform/Network.h"
#include "engine/platform/sdl/QuitSignal.h"

namespace engine {

namespace {

// The window as the shared frame's surface.
class WindowSurface : public FrameSurface {
 public:
  // Only a reference is kept, so the window must outlive the surface.
  explicit WindowSurface(Window& window) : window_(window) {}
  void Clear(float r, float g, float b) override { Window::ClearScreen(r, g, b); }
  void Present() override { window_.Swap(); }
  bool Capture(const std::string& path) override {
    std::vector<uint8_t> pixels;
    int width = 0, height = 0;
    if (!window_.ReadPixels(pixels, width, height)) return false;
    return WritePng(path, pixels, width, height);
  }

 private:
  Window& window_;
};

}  // namespace

int AppShell::Run(Engine& engine, ShellOptions& options, const std::function<void()>& onWindowOpen) {
  int status = RunLoop(engine, options, onWindowOpen);
  QuitSignal::Uninstall();
  if (options.finished) options.finished(status);
  return status;
}

int AppShell::RunLoop(Engine& engine, ShellOptions& options, const std::function<void()>& onWindowOpen) {
  std::string error;
  if (!loop_.Prepare(engine, options, error)) {
    Log::Error(error);
    return 1;
  }
  // Android would otherwise end the activity on the back key; the game closes its dialogs
  // with it instead.
  SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
  // SIGTERM and SIGINT only set a flag that the loop reads. Installed before SDL starts, which
  // then leaves out its own handlers (a quit event pushed from inside the handler).
  QuitSignal::Install();
  if (!window_.Open(options.window, error)) {
    Log::Error(error);
    loop_.Finish(engine);
    return 1;
  }
  DeviceState& device = engine.GetDevice();
  device.width = window_.DrawableWidth();
  device.height = window_.DrawableHeight();
  device.dpi = window_.Dpi();
  device.headless = options.window.headless;
  device.reachability = CurrentNetworkReachability();
  loop_.Start(engine, options);
  if (onWindowOpen) onWindowOpen();

  using Clock = std::chrono::steady_clock;
  WindowSurface surface(window_);
  Clock::time_point previous = Clock::now();
  int appliedVSync = -1;
  bool appliedFullScreen = false;
  while (!quit_ && loop_.Continues(engine, options)) {
    window_.PollEvents([&](const SDL_Event& e) { HandleEvent(engine, e); });
    if (const int signal = QuitSignal::Received(); signal != 0 && !quit_) {
      Log::Info("Quit on signal " + std::to_string(signal));
      quit_ = true;
    }
    if (quit_) {
      // Closed by the player or ended by the system: the game hears it as being sent away, as
      // on a phone, and keeps what it must before the process goes.
      engine.SetApplicationPaused(true);
      break;
    }
    if (device.vSyncCount != appliedVSync && !options.window.headless) {
      window_.SetSwapInterval(device.vSyncCount);
      appliedVSync = device.vSyncCount;
    }
    if (FullScreen::Wanted() != appliedFullScreen && !options.window.headless) {
      appliedFullScreen = FullScreen::Wanted();
      SDL_SetWindowFullscreen(window_.Handle(), appliedFullScreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    }
    Clock::time_point now = Clock::now();
    double measured = std::chrono::duration<double>(now - previous).count();
    previous = now;
    loop_.Step(engine, options, surface, measured);

    // Frame pacing for windowed runs: sleep off the rest of the frame. With vertical sync the
    // swap has already waited for the display, so a target at or above its rate costs nothing,
    // and a lower target (the player's 30 fps cap) still holds.
    if (!options.window.headless && device.targetFrameRate > 0) {
      double budget = 1.0 / device.targetFrameRate;
      double spent = std::chrono::duration<double>(Clock::now() - now).count();
      if (spent < budget) std::this_thread::sleep_for(std::chrono::duration<double>(budget - spent));
    }
  }
  return loop_.Finish(engine);
}

void AppShell::HandleEvent(Engine& engine, const SDL_Event& event) {
  const float height = static_cast<float>(engine.GetDevice().height);
  auto toEngine = [&](float x, float y) {
    // Window coordinates to drawable pixels, origin at the bottom left.
    int ww = 1, wh = 1;
    SDL_GetWindowSize(window_.Handle(), &ww, &wh);
    float sx = static_cast<float>(window_.DrawableWidth()) / static_cast<float>(ww > 0 ? ww : 1);
    float sy = static_cast<float>(window_.DrawableHeight()) / static_cast<float>(wh > 0 ? wh : 1);
    return glm::vec2(x * sx, height - y * sy);
  };
  switch (event.type) {
    case SDL_QUIT:
    case SDL_APP_TERMINATING: quit_ = true; break;
    case SDL_MOUSEBUTTONDOWN:
      if (event.button.button == SDL_BUTTON_LEFT && event.button.which != SDL_TOUCH_MOUSEID) {
        mouseDown_ = true;
        Input::PointerDown(0, toEngine(static_cast<float>(event.button.x), static_cast<float>(event.button.y)));
      }
      break;
    case SDL_MOUSEMOTION:
      if (mouseDown_ && event.motion.which != SDL_TOUCH_MOUSEID) {
        Input::PointerMove(0, toEngine(static_cast<float>(event.motion.x), static_cast<float>(event.motion.y)));
      }
      break;
    case SDL_MOUSEBUTTONUP:
      if (event.button.button == SDL_BUTTON_LEFT && mouseDown_) {
        mouseDown_ = false;
        Input::PointerUp(0, toEngine(static_cast<float>(event.button.x), static_cast<float>(event.button.y)));
      }
      break;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      glm::vec2 p(event.tfinger.x * static_cast<float>(engine.GetDevice().width), height - event.tfinger.y * height);
      if (event.type == SDL_FINGERDOWN) {
        Input::PointerDown(fingers_.Press(event.tfinger.fingerId), p);
      } else if (const int finger = fingers_.Find(event.tfinger.fingerId); finger < 0) {
        break;  // a finger that went down before the window had the touches
      } else if (event.type == SDL_FINGERMOTION) {
        Input::PointerMove(finger, p);
      } else {
        Input::PointerUp(fingers_.Release(event.tfinger.fingerId), p);
      }
      break;
    }
    case SDL_KEYDOWN:
      // Escape on a desktop, the back key on a phone (SDL hands it over as a key only while
      // the back button is trapped, see RunLoop).
      if (!event.key.repeat && (event.key.keysym.sym == SDLK_ESCAPE || event.key.keysym.sym == SDLK_AC_BACK)) {
        Input::PressBack();
      }
      break;
    case SDL_APP_DIDENTERBACKGROUND: engine.SetApplicationPaused(true); break;
    case SDL_APP_DIDENTERFOREGROUND: engine.SetApplicationPaused(false); break;
    case SDL_WINDOWEVENT:
      // Out of sight or out of focus the player cannot be playing.
      if (event.window.event == SDL_WINDOWEVENT_MINIMIZED || event.window.event == SDL_WINDOWEVENT_HIDDEN ||
          event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
        engine.SetApplicationPaused(true);
      }
      if (event.window.event == SDL_WINDOWEVENT_RESTORED || event.window.event == SDL_WINDOWEVENT_SHOWN ||
          event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) {
        engine.SetApplicationPaused(false);
      }
      if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
        engine.GetDevice().width = window_.DrawableWidth();
        engine.GetDevice().height = window_.DrawableHeight();
      }
      break;
    default: break;
  }
}

}  // namespace engine
