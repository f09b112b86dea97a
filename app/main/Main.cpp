// The game binary: parses the command line, sets up the engine and runs the main loop.

#include <cstdio>
#include <filesystem>
#include <memory>
#include <random>
#include <string>

#if defined(__EMSCRIPTEN__)
#include <emscripten.h>
#endif

#include "app/Controller.h"
#include "app/autopilot/Autopilot.h"
#include "app/autopilot/LayoutTour.h"
#include "app/autopilot/RunStats.h"
#include "app/main/LaunchOptions.h"
#include "app/main/StartLevel.h"
#include "app/main/StatsReport.h"
#include "app/main/TraceWriter.h"
#include "content/Content.h"
#include "content/gallery/Gallery.h"
#include "content/ui/DebugPanel.h"
#include "data/DefinitionLoad.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Paths.h"
#include "engine/core/Preferences.h"
#include "engine/core/Random.h"
#include "engine/platform/FatalNotice.h"
#include "engine/platform/SafeArea.h"
#include "engine/render/Renderer.h"
#include "game/Game.h"
#include "game/GameModel.h"
#include "model/ControllerModel.h"

namespace {

/// Exit status of a copy that found its data folder held by another one.
constexpr int EXIT_DATA_FOLDER_IN_USE = 3;
/// Exit status of a headless run whose last save did not reach the disk.
constexpr int EXIT_SAVE_FAILED = 4;

// The demo plays headless for a fixed time and keeps a few frames as pictures: the autopilot
// drives, so the pictures show a run rather than the start screen.
void ConfigureDemo(Morvane::Gapdrive::LaunchOptions& options) {
  auto& shell = options.shell;
  shell.window.headless = true;
  options.autopilot = true;
  if (shell.fixedDeltaTime <= 0.0) shell.fixedDeltaTime = 1.0 / 60.0;
  // Long enough for the first level at the default size: the start screen, the drive, the
  // finish, the reward and the next level's start.
  if (shell.frames < 0) shell.frames = 2400;
  for (long long frame : {175ll, 500ll, 1000ll, 1400ll, 1640ll, 1800ll, 2100ll, 2399ll}) {
    if (frame >= shell.frames) continue;
    char name[64];
    std::snprintf(name, sizeof(name), "/demo_%04lld.png", frame);
    shell.screenshots.emplace_back(frame, options.demoDir + name);
  }
}

// A page learns that the game stopped, and why, only when the program exits; a return from main
// there leaves the page waiting for frames that never come.
int Exit(int status) {
#if defined(__EMSCRIPTEN__)
  if (status != 0) emscripten_force_exit(status);
#endif
  return status;
}

// A second copy of the game on one data folder would overwrite the first one's progress with
// its own older state; it stops before it reads or writes anything there.
bool HoldDataFolder(bool headless) {
#if defined(__EMSCRIPTEN__)
  // The page keeps a second tab from starting; the browser's files belong to one tab.
  (void)headless;
  return true;
#else
  std::string error;
  if (engine::Preferences::HoldFolderLock(error)) return true;
  const std::string message = error + ". Close the other copy and start the game again.";
  engine::Log::Error(message);
  if (!headless) engine::FatalNotice::Show("Gapdrive cannot start", message);
  return false;
#endif
}

}  // namespace

int main(int argc, char** argv) {
  Morvane::Gapdrive::LaunchOptions options;
  int parsed = Morvane::Gapdrive::ParseLaunchOptions(argc, argv, options);
  if (parsed == -1) return 0;
  if (parsed != 0) return Exit(parsed);
  if (!options.demoDir.empty()) ConfigureDemo(options);
  if (!options.dataDir.empty()) engine::Paths::SetDataDir(options.dataDir);
  if (!HoldDataFolder(options.shell.window.headless)) return Exit(EXIT_DATA_FOLDER_IN_USE);
  if (options.startLevel > 0) {
    std::string error;
    if (!Morvane::Gapdrive::SeedStartLevel(options.startLevel, error)) {
      std::fprintf(stderr, "gapdrive: %s\n", error.c_str());
      return Exit(2);
    }
  }
  if (options.safeAreaGiven) engine::SetSafeAreaOverride(options.safeArea);
  engine::Random::InitState(options.seeded ? options.seed : static_cast<unsigned int>(std::random_device{}()));

  engine::Engine engine;
  content::RegisterAll(engine);
  options.shell.clearColor = content::CLEAR_SKY;
  if (!options.tablesDir.empty()) DefinitionLoad::SetTablesFolder(options.tablesDir);
  content::SetDeveloperTools({options.debugPanel, options.consent, options.watchTables ? options.tablesDir : std::string()});
  engine::AppShell shell;
  std::unique_ptr<Morvane::Gapdrive::Autopilot> autopilot;
  if (options.autopilot) {
    autopilot = std::make_unique<Morvane::Gapdrive::Autopilot>();
    options.shell.beforeFrame = [&](long long) { autopilot->BeforeFrame(); };
  }
  std::unique_ptr<Morvane::Gapdrive::LayoutTour> tour;
  if (!options.layoutTourDir.empty()) {
    std::error_code ignored;
    std::filesystem::create_directories(options.layoutTourDir, ignored);
    tour = std::make_unique<Morvane::Gapdrive::LayoutTour>(options.layoutTourDir);
    if (options.shell.fixedDeltaTime <= 0.0) options.shell.fixedDeltaTime = 1.0 / 60.0;
    // Only the pictures are looked at: the frames between them need not be drawn.
    if (options.shell.renderEvery <= 1) options.shell.renderEvery = 1000000;
    options.shell.beforeFrame = [&](long long frame) { tour->BeforeFrame(frame, options.shell); };
  }
  options.shell.drawChoice = [&engine](bool draw) {
    if (auto* renderer = engine.FindSystem<engine::Renderer>()) renderer->drawEveryFrame = draw;
  };
  // The level count that stops a run comes from the same milestones as the statistics. A page
  // keeps statistics always: it prints them on request and at the end of the run.
  std::unique_ptr<Morvane::Gapdrive::RunStats> stats;
  auto summary = [&] {
    nlohmann::json out = stats->Summary(shell.FramesRun(), shell.UpdateTimings());
    Morvane::Gapdrive::RunStats::AddTimings(out, "main_thread_ms", shell.MainThreadTimings());
    return out;
  };
  if (!options.statsPath.empty() || options.stopAfterLevels > 0 || Morvane::Gapdrive::kStatsOnConsole) {
    stats = std::make_unique<Morvane::Gapdrive::RunStats>();
    options.shell.afterFrame = [&](long long) {
      stats->AfterFrame();
      if (options.stopAfterLevels > 0 && stats->LevelsFinishedAndSaved() >= options.stopAfterLevels) engine.RequestQuit(0);
    };
    options.shell.timeUpdates = !options.statsPath.empty() || Morvane::Gapdrive::kStatsOnConsole;
    // The main thread is timed while the player drives: that is where a dropped frame shows;
    // scene loads and dialogs are left to the update timings.
    options.shell.countsMainThreadTime = [] {
      const Morvane::Gapdrive::GameModel* model = Morvane::Gapdrive::Game::Model();
      return model && model->State() == Morvane::Gapdrive::GameState::RUNNING;
    };
    Morvane::Gapdrive::SetStatsReport([&] { return summary(); });
  }
  if (tour) {
    options.shell.afterFrame = [&, statsStep = options.shell.afterFrame](long long frame) {
      if (statsStep) statsStep(frame);
      tour->AfterFrame(frame);
    };
  }
  // The trace follows the statistics, so that a frame's line sees what the frame did.
  std::unique_ptr<Morvane::Gapdrive::TraceWriter> trace;
  if (!options.tracePath.empty()) {
    trace = std::make_unique<Morvane::Gapdrive::TraceWriter>();
    std::string error;
    if (!trace->Open(options.tracePath, error)) {
      std::fprintf(stderr, "gapdrive: %s\n", error.c_str());
      return Exit(1);
    }
    options.shell.afterFrame = [&, statsFrame = std::move(options.shell.afterFrame)](long long frame) {
      if (statsFrame) statsFrame(frame);
      trace->WriteFrame(frame);
    };
  }
  // The gallery needs the graphics context but no frames: it renders everything at once.
  const bool gallery = !options.galleryDir.empty();
  if (gallery) {
    options.shell.window.headless = true;
    options.shell.frames = 0;
  }
  int galleryStatus = 0;
  int exitStatus = 0;
  // In a browser the run ends here rather than where Run returns (it does not).
  options.shell.finished = [&](int status) {
    // Nobody watches a headless run's screen: a script must learn from the status that the
    // progress it played is not on disk.
    const auto* model = Morvane::Gapdrive::Controller::Model();
    if (options.shell.window.headless && model && !model->SaveProblem().empty()) {
      engine::Log::Error("The last save failed (" + model->SaveProblem() + "); the progress of this run is not on disk");
      if (status == 0) status = EXIT_SAVE_FAILED;
    }
    if (stats && !options.statsPath.empty()) {
      std::string error;
      if (!Morvane::Gapdrive::RunStats::Write(options.statsPath, summary(), error)) {
        engine::Log::Error(error);
        if (status == 0) status = 1;
      }
    }
    if (trace && !trace->Close()) {
      engine::Log::Error("Cannot write the trace " + options.tracePath);
      if (status == 0) status = 1;
    }
    if (Morvane::Gapdrive::kStatsOnConsole) Morvane::Gapdrive::PrintStatsReport();
    exitStatus = status != 0 ? status : galleryStatus;
    Exit(exitStatus);
  };
  shell.Run(engine, options.shell, [&] {
    if (gallery) {
      galleryStatus = content::RunGallery(engine, options.galleryDir);
    } else {
      engine.LoadSceneNow("Boot");
    }
  });
  return exitStatus;
}
