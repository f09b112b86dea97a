// A level in full flow, stepped without rendering: the game boots as it does for a player
// into the densest shipped level (27 road pieces, 54 buildings, about 40 traffic cars, reward
// coins, obstacles every few units) and the run starts; then each benchmark iteration is one
// frame of the game's update: contacts (the physics phase), Game's step with the player's car,
// every traffic car and their probes, the HUD it drives, then the HUD's own update (its flying
// coins), the routines and the tweens. The player's car collider is switched off
// so the run never ends in a crash, and near misses still fly coins.
//
//   BM_GameUpdate   time per frame (aim: well under 0.5 ms) and the counters
//                   allocsPerFrame (aim: 0 once the pools are warm; split into allocsContacts,
//                   allocsStep and allocsLater by phase), trafficCars, roads, buildings,
//                   obstacles, rewardCoins, nearMisses.
//
// Needs a GL ES 3 context for the boot's content (headless: SDL's offscreen driver); without
// one the benchmark skips.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>

#include "app/Controller.h"
#include "bench/AllocationCounter.h"
#include "content/Content.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Paths.h"
#include "engine/core/Preferences.h"
#include "engine/core/Random.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/platform/sdl/Window.h"
#include "engine/tween/TweenManager.h"
#include "game/Game.h"
#include "game/GameModel.h"
#include "game/GameState.h"
#include "game/Player.h"
#include "ui/hud/UI.h"
#include "ui/DialogView.h"

using bench::allocations;

namespace {

constexpr float FRAME = 1.0f / 60.0f;
// The densest shipped level: traffic every 20 units, obstacles every 6 to 9 road units.
constexpr int DENSE_LEVEL = 30;
// Frames before measuring: the pools fill while the road, the traffic and the obstacles come
// round once.
constexpr int WARM_UP_FRAMES = 300;
constexpr int IDLE_FRAMES = 900;
constexpr int MEASURED_FRAMES = 900;
// World units per second: 0.8 a frame, so warm-up and measurement cover 960 of the level's
// 1,040 units.
constexpr float CRUISE_SPEED = 48.0f;

struct Run {
  engine::Window window;
  std::unique_ptr<engine::Engine> engine;
  Morvane::Gapdrive::Game* game = nullptr;
  std::string problem;
  // Allocations by phase: contacts (pick-ups are delivered there), Game's step, the rest.
  long long allocsContacts = 0;
  long long allocsStep = 0;
  long long allocsLater = 0;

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
    // Faster than most of the traffic, as a player drives, so cars are passed and near misses
    // fly coins; slow enough to stay short of the finish for all the frames measured.
    game->player->speed = CRUISE_SPEED;
    for (int frame = 0; frame < WARM_UP_FRAMES; ++frame) engine->Step(FRAME);
    if (!Running()) problem = "the run stopped while warming up";
  }

  bool Ready() const {
    auto* g = Morvane::Gapdrive::Game::Instance();
    return g && g->model && g->player && !g->Roads().empty();
  }
  bool Running() const { return game && game->model && game->model->State() == Morvane::Gapdrive::GameState::RUNNING; }

  // One frame of the game's update without rendering.
  void Update() {
    engine::TimeState& time = engine->GetTime();
    time.frameCount++;
    time.deltaTime = FRAME;
    time.unscaledDeltaTime = FRAME;
    time.time += FRAME;
    time.unscaledTime += FRAME;
    time.realtimeSinceStartup += FRAME;
    const long long start = allocations.load();
    engine::Physics::Get().OnPhysics();
    const long long contacts = allocations.load();
    game->OnUpdate();
    const long long stepped = allocations.load();
    // The HUD moves its flying coins in its own update.
    if (auto* ui = game->gameUI.Get()) ui->OnUpdate();
    engine->Routines().Step();
    engine->Tasks().Step();
    engine::TweenManager::Get().OnTweens();
    allocsContacts += contacts - start;
    allocsStep += stepped - contacts;
    allocsLater += allocations.load() - stepped;
  }
};

void BM_GameUpdate(benchmark::State& state) {
  Run run;
  if (!run.problem.empty()) {
    state.SkipWithError(run.problem.c_str());
    return;
  }
  long long frames = 0;
  const long long before = allocations.load();
  for (auto _ : state) {
    run.Update();
    ++frames;
    if (!run.Running()) {
      state.SkipWithError("the run stopped (level finished?)");
      break;
    }
  }
  const long long allocated = allocations.load() - before;
  state.counters["allocsPerFrame"] = frames ? static_cast<double>(allocated) / static_cast<double>(frames) : 0.0;
  state.counters["trafficCars"] = static_cast<double>(run.game->TrafficCars().size());
  state.counters["roads"] = static_cast<double>(run.game->Roads().size());
  state.counters["buildings"] = static_cast<double>(run.game->LeftBuildings().size() + run.game->RightBuildings().size());
  state.counters["obstacles"] = static_cast<double>(run.game->Obstacles().size());
  state.counters["rewardCoins"] = static_cast<double>(run.game->RewardCoins().size());
  const double perFrame = frames ? 1.0 / static_cast<double>(frames) : 0.0;
  state.counters["allocsContacts"] = static_cast<double>(run.allocsContacts) * perFrame;
  state.counters["allocsStep"] = static_cast<double>(run.allocsStep) * perFrame;
  state.counters["allocsLater"] = static_cast<double>(run.allocsLater) * perFrame;
  state.counters["nearMisses"] = static_cast<double>(run.game->nearMisses);
}
// A fixed count, so the run is measured before it reaches the finish.
BENCHMARK(BM_GameUpdate)->Iterations(MEASURED_FRAMES)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
