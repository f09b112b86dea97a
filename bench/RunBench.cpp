// A level in full flow, frame by frame as the game binary runs it: the game boots as it does for
// a player into a dense shipped level (downtown at its peak: traffic and obstacles close
// together) and the run starts; then each benchmark iteration is
// one frame of the shell's frame loop: a finger held down and dragged sideways (the touches
// applied at the frame's start), the contacts, the game with the player's car, every traffic car
// and their probes, the HUD and its flying coins, the routines, the tweens, the audio and the
// layout of every canvas. The frames are stepped without drawing, as the frames a run with
// --render-every skips (bench_RenderBench measures the drawing). The player's car collider is
// switched off so the run never ends in a crash, and near misses still fly coins. The car keeps
// the one speed that drives the warm-up and the measured frames without reaching the finish.
//
//   BM_GameUpdate   time per frame (aim: well under 0.5 ms) and the counters allocsPerFrame
//                   (every form of operator new; aim: 0 once the pools are warm), trafficCars,
//                   roads, buildings, obstacles, rewardCoins, nearMisses.
//
// Needs a GL ES 3 context for the boot's content (headless: SDL's offscreen driver); without
// one the benchmark skips.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <memory>
#include <string>

#include "app/Controller.h"
#include "bench/AllocationCounter.h"
#include "content/Content.h"
#include "data/LevelDef.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Paths.h"
#include "engine/core/Preferences.h"
#include "engine/core/Random.h"
#include "engine/core/Input.h"
#include "engine/physics/BoxCollider.h"
#include "engine/platform/FrameLoop.h"
#include "engine/platform/ShellOptions.h"
#include "engine/platform/sdl/Window.h"
#include "engine/render/Renderer.h"
#include "game/Game.h"
#include "game/GameModel.h"
#include "game/GameState.h"
#include "game/Player.h"
#include "ui/DialogView.h"

namespace {

constexpr float FRAME = 1.0f / 60.0f;
// Downtown at its peak.
constexpr int DENSE_LEVEL = 30;
// Frames before measuring: the pools fill while the road, the traffic and the obstacles come
// round once.
constexpr int WARM_UP_FRAMES = 300;
constexpr int IDLE_FRAMES = 900;
constexpr int MEASURED_FRAMES = 900;
// Road units short of the finish where the last measured frame may end at the most.
constexpr float FINISH_MARGIN_UNITS = 4.0f;
// The held finger sweeps this far either side of the screen's middle, once every two seconds.
constexpr float DRAG_SWEEP = 0.1f;
constexpr float DRAG_PERIOD_FRAMES = 120.0f;

// The frames are not drawn: nothing to clear, show or capture.
class NoSurface : public engine::FrameSurface {
 public:
  void Clear(float, float, float) override {}
  void Present() override {}
  bool Capture(const std::string&) override { return false; }
};

struct Run {
  engine::Window window;
  std::unique_ptr<engine::Engine> engine;
  Morvane::Gapdrive::Game* game = nullptr;
  std::string problem;
  engine::FrameLoop loop;
  engine::ShellOptions shell;
  NoSurface surface;

  Run() {
    engine::WindowConfig config;
    config.headless = true;
    config.width = 270;
    config.height = 480;
    if (!window.Open(config, problem)) return;
    engine::Log::SetConsoleEnabled(false);
    const auto data = std::filesystem::temp_directory_path() / "gapdrive-runbench";
    std::filesystem::remove_all(data);
    engine::Paths::SetDataDir(data);
    engine::Random::InitState(1);
    engine = std::make_unique<engine::Engine>();
    engine->GetDevice().width = window.DrawableWidth();
    engine->GetDevice().height = window.DrawableHeight();
    engine::Preferences::SetString("save", R"({"level":)" + std::to_string(DENSE_LEVEL) +
                                               R"(,"coins":0,"adsWatched":0,"removedAds":true,"highScore":0,"carCurrent":3,"carsOwned":[3]})");
    content::RegisterAll(*engine);
    engine->LoadSceneNow("Boot");
    for (int frame = 0; frame < 600 && !Ready(); ++frame) engine->Step(FRAME);
    game = Morvane::Gapdrive::Game::Instance();
    if (!Ready()) {
      problem = "the level did not load";
      return;
    }
    // The start screen's idle road first: its pieces, buildings and traffic fill the pools.
    for (int frame = 0; frame < IDLE_FRAMES; ++frame) engine->Step(FRAME);
    // As a press on the start screen does: the run starts and the screen goes (with it its
    // periodic rebuild of the idle road, which would reset the car).
    game->StartPlaying();
    if (auto* dialogs = Morvane::DialogView::Instance()) dialogs->Clear(true);
    // Never crash: contacts need the car's collider.
    if (auto* collider = game->player->collider.Get()) collider->SetEnabled(false);
    game->player->speed = CruiseSpeed(*game->Level());
    if (game->player->speed * FRAME * static_cast<float>(DRIVEN_FRAMES) > LevelDistance(*game->Level())) {
      problem = "the level is too short to drive the frames measured";
      return;
    }
    StartFrameLoop();
    for (int frame = 0; frame < WARM_UP_FRAMES; ++frame) Frame();
    if (!Running()) problem = "the run stopped while warming up";
  }

  // Warm-up, the loop's first frame and the measured frames.
  static constexpr int DRIVEN_FRAMES = WARM_UP_FRAMES + 1 + MEASURED_FRAMES;

  static float LevelDistance(const LevelDef& level) {
    return (static_cast<float>(level.length) - FINISH_MARGIN_UNITS) * Morvane::Gapdrive::Game::UNIT_DISTANCE;
  }

  // As fast as the level lets every driven frame stay short of the finish, within its speed
  // range: faster than much of its traffic, as a player drives, so cars are passed and near
  // misses fly coins. The player's car holds a speed it is given inside that range.
  static float CruiseSpeed(const LevelDef& level) {
    const float fits = LevelDistance(level) / (FRAME * static_cast<float>(DRIVEN_FRAMES));
    return std::clamp(fits, static_cast<float>(level.minSpeed), static_cast<float>(std::max(level.minSpeed, level.maxSpeed)));
  }

  // The shell's frame from here on, never drawn, with the finger down from its first frame.
  void StartFrameLoop() {
    shell.fixedDeltaTime = FRAME;
    shell.renderEvery = 1LL << 40;
    shell.drawChoice = [this](bool draw) {
      if (auto* renderer = engine->FindSystem<engine::Renderer>()) renderer->drawEveryFrame = draw;
    };
    shell.beforeFrame = [this](long long frame) { Drag(frame); };
    std::string error;
    if (!loop.Prepare(*engine, shell, error)) problem = error;
    loop.Start(*engine, shell);
    // Frame 0 is drawn whatever the interval; it is the loop's, not the measurement's.
    Frame();
  }

  // The finger goes down low in the middle of the screen, clear of the HUD's buttons, and then
  // moves sideways every frame, as a player steers.
  void Drag(long long frame) {
    const auto width = static_cast<float>(engine->GetDevice().width);
    const auto height = static_cast<float>(engine->GetDevice().height);
    const float phase = static_cast<float>(frame) * 6.2831853f / DRAG_PERIOD_FRAMES;
    const glm::vec2 at{width * (0.5f + DRAG_SWEEP * std::sin(phase)), height * 0.3f};
    if (frame == 0) {
      engine::Input::PointerDown(0, at);
    } else {
      engine::Input::PointerMove(0, at);
    }
  }

  void Frame() { loop.Step(*engine, shell, surface, FRAME); }

  bool FingerDown() const { return engine->GetInput().Touches().size() == 1; }

  bool Ready() const {
    auto* g = Morvane::Gapdrive::Game::Instance();
    return g && g->model && g->player && !g->Roads().empty();
  }
  bool Running() const { return game && game->model && game->model->State() == Morvane::Gapdrive::GameState::RUNNING; }
};

void BM_GameUpdate(benchmark::State& state) {
  Run run;
  if (!run.problem.empty()) {
    state.SkipWithError(run.problem.c_str());
    return;
  }
  if (!bench::Counted()) {
    state.SkipWithError("this build does not count allocations");
    return;
  }
  long long frames = 0;
  const long long before = bench::Allocations();
  for (auto _ : state) {
    run.Frame();
    ++frames;
    if (!run.Running()) {
      state.SkipWithError("the run stopped (level finished?)");
      break;
    }
  }
  const long long allocated = bench::Allocations() - before;
  if (!run.FingerDown()) state.SkipWithError("the finger was not down while measuring");
  state.counters["allocsPerFrame"] = frames ? static_cast<double>(allocated) / static_cast<double>(frames) : 0.0;
  state.counters["trafficCars"] = static_cast<double>(run.game->TrafficCars().size());
  state.counters["roads"] = static_cast<double>(run.game->Roads().size());
  state.counters["buildings"] = static_cast<double>(run.game->LeftBuildings().size() + run.game->RightBuildings().size());
  state.counters["obstacles"] = static_cast<double>(run.game->Obstacles().size());
  state.counters["rewardCoins"] = static_cast<double>(run.game->RewardCoins().size());
  state.counters["nearMisses"] = static_cast<double>(run.game->nearMisses);
}
// A fixed count, so the run is measured before it reaches the finish.
BENCHMARK(BM_GameUpdate)->Iterations(MEASURED_FRAMES)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
