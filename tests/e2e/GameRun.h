#pragma once
// Runs the game binary the way the end-to-end tests do: headless, a fixed step, a seed, a
// private data folder and a small screen, with screenshots kept in out/e2e/ of the repository
// so that a person can look at them after the test run.

#include <filesystem>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "tests/support/ProcessRunner.h"
#include "tests/support/TempDir.h"

namespace e2e {

/// The small screen the tests play on (software rendering is slow).
constexpr int WIDTH = 270;
constexpr int HEIGHT = 480;

struct GameRun {
  /// Frames to play.
  long long frames = 600;
  unsigned seed = 1;
  /// Seconds every frame advances (--fixed-dt).
  std::string fixedDt = "0.0166667";
  /// False: a window (SDL's offscreen driver in the tests) instead of the headless surface.
  bool headless = true;
  /// Extra options, already quoted for the shell.
  std::string options;
  /// (frame, file name) of screenshots to keep in out/e2e/.
  std::vector<std::pair<long long, std::string>> shots;

  /// Runs the game with its data in `data`.
  testing_support::ProcessResult Play(const testing_support::TempDir& data) const;
  /// The game's arguments for that run, quoted for the shell.
  std::string Arguments(const testing_support::TempDir& data) const;
};

/// out/e2e/ of the repository, created when missing.
std::filesystem::path ShotsDir();
/// A screenshot kept by the tests.
std::filesystem::path Shot(const std::string& name);

/// Empty when `expected` appear in `lines` in this order (other lines may come between);
/// otherwise the first one missing.
std::string MissingInOrder(const std::vector<std::string>& lines, const std::vector<std::string>& expected);
/// How many lines equal `text`.
int Count(const std::vector<std::string>& lines, const std::string& text);
/// Index of the first line equal to `text` at or after `from`, or -1.
int Find(const std::vector<std::string>& lines, const std::string& text, size_t from = 0);
/// The option that writes the run's trace to `name` in `data`.
std::string TraceOption(const testing_support::TempDir& data, const std::string& name = "trace.jsonl");
/// The trace written through TraceOption, one object per line; a line that does not parse is
/// kept as a JSON null so that a test sees it.
std::vector<nlohmann::json> ReadTrace(const testing_support::TempDir& data, const std::string& name = "trace.jsonl");
/// The first frame at or after `from` whose trace line has `key` equal to `value`, or -1.
long long FirstFrame(const std::vector<nlohmann::json>& trace, const std::string& key, const nlohmann::json& value,
                     long long from = 0);

/// Writes a touch script into `data` and returns the option that plays it.
std::string Script(const testing_support::TempDir& data, const std::string& name, const std::string& text);
/// A tap at `x`, `y` (pixels from the top left) pressed at `frame`, released the frame after.
std::string Tap(long long frame, int x, int y);

/// Stores `save` as the save game in the data folder that GameRun::Play gives the game.
void WriteSave(const testing_support::TempDir& data, const nlohmann::json& save);
/// The save game in the data folder that GameRun::Play gives the game; not an object when
/// there is none or it does not parse.
nlohmann::json SavedGame(const testing_support::TempDir& data);

/// The statistics that are measured (timings and memory) and so differ between two runs of
/// the same game; each must be present in a summary.
inline const std::vector<std::string> MEASURED_STATS = {
    "update_ms_p50",      "update_ms_p99",      "update_ms_max", "main_thread_ms_p50", "main_thread_ms_p99",
    "main_thread_ms_max", "heap_kb",            "rss_kb",        "peak_rss_kb",
    // The allocations of the frames driven are also the run's driver's (the autopilot or a
    // script) and the graphics driver's, which draws only the frames drawn.
    "allocs_while_driving", "driver_allocs_while_driving"};

}  // namespace e2e
