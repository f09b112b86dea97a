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
    savedFinished_ = levelsFinished_;
  }
}

void RunStats::AfterFrame() {
  if (const Game* game = Game::Instance()) nearMissesLevel_ = game->nearMisses;
  if (!checkpoint_ && savedFinished_ >= CHECKPOINT_LEVEL) checkpoint_ = RunCheckpoint::Take();
}

float RunStats::Percentile(std::vector<float> values, double fraction) {
  if (values.empty()) return 0.0f;
  fraction = std::clamp(fraction, 0.0, 1.0);
  size_t rank = static_cast<size_t>(std::ceil(fraction * static_cast<double>(values.size())));
  size_t index = rank == 0 ? 0 : rank - 1;
  std::nth_element(values.begin(), values.begin() + static_cast<long>(index), values.end());
  return values[index];
}

nlohmann::json RunStats::Summary(long long frames, const std::vector<float>& updateMillis) const {
  nlohmann::json out;
  out["frames"] = frames;
  out["levels_started"] = levelsStarted_;
  out["levels_finished"] = levelsFinished_;
  out["deaths"] = deaths_;
  out["near_misses"] = nearMissesBanked_ + nearMissesLevel_;
  ControllerModel* model = Controller::Model();
  const Resource* coins = model ? model->ResCoins() : nullptr;
  const Resource* level = model ? model->ResLevel() : nullptr;
  out["coins"] = coins ? nlohmann::json(coins->amount) : nlohmann::json(nullptr);
  out["level"] = level ? nlohmann::json(level->amount) : nlohmann::json(nullptr);
  out["cars_owned"] = model ? nlohmann::json(model->PlayerCars().NumCarsOwned()) : nlohmann::json(nullptr);
  out["level_" + std::to_string(CHECKPOINT_LEVEL)] = checkpoint_ ? checkpoint_->ToJson() : nlohmann::json(nullptr);
  out.update(RunCheckpoint::Take().ToJson());
  out["update_frames"] = updateMillis.size();
  if (updateMillis.empty()) {
    out["update_ms_p50"] = nullptr;
    out["update_ms_p99"] = nullptr;
    out["update_ms_max"] = nullptr;
  } else {
    // Microseconds are as fine as a frame timing means anything.
    auto rounded = [](float ms) { return std::round(static_cast<double>(ms) * 1000.0) / 1000.0; };
    out["update_ms_p50"] = rounded(Percentile(updateMillis, 0.5));
    out["update_ms_p99"] = rounded(Percentile(updateMillis, 0.99));
    out["update_ms_max"] = rounded(*std::max_element(updateMillis.begin(), updateMillis.end()));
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
