#pragma once
// A summary of one run of the game binary for people and scripts (--stats): frames, levels
// started and finished, deaths, near misses, the player's coins and level at exit, and the
// timings of the frames' update phase. Milestones are counted from the log lines the game
// writes for them, so the figures mean the same whoever plays: a person, a script or the
// autopilot.

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace Morvane::Gapdrive {

class RunStats {
 public:
  /// Starts counting the milestone log lines.
  RunStats();
  ~RunStats();
  RunStats(const RunStats&) = delete;
  RunStats& operator=(const RunStats&) = delete;

  /// Call once after every frame: follows the near-miss counter of the level being played,
  /// which starts again from 0 at every level start.
  void AfterFrame();

  /// The summary: `frames`, `levels_started` ("Game Init()"), `levels_finished`
  /// ("FinishLevel()"), `deaths` ("Death() ..."), `near_misses` (summed over the run's levels),
  /// `coins` and `level` (the player model's at the time of the call; null before it exists),
  /// `update_ms_p50`, `update_ms_p99`, `update_ms_max` (null without timings) and
  /// `update_frames`.
  nlohmann::json Summary(long long frames, const std::vector<float>& updateMillis) const;

  /// Writes `summary` to `path` (pretty-printed, with a final line break); false with `error`
  /// set when the file cannot be written.
  static bool Write(const std::string& path, const nlohmann::json& summary, std::string& error);

  /// Nearest-rank percentile (`fraction` in [0, 1]) of `values`; 0 for an empty list.
  static float Percentile(std::vector<float> values, double fraction);

 private:
  void OnLogLine(const std::string_view& line);

  int sink_ = -1;
  int levelsStarted_ = 0;
  int levelsFinished_ = 0;
  int deaths_ = 0;
  int nearMissesBanked_ = 0;  // near misses of levels already left
  int nearMissesLevel_ = 0;   // near misses of the level being played, as last seen
};

}  // namespace Morvane::Gapdrive
