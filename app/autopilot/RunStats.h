#pragma once
// A summary of one run of the game binary for people and scripts (--stats): frames, levels
// started and finished, deaths, near misses, the player's coins and level at exit, and the
// timings of the frames' update phase, and what a long run is watched for (memory, pooled copies)
// once the tenth and the thirtieth level are finished and saved, and at exit. Milestones are counted from the log lines the game
// writes for them, so the figures mean the same whoever plays: a person, a script or the
// autopilot.

#include <array>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/autopilot/RunCheckpoint.h"
#include "engine/core/TimingHistogram.h"

namespace Morvane::Gapdrive {

class RunStats {
 public:
  /// Finished levels after which a checkpoint is taken: early in the run, once every city has
  /// been visited (30), and once every level design has been played (60; later levels repeat
  /// the designs of levels 41 to 60), so that what grows after that is not a first encounter.
  static constexpr std::array<int, 3> CHECKPOINT_LEVELS{10, 30, 60};

  /// Starts counting the milestone log lines.
  RunStats();
  ~RunStats();
  RunStats(const RunStats&) = delete;
  RunStats& operator=(const RunStats&) = delete;

  /// Call once after every frame: follows the near-miss counter of the level being played,
  /// which starts again from 0 at every level start, and takes each checkpoint in the frame of
  /// the first save after its level (CHECKPOINT_LEVELS) was finished.
  void AfterFrame();
  /// Levels finished when the save game last reached the disk ("#ControllerModel# Save Game"
  /// not followed by "#ControllerModel# progress not saved: ..."): the next level's start saves
  /// the level reached, so a run that stops once this reaches N leaves a save game that holds
  /// all of its progress. A level whose save failed counts only once a later save succeeds.
  int LevelsFinishedAndSaved() const { return savedFinished_; }
  /// True when the last save of the run did not reach the disk.
  bool LastSaveFailed() const { return lastSaveFailed_; }

  /// The summary: `frames`, `levels_started` ("Game Init()"), `levels_finished`
  /// ("FinishLevel()"), `levels_saved` (LevelsFinishedAndSaved), `last_save_failed`, `deaths` ("Death() ..."), `near_misses` (summed over the run's levels),
  /// `coins`, `level` and `cars_owned` (the player model's at the time of the call; null before
  /// it exists), `level_10` and `level_30` (the checkpoints, see RunCheckpoint::ToJson; null
  /// before them) and
  /// `heap_kb`, `rss_kb`, `peak_rss_kb`, `pooled_objects` (measured at the call),
  /// `update_ms_p50`, `update_ms_p99`, `update_ms_max` (null without timings),
  /// `update_frames`, and over the frames driven (`driving_frames`: the run going from the
  /// frame's start to its end, no level started, finished or lost in it) the copies the pools
  /// had to make (`pool_growths_while_driving`) and the allocations of every form
  /// (`allocs_while_driving`, the game's; `driver_allocs_while_driving`, made inside the graphics
  /// driver's calls, see HeapUsage::DriverCalls; null when this build does not count them), whole
  /// frames from the end of one AfterFrame to the start of the next.
  nlohmann::json Summary(long long frames, const engine::TimingHistogram& updateTimings) const;
  /// Adds `name`_p50, _p99 and _max (milliseconds, null when nothing was timed) to `summary`.
  static void AddTimings(nlohmann::json& summary, const std::string& name, const engine::TimingHistogram& timings);

  /// Writes `summary` to `path` (pretty-printed, with a final line break); false with `error`
  /// set when the file cannot be written.
  static bool Write(const std::string& path, const nlohmann::json& summary, std::string& error);

 private:
  static constexpr std::string_view SAVE_FAILED_LINE = "#ControllerModel# progress not saved: ";

  void OnLogLine(const std::string_view& line);
  void ConfirmPendingSave();
  /// Adds the frame that ends now to the driving figures when it was driven throughout.
  void CountDrivenFrame();
  /// Marks where the next frame starts: after this object's own work of the frame.
  void MarkFrameStart();
  int Milestones() const { return levelsStarted_ + levelsFinished_ + deaths_; }

  int sink_ = -1;
  int levelsStarted_ = 0;
  int levelsFinished_ = 0;
  int deaths_ = 0;
  int nearMissesBanked_ = 0;  // near misses of levels already left
  int nearMissesLevel_ = 0;   // near misses of the level being played, as last seen
  int savedFinished_ = 0;
  bool savePending_ = false;  // a save was logged and has not failed yet
  int pendingFinished_ = 0;   // levels finished at that save
  bool lastSaveFailed_ = false;
  std::array<std::optional<RunCheckpoint>, CHECKPOINT_LEVELS.size()> checkpoints_;
  // The frame being stepped, as it started.
  struct FrameStart {
    bool driving = false;
    int milestones = 0;
    long long allocations = 0;
    long long driverAllocations = 0;
    long long poolGrowths = 0;
  } frameStart_;
  long long drivingFrames_ = 0;
  long long allocsWhileDriving_ = 0;
  long long driverAllocsWhileDriving_ = 0;
  long long poolGrowthsWhileDriving_ = 0;
};

}  // namespace Morvane::Gapdrive
