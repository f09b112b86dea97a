/*
 * Gathers a run's figures from two sources: log messages, which a sink turns into counts of
 * levels, deaths and saves, and engine counters compared between the start and end of a frame.
 * AfterFrame closes one frame's measurement, settles the pending save, takes any checkpoint now
 * due and opens the next measurement. Summary merges it all into one JSON object, which Write
 * stores.
 */
#include "app/autopilot/RunStats.h"

#include <algorithm>
#include <cmath>
#include <fstream>

#include "app/Controller.h"
#include "engine/core/HeapUsage.h"
#include "engine/core/Log.h"
#include "game/Game.h"
#include "game/GameModel.h"
#include "game/GameState.h"
#include "model/ControllerModel.h"
#include "utils/PoolerPart.h"

namespace Morvane::Gapdrive {

RunStats::RunStats() {
  sink_ = engine::Log::AddSink([this](const engine::LogEntry& entry) { OnLogLine(entry.message); });
}

// The sink's lambda holds this object's address, so it must be gone before the object is.
RunStats::~RunStats() { engine::Log::RemoveSink(sink_); }

// The counts depend on the exact wording of these messages: changing one where it is logged
// silently stops its count here.
void RunStats::OnLogLine(const std::string_view& line) {
  if (line == "Game Init()") {
    ++levelsStarted_;
    // The level left behind keeps the count last seen: its Game is gone or starts again at 0.
    nearMissesBanked_ += nearMissesLevel_;
    nearMissesLevel_ = 0;
  } else if (line == "FinishLevel()") {
    ++levelsFinished_;
  } else if (line.starts_with("Death() ")) {
    ++deaths_;
  } else if (line == "#ControllerModel# Save Game") {
    // A save logs its failure before it returns, and returns within the frame: one that has
    // not said so by the next save or the frame's end reached the disk.
    ConfirmPendingSave();
    savePending_ = true;
    // Remembers how many levels this save can cover. If the save begins with 5 finished and a
    // sixth finishes before it is confirmed, only 5 count as saved.
    pendingFinished_ = levelsFinished_;
  } else if (line.starts_with(SAVE_FAILED_LINE)) {
    savePending_ = false;
    lastSaveFailed_ = true;
  }
}

namespace {

bool Driving() {
  const Game* game = Game::Instance();
  return game && game->model && game->model->State() == GameState::RUNNING;
}

// Without counting in the build both readings are 0 and so are their differences; Summary then
// reports null instead.
long long AllocationsSoFar() { return engine::HeapUsage::Allocations().value_or(0); }
long long DriverAllocationsSoFar() { return engine::HeapUsage::DriverAllocations().value_or(0); }

}  // namespace

void RunStats::ConfirmPendingSave() {
  if (!savePending_) return;
  savePending_ = false;
  savedFinished_ = pendingFinished_;
  lastSaveFailed_ = false;
}

// The order matters: the driven frame is counted first and the next start is marked last, so that
// allocations made by the bookkeeping in between fall in neither frame. The save is confirmed
// before the checkpoints, which depend on the saved level count.
void RunStats::AfterFrame() {
  CountDrivenFrame();
  ConfirmPendingSave();
  if (const Game* game = Game::Instance()) nearMissesLevel_ = game->nearMisses;
  for (size_t i = 0; i < CHECKPOINT_LEVELS.size(); ++i) {
    // Each checkpoint is taken once, when the saved levels first reach its mark, and is never
    // overwritten.
    if (!checkpoints_[i] && savedFinished_ >= CHECKPOINT_LEVELS[i]) checkpoints_[i] = RunCheckpoint::Take();
  }
  MarkFrameStart();
}

void RunStats::CountDrivenFrame() {
  // A frame counts only when the game was running at both ends and Milestones() did not change in
  // between; otherwise all its growth is left out.
  if (!frameStart_.driving || !Driving() || Milestones() != frameStart_.milestones) return;
  ++drivingFrames_;
  allocsWhileDriving_ += AllocationsSoFar() - frameStart_.allocations;
  driverAllocsWhileDriving_ += DriverAllocationsSoFar() - frameStart_.driverAllocations;
  poolGrowthsWhileDriving_ += Morvane::Utils::PoolerPart::Growths() - frameStart_.poolGrowths;
}

void RunStats::MarkFrameStart() {
  frameStart_.driving = Driving();
  frameStart_.milestones = Milestones();
  frameStart_.poolGrowths = Morvane::Utils::PoolerPart::Growths();
  // Last, so that nothing of this call is counted in the next frame.
  frameStart_.driverAllocations = DriverAllocationsSoFar();
  frameStart_.allocations = AllocationsSoFar();
}

nlohmann::json RunStats::Summary(long long frames, const engine::TimingHistogram& updateTimings) const {
  nlohmann::json out;
  out["frames"] = frames;
  out["levels_started"] = levelsStarted_;
  out["levels_finished"] = levelsFinished_;
  out["levels_saved"] = savedFinished_;
  out["last_save_failed"] = lastSaveFailed_;
  out["deaths"] = deaths_;
  // The banked part covers earlier levels: 4 near misses there and 2 in the current level give 6.
  out["near_misses"] = nearMissesBanked_ + nearMissesLevel_;
  ControllerModel* model = Controller::Model();
  const Resource* coins = model ? model->ResCoins() : nullptr;
  const Resource* level = model ? model->ResLevel() : nullptr;
  out["coins"] = coins ? nlohmann::json(coins->amount) : nlohmann::json(nullptr);
  out["level"] = level ? nlohmann::json(level->amount) : nlohmann::json(nullptr);
  out["cars_owned"] = model ? nlohmann::json(model->PlayerCars().NumCarsOwned()) : nlohmann::json(nullptr);
  for (size_t i = 0; i < CHECKPOINT_LEVELS.size(); ++i) {
    out["level_" + std::to_string(CHECKPOINT_LEVELS[i])] = checkpoints_[i] ? checkpoints_[i]->ToJson() : nlohmann::json(nullptr);
  }
  // Adds the memory and pool figures of this moment at the top level, beside the nested
  // checkpoints.
  out.update(RunCheckpoint::Take().ToJson());
  out["update_frames"] = updateTimings.Count();
  out["driving_frames"] = drivingFrames_;
  out["pool_growths_while_driving"] = poolGrowthsWhileDriving_;
  const bool counted = engine::HeapUsage::Counted();
  out["allocs_while_driving"] = counted ? nlohmann::json(allocsWhileDriving_) : nlohmann::json(nullptr);
  out["driver_allocs_while_driving"] = counted ? nlohmann::json(driverAllocsWhileDriving_) : nlohmann::json(nullptr);
  AddTimings(out, "update_ms", updateTimings);
  return out;
}

void RunStats::AddTimings(nlohmann::json& summary, const std::string& name, const engine::TimingHistogram& timings) {
  // An empty histogram has no percentiles to give, so its three entries become null rather than a
  // misleading number.
  const bool none = timings.Empty();
  summary[name + "_p50"] = none ? nlohmann::json(nullptr) : nlohmann::json(timings.Percentile(0.5));
  summary[name + "_p99"] = none ? nlohmann::json(nullptr) : nlohmann::json(timings.Percentile(0.99));
  summary[name + "_max"] = none ? nlohmann::json(nullptr) : nlohmann::json(timings.Max());
}

bool RunStats::Write(const std::string& path, const nlohmann::json& summary, std::string& error) {
  std::ofstream out(path, std::ios::out | std::ios::trunc);
  if (out) out << summary.dump(2) << '\n';
  // Flushing before the test brings out errors that buffered output would otherwise hide until the
  // stream closes.
  out.flush();
  if (!out) {
    error = "Cannot write the run statistics " + path;
    return false;
  }
  return true;
}

}  // namespace Morvane::Gapdrive
