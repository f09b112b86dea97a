#include "app/autopilot/RunStats.h"

#include <algorithm>
#include <cmath>
#include <fstream>

#include "app/Controller.h"
#include "app/ControllerModel.h"
#include "engine/core/Log.h"
#include "game/Game.h"

namespace Morvane::Gapdrive {

RunStats::RunStats() {
  sink_ = engine::Log::AddSink([this](const engine::LogEntry& entry) { OnLogLine(entry.message); });
}

RunStats::~RunStats() { engine::Log::RemoveSink(sink_); }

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
    pendingFinished_ = levelsFinished_;
  } else if (line.starts_with(SAVE_FAILED_LINE)) {
    savePending_ = false;
    lastSaveFailed_ = true;
  }
}

void RunStats::ConfirmPendingSave() {
  if (!savePending_) return;
  savePending_ = false;
  savedFinished_ = pendingFinished_;
  lastSaveFailed_ = false;
}

void RunStats::AfterFrame() {
  ConfirmPendingSave();
  if (const Game* game = Game::Instance()) nearMissesLevel_ = game->nearMisses;
  for (size_t i = 0; i < CHECKPOINT_LEVELS.size(); ++i) {
    if (!checkpoints_[i] && savedFinished_ >= CHECKPOINT_LEVELS[i]) checkpoints_[i] = RunCheckpoint::Take();
  }
}

nlohmann::json RunStats::Summary(long long frames, const engine::TimingHistogram& updateTimings) const {
  nlohmann::json out;
  out["frames"] = frames;
  out["levels_started"] = levelsStarted_;
  out["levels_finished"] = levelsFinished_;
  out["levels_saved"] = savedFinished_;
  out["last_save_failed"] = lastSaveFailed_;
  out["deaths"] = deaths_;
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
  out.update(RunCheckpoint::Take().ToJson());
  out["update_frames"] = updateTimings.Count();
  if (updateTimings.Empty()) {
    out["update_ms_p50"] = nullptr;
    out["update_ms_p99"] = nullptr;
    out["update_ms_max"] = nullptr;
  } else {
    out["update_ms_p50"] = updateTimings.Percentile(0.5);
    out["update_ms_p99"] = updateTimings.Percentile(0.99);
    out["update_ms_max"] = updateTimings.Max();
  }
  return out;
}

bool RunStats::Write(const std::string& path, const nlohmann::json& summary, std::string& error) {
  std::ofstream out(path, std::ios::out | std::ios::trunc);
  if (out) out << summary.dump(2) << '\n';
  out.flush();
  if (!out) {
    error = "Cannot write the run statistics " + path;
    return false;
  }
  return true;
}

}  // namespace Morvane::Gapdrive
