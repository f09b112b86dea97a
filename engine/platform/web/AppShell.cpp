#include "engine/platform/web/AppShell.h"

#include <GLES3/gl3.h>
#include <emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/core/Preferences.h"
#include "engine/core/Screen.h"
#include "engine/platform/Network.h"
#include "engine/platform/PngFile.h"
#include "engine/platform/ScreenCapture.h"
#include "engine/platform/UserGesture.h"
#include "engine/platform/web/WebHaptics.h"

namespace engine {

struct AppShell::Canvas : FrameSurface {
  EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context = 0;
  int width = 0;   // pixels of the drawing buffer
  int height = 0;
  double cssWidth = 1.0;
  double cssHeight = 1.0;

  void Clear(float r, float g, float b) override {
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, width, height);
    glClearColor(r, g, b, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
  }
  // The browser presents the drawing buffer when the animation frame returns.
  void Present() override {}
  bool Capture(const std::string& path) override {
    std::vector<uint8_t> pixels;
    return ReadDefaultFramebuffer(width, height, pixels) && WritePng(path, pixels, width, height);
  }
  /// A point in CSS pixels from the canvas's top-left corner, in engine pixels from the bottom.
  glm::vec2 ToEngine(double x, double y) const {
    const double sx = width / std::max(cssWidth, 1.0);
    const double sy = height / std::max(cssHeight, 1.0);
    return {static_cast<float>(x * sx), static_cast<float>(height - y * sy)};
  }
};

namespace {

AppShell* Shell(void* user) { return static_cast<AppShell*>(user); }

// The page's way of telling the player that the game has drawn: its loading bar goes away.
void TellPageFrameShown() {
  EM_ASM({
    if (Module['onGameFrame']) Module['onGameFrame']();
  });
}

}  // namespace

int AppShell::Run(Engine& engine, ShellOptions& options, const std::function<void()>& onWindowOpen) {
  engine_ = &engine;
  options_ = &options;
  std::string error;
  if (!loop_.Prepare(engine, options, error)) {
    Log::Error(error);
    End(1);
    return 1;
  }
  Haptics::SetBackend(std::make_unique<WebHaptics>());
  canvas_ = std::make_shared<Canvas>();
  EmscriptenWebGLContextAttributes attributes;
  emscripten_webgl_init_context_attributes(&attributes);
  attributes.majorVersion = 2;
  attributes.minorVersion = 0;
  attributes.alpha = EM_FALSE;
  attributes.depth = EM_TRUE;
  attributes.stencil = EM_TRUE;
  attributes.antialias = EM_FALSE;
  attributes.premultipliedAlpha = EM_FALSE;
  // The game draws with WebGL 2's core alone. Emscripten would otherwise switch on every
  // extension the browser offers, one call to the GPU process each, a long stall of the
  // start-up on a phone.
  attributes.enableExtensionsByDefault = EM_FALSE;
  // Screenshots of the page (and of the game) read the last frame after it was presented.
  attributes.preserveDrawingBuffer = EM_TRUE;
  canvas_->context = emscripten_webgl_create_context(CANVAS, &attributes);
  if (canvas_->context <= 0 || emscripten_webgl_make_context_current(canvas_->context) != EMSCRIPTEN_RESULT_SUCCESS) {
    Log::Error("No WebGL 2 context on the page's canvas (" + std::to_string(canvas_->context) + ")");
    End(1);
    return 1;
  }
  FitCanvas();
  DeviceState& device = engine.GetDevice();
  device.width = canvas_->width;
  device.height = canvas_->height;
  // CSS pixels are 1/96 inch; a phone's device pixels are the CSS ones times the ratio.
  device.dpi = static_cast<float>(96.0 * emscripten_get_device_pixel_ratio());
  device.headless = options.window.headless;
  device.reachability = CurrentNetworkReachability();
  InstallEventHandlers();
  // Files live in memory until the page writes them to IndexedDB: a save is made permanent
  // there at once, so a closed tab loses nothing written.
  Preferences::SetAfterSave([] {
    EM_ASM({
      if (Module['gapdrivePersist']) Module['gapdrivePersist']();
    });
  });
  loop_.Start(engine, options);
  if (onWindowOpen) onWindowOpen();
  previousMillis_ = emscripten_get_now();
  // Never returns: the stack of the caller stays as it is for the frames to use.
  emscripten_set_main_loop_arg(&AppShell::Tick, this, 0, EM_TRUE);
  return 0;
}

void AppShell::Tick(void* shell) { Shell(shell)->Frame(); }

void AppShell::Frame() {
  Engine& engine = *engine_;
  ShellOptions& options = *options_;
  if (!loop_.Continues(engine, options)) {
    End(loop_.Finish(engine));
    return;
  }
  const double now = emscripten_get_now();
  const double elapsed = (now - previousMillis_) / 1000.0;
  // The animation frame comes at the display's rate; a lower cap (the player's 30 fps) skips
  // frames, with a little slack so that a 60 Hz display gives exactly every second one.
  const int target = engine.GetDevice().targetFrameRate;
  if (target > 0 && elapsed < 1.0 / target - 0.004) return;
  previousMillis_ = now;
  // Frames that are not drawn cost the browser nothing to show, so they run in the same
  // animation frame as the next drawn one: one presented picture per callback.
  for (int i = 0; i < 256 && loop_.Continues(engine, options); ++i) {
    const bool drawn = FrameLoop::DrawsFrame(options, loop_.Frame());
    loop_.Step(engine, options, *canvas_, i == 0 ? elapsed : 0.0);
    if (drawn) break;
  }
  if (framesShown_ < 3) {
    ++framesShown_;
    TellPageFrameShown();
  }
}

void AppShell::End(int status) {
  emscripten_cancel_main_loop();
  Log::Info("Run ended with status " + std::to_string(status));
  if (options_ && options_->finished) options_->finished(status);
}

void AppShell::FitCanvas() {
  double cssWidth = 0.0, cssHeight = 0.0;
  emscripten_get_element_css_size(CANVAS, &cssWidth, &cssHeight);
  const double ratio = emscripten_get_device_pixel_ratio();
  if (cssWidth < 1.0 || cssHeight < 1.0) {
    // A page that gives the canvas no box: the size asked for on the command line.
    cssWidth = options_->window.width / ratio;
    cssHeight = options_->window.height / ratio;
  }
  canvas_->cssWidth = cssWidth;
  canvas_->cssHeight = cssHeight;
  canvas_->width = std::max(1, static_cast<int>(std::lround(cssWidth * ratio)));
  canvas_->height = std::max(1, static_cast<int>(std::lround(cssHeight * ratio)));
  emscripten_set_canvas_element_size(CANVAS, canvas_->width, canvas_->height);
}

void AppShell::InstallEventHandlers() {
  auto onTouch = [](int type, const EmscriptenTouchEvent* event, void* user) -> EM_BOOL {
    AppShell& shell = *Shell(user);
    for (int i = 0; i < event->numTouches; ++i) {
      const EmscriptenTouchPoint& touch = event->touches[i];
      if (!touch.isChanged) continue;
      const glm::vec2 p = shell.canvas_->ToEngine(touch.targetX, touch.targetY);
      if (type == EMSCRIPTEN_EVENT_TOUCHSTART) {
        Input::PointerDown(shell.fingers_.Press(touch.identifier), p);
      } else if (const int finger = shell.fingers_.Find(touch.identifier); finger < 0) {
        continue;  // a finger that went down before the page had the touches
      } else if (type == EMSCRIPTEN_EVENT_TOUCHMOVE) {
        Input::PointerMove(finger, p);
      } else {
        Input::PointerUp(shell.fingers_.Release(touch.identifier), p);
      }
    }
    // Sound may start only inside a gesture the browser counts as one: the end of a touch.
    if (type == EMSCRIPTEN_EVENT_TOUCHEND) NotifyUserGesture();
    // Handled: no scrolling, no zoom and no mouse events made up from the touch.
    return EM_TRUE;
  };
  emscripten_set_touchstart_callback(CANVAS, this, EM_TRUE, onTouch);
  emscripten_set_touchmove_callback(CANVAS, this, EM_TRUE, onTouch);
  emscripten_set_touchend_callback(CANVAS, this, EM_TRUE, onTouch);
  emscripten_set_touchcancel_callback(CANVAS, this, EM_TRUE, onTouch);

  auto onMouse = [](int type, const EmscriptenMouseEvent* event, void* user) -> EM_BOOL {
    AppShell& shell = *Shell(user);
    if (event->button != 0 && type != EMSCRIPTEN_EVENT_MOUSEMOVE) return EM_FALSE;
    const glm::vec2 p = shell.canvas_->ToEngine(event->targetX, event->targetY);
    if (type == EMSCRIPTEN_EVENT_MOUSEDOWN) {
      shell.mouseDown_ = true;
      Input::PointerDown(0, p);
      NotifyUserGesture();
    } else if (type == EMSCRIPTEN_EVENT_MOUSEMOVE) {
      if (shell.mouseDown_) Input::PointerMove(0, p);
    } else if (shell.mouseDown_) {
      shell.mouseDown_ = false;
      Input::PointerUp(0, p);
    }
    return EM_TRUE;
  };
  emscripten_set_mousedown_callback(CANVAS, this, EM_TRUE, onMouse);
  // Moves and the release are followed on the canvas only: it fills the page, so leaving it is
  // leaving the page, which ends the drag (below) rather than leaving a finger down.
  emscripten_set_mousemove_callback(CANVAS, this, EM_TRUE, onMouse);
  emscripten_set_mouseup_callback(CANVAS, this, EM_TRUE, onMouse);
  emscripten_set_mouseleave_callback(CANVAS, this, EM_TRUE, [](int, const EmscriptenMouseEvent* event, void* user) -> EM_BOOL {
    AppShell& shell = *Shell(user);
    if (shell.mouseDown_) {
      shell.mouseDown_ = false;
      Input::PointerUp(0, shell.canvas_->ToEngine(event->targetX, event->targetY));
    }
    return EM_FALSE;
  });
  // Escape is the back key; the page also sends it for the browser's back gesture. Browsers do
  // not count Escape as a gesture that may start sound.
  emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE,
                                  [](int, const EmscriptenKeyboardEvent* event, void*) -> EM_BOOL {
                                    if (std::string(event->key) == "Escape") {
                                      if (!event->repeat) Input::PressBack();
                                      return EM_FALSE;
                                    }
                                    NotifyUserGesture();
                                    return EM_FALSE;
                                  });

  emscripten_set_visibilitychange_callback(this, EM_TRUE, [](int, const EmscriptenVisibilityChangeEvent* event, void* user) -> EM_BOOL {
    AppShell& shell = *Shell(user);
    shell.engine_->SetApplicationPaused(event->hidden != 0);
    return EM_FALSE;
  });
  emscripten_set_resize_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE, [](int, const EmscriptenUiEvent*, void* user) -> EM_BOOL {
    AppShell& shell = *Shell(user);
    shell.FitCanvas();
    shell.engine_->GetDevice().width = shell.canvas_->width;
    shell.engine_->GetDevice().height = shell.canvas_->height;
    return EM_FALSE;
  });
}

}  // namespace engine
