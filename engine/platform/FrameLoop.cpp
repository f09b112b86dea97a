#include "engine/platform/FrameLoop.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <fstream>

#include "engine/core/Engine.h"
#include "engine/core/HeapUsage.h"
#include "engine/core/Log.h"
#include "engine/physics/Physics.h"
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

}  // namespace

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
                   : e.type == InputState::EventType::UP   ? ScriptedTouch::Kind::UP
                                                           : ScriptedTouch::Kind::BACK;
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

FrameLoop::FrameLoop() = default;
FrameLoop::~FrameLoop() = default;

bool FrameLoop::Prepare(Engine& engine, const ShellOptions& options, std::string& error) {
  frame_ = 0;
  status_ = 0;
  updateTimings_ = std::make_shared<TimingHistogram>();
  mainThreadTimings_ = std::make_shared<TimingHistogram>();
  if (options.recordPath.empty()) return true;
  recording_ = std::make_unique<TouchRecording>();
  if (!recording_->Open(options.recordPath)) {
    error = "Cannot write the touch recording " + options.recordPath;
    recording_.reset();
    return false;
  }
  recording_->Observe(engine, frame_, stepping_);
  return true;
}

void FrameLoop::Start(Engine& engine, const ShellOptions& options) {
  if (!options.timeUpdates) return;
  Physics::Get();
  if (engine.FindSystem<TweenManager>()) Log::Warning("Update timings include the tween phase");
  engine.AddSystem(std::make_unique<UpdatePhaseClock>(updateTimings_));
  TweenManager::Get();
}

bool FrameLoop::Continues(const Engine& engine, const ShellOptions& options) const {
  if (engine.QuitRequested()) return false;
  return options.frames < 0 || frame_ < options.frames;
}

void FrameLoop::Step(Engine& engine, ShellOptions& options, FrameSurface& surface, double measuredSeconds) {
  // Measured only, never used to decide anything: the run stays the same whatever the load.
  using Clock = std::chrono::steady_clock;
  const Clock::time_point started = Clock::now();
  Clock::duration capturing{};
  DeviceState& device = engine.GetDevice();
  options.input.Feed(frame_, device.height);
  if (options.beforeFrame) options.beforeFrame(frame_);
  const double dt = options.fixedDeltaTime > 0.0 ? options.fixedDeltaTime : measuredSeconds;
  const bool draw = DrawsFrame(options, frame_);
  // Only the drawing is left out of a skipped frame: the canvases still lay out and the game
  // steps the same, so the run goes on exactly as if every frame were drawn.
  if (options.drawChoice) options.drawChoice(draw);
  if (draw) {
    HeapUsage::DriverCalls driver;
    surface.Clear(options.clearColor.r, options.clearColor.g, options.clearColor.b);
  }
  stepping_ = true;
  engine.Step(static_cast<float>(dt));
  stepping_ = false;

  for (const auto& [shotFrame, path] : options.screenshots) {
    if (shotFrame != frame_) continue;
    const Clock::time_point captureStarted = Clock::now();
    const bool captured = surface.Capture(path);
    capturing += Clock::now() - captureStarted;
    if (captured) {
      Log::Info("Screenshot " + path);
    } else {
      Log::Error("Screenshot could not be written to " + path);
      status_ = 1;
    }
  }
  if (options.afterFrame) options.afterFrame(frame_);
  if (draw) {
    HeapUsage::DriverCalls driver;
    surface.Present();
  }
  if (options.timeUpdates && (!options.countsMainThreadTime || options.countsMainThreadTime())) {
    mainThreadTimings_->Add(std::chrono::duration<float, std::milli>(Clock::now() - started - capturing).count());
  }
  if (engine.ExitStatus() != 0) status_ = engine.ExitStatus();
  ++frame_;
}

int FrameLoop::Finish(Engine& engine) {
  if (recording_ && !recording_->Close(engine)) {
    Log::Error("Cannot write the touch recording " + recording_->Path());
    status_ = 1;
  }
  recording_.reset();
  return status_;
}

bool FrameLoop::DrawsFrame(const ShellOptions& options, long long frame) {
  if (options.renderEvery <= 1 || frame % options.renderEvery == 0) return true;
  return std::any_of(options.screenshots.begin(), options.screenshots.end(),
                     [frame](const auto& shot) { return shot.first == frame; });
}

}  // namespace engine
