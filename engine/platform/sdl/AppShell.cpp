#include "engine/platform/sdl/AppShell.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <fstream>
#include <memory>
#include <thread>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/physics/Physics.h"
#include "engine/platform/Network.h"
#include "engine/tween/TweenManager.h"

namespace engine {

namespace {

// Times the component update phase: it sits after the physics system and before the tween
// system in the engine's system list, so its PHYSICS call comes last and its TWEENS call first.
class UpdatePhaseClock : public System {
 public:
  explicit UpdatePhaseClock(std::shared_ptr<TimingHistogram> out) : out_(std::move(out)) {}
  void OnPhysics() override {
    start_ = std::chrono::steady_clock::now();
    started_ = true;
  }
  void OnTweens() override {
    if (!started_) return;
    started_ = false;
    out_->Add(std::chrono::duration<float, std::milli>(std::chrono::steady_clock::now() - start_).count());
  }

 private:
  // Shared with the shell: the engine keeps its systems after the shell's run has ended.
  std::shared_ptr<TimingHistogram> out_;
  std::chrono::steady_clock::time_point start_;
  bool started_ = false;
};

// The script y (from the top) that maps back to the engine's `y` (from the bottom) exactly,
// so that a replay queues the very same positions.
float ScriptY(float y, float height) {
  float candidate = height - y;
  for (int i = 0; i < 4 && height - candidate != y; ++i) {
    candidate = std::nextafter(candidate, height - candidate > y ? HUGE_VALF : -HUGE_VALF);
  }
  return candidate;
}

// Writes every queued touch of the run as a script line of the frame it applies in.
class TouchRecording {
 public:
  bool Open(const std::string& path) {
    path_ = path;
    out_.open(path, std::ios::out | std::ios::trunc);
    if (!out_) return false;
    out_ << "# touches recorded by gapdrive; replay with --input and the same --seed and --fixed-dt\n";
    return static_cast<bool>(out_);
  }
  void Observe(Engine& engine, const long long& frame, const bool& stepping) {
    engine.GetInput().SetObserver([this, &engine, &frame, &stepping](const InputState::PointerEvent& e) {
      ScriptedTouch touch{};
      // An event queued while a frame steps applies in the next one.
      touch.frame = stepping ? frame + 1 : frame;
      touch.kind = e.type == InputState::EventType::DOWN   ? ScriptedTouch::Kind::DOWN
                   : e.type == InputState::EventType::MOVE ? ScriptedTouch::Kind::MOVE
                                                           : ScriptedTouch::Kind::UP;
      touch.x = e.position.x;
      touch.y = ScriptY(e.position.y, static_cast<float>(engine.GetDevice().height));
      out_ << ScriptedInput::Format(touch) << '\n';
    });
  }
  /// Stops observing and flushes; false when something could not be written.
  bool Close(Engine& engine) {
    engine.GetInput().SetObserver(nullptr);
    out_.flush();
    bool good = static_cast<bool>(out_);
    out_.close();
    return good && !out_.fail();
  }
  const std::string& Path() const { return path_; }

 private:
  std::string path_;
  std::ofstream out_;
};

}  // namespace

int AppShell::Run(Engine& engine, ShellOptions& options, const std::function<void()>& onWindowOpen) {
  framesRun_ = 0;
  updateTimings_ = std::make_shared<TimingHistogram>();
  std::unique_ptr<TouchRecording> recording;
  if (!options.recordPath.empty()) {
    recording = std::make_unique<TouchRecording>();
    if (!recording->Open(options.recordPath)) {
      Log::Error("Cannot write the touch recording " + options.recordPath);
      return 1;
    }
  }
  std::string error;
  if (!window_.Open(options.window, error)) {
    Log::Error(error);
    return 1;
  }
  if (options.timeUpdates) {
    Physics::Get();
    if (engine.FindSystem<TweenManager>()) Log::Warning("Update timings include the tween phase");
    auto clock = std::make_unique<UpdatePhaseClock>(updateTimings_);
    engine.AddSystem(std::move(clock));
    TweenManager::Get();
  }
  long long frame = 0;
  bool stepping = false;
  if (recording) recording->Observe(engine, frame, stepping);
  DeviceState& device = engine.GetDevice();
  device.width = window_.DrawableWidth();
  device.height = window_.DrawableHeight();
  device.dpi = window_.Dpi();
  device.headless = options.window.headless;
  device.reachability = CurrentNetworkReachability();
  if (onWindowOpen) onWindowOpen();

  using Clock = std::chrono::steady_clock;
  Clock::time_point previous = Clock::now();
  int status = 0;
  int appliedVSync = -1;
  for (; !quit_ && !engine.QuitRequested(); ++frame) {
    if (options.frames >= 0 && frame >= options.frames) break;
    window_.PollEvents([&](const SDL_Event& e) { HandleEvent(engine, e); });
    options.input.Feed(frame, device.height);
    if (options.beforeFrame) options.beforeFrame(frame);
    if (device.vSyncCount != appliedVSync && !options.window.headless) {
      window_.SetSwapInterval(device.vSyncCount);
      appliedVSync = device.vSyncCount;
    }

    Clock::time_point now = Clock::now();
    double measured = std::chrono::duration<double>(now - previous).count();
    previous = now;
    double dt = options.fixedDeltaTime > 0.0 ? options.fixedDeltaTime : measured;
    const bool draw = DrawsFrame(options, frame);
    // Only the drawing is left out of a skipped frame: the canvases still lay out and the game
    // steps the same, so the run goes on exactly as if every frame were drawn.
    if (options.drawChoice) options.drawChoice(draw);
    if (draw) Window::ClearScreen(0.53f, 0.75f, 0.92f);
    stepping = true;
    engine.Step(static_cast<float>(dt));
    stepping = false;
    framesRun_ = frame + 1;

    for (const auto& [shotFrame, path] : options.screenshots) {
      if (shotFrame != frame) continue;
      if (Capture(path)) {
        Log::Info("Screenshot " + path);
      } else {
        Log::Error("Screenshot could not be written to " + path);
        status = 1;
      }
    }
    if (options.afterFrame) options.afterFrame(frame);
    if (draw) window_.Swap();
    if (engine.ExitStatus() != 0) status = engine.ExitStatus();

    // Frame pacing for windowed runs: sleep off the rest of the frame. With vertical sync the
    // swap has already waited for the display, so a target at or above its rate costs nothing,
    // and a lower target (the player's 30 fps cap) still holds.
    if (!options.window.headless && device.targetFrameRate > 0) {
      double budget = 1.0 / device.targetFrameRate;
      double spent = std::chrono::duration<double>(Clock::now() - now).count();
      if (spent < budget) std::this_thread::sleep_for(std::chrono::duration<double>(budget - spent));
    }
  }
  if (recording && !recording->Close(engine)) {
    Log::Error("Cannot write the touch recording " + recording->Path());
    status = 1;
  }
  return status;
}

bool AppShell::DrawsFrame(const ShellOptions& options, long long frame) {
  if (options.renderEvery <= 1 || frame % options.renderEvery == 0) return true;
  return std::any_of(options.screenshots.begin(), options.screenshots.end(),
                     [frame](const auto& shot) { return shot.first == frame; });
}

bool AppShell::Capture(const std::string& path) {
  std::vector<uint8_t> pixels;
  int width = 0, height = 0;
  if (!window_.ReadPixels(pixels, width, height)) return false;
  return WritePng(path, pixels, width, height);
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
    case SDL_QUIT: quit_ = true; break;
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
      int finger = static_cast<int>(event.tfinger.fingerId & 0x7fffffff);
      if (event.type == SDL_FINGERDOWN) Input::PointerDown(finger, p);
      else if (event.type == SDL_FINGERMOTION) Input::PointerMove(finger, p);
      else Input::PointerUp(finger, p);
      break;
    }
    case SDL_APP_DIDENTERBACKGROUND: engine.SetApplicationPaused(true); break;
    case SDL_APP_DIDENTERFOREGROUND: engine.SetApplicationPaused(false); break;
    case SDL_WINDOWEVENT:
      if (event.window.event == SDL_WINDOWEVENT_MINIMIZED) engine.SetApplicationPaused(true);
      if (event.window.event == SDL_WINDOWEVENT_RESTORED) engine.SetApplicationPaused(false);
      if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
        engine.GetDevice().width = window_.DrawableWidth();
        engine.GetDevice().height = window_.DrawableHeight();
      }
      break;
    default: break;
  }
}

}  // namespace engine
