#pragma once
// A line of JSON per frame for designers and tests (--trace FILE): the frame, the run's phase,
// the level, where the car is and how fast it goes, the distance driven, the coins kept in the
// save game and the coins the counter shows on top of them, the near misses of the level, the
// protection after a continue, the dialog on top, and the traffic cars overlapping the player's
// car or an obstacle. Read with any JSON Lines tool, e.g.
//   jq -c 'select(.state == "DEATH")' trace.jsonl | head -1
// Lines are formatted into one buffer and handed to the file's own buffer, so tracing costs no
// allocation per frame; the file is opened once and closed when the writer goes.

#include <cstdio>
#include <string>
#include <typeindex>

namespace Morvane::Gapdrive {

/// What one trace line holds; the writer fills it from the running game (Sample), tests may
/// fill it themselves.
struct TraceFrame {
  long long frame = 0;
  /// The game state's name, or "NONE" while no level is loaded (boot, splash, scene loads).
  const char* state = "NONE";
  bool inLevel = false;  // false: x, speed, distance, near_misses and immortal are written as null
  int level = 0;
  float x = 0.0f;
  float speed = 0.0f;
  float distance = 0.0f;
  int coins = 0;      // the save game's
  int runCoins = 0;   // shown on the counter but not saved yet
  int nearMisses = 0;
  bool immortal = false;
  const char* dialog = "";  // the top dialog's class name, "" without one
  /// Traffic cars whose body overlaps the player's car, and those inside an obstacle's solid:
  /// bodies that pass through each other show here (null outside a level).
  int carsInPlayer = 0;
  int carsInObstacles = 0;
};

class TraceWriter {
 public:
  TraceWriter() = default;
  ~TraceWriter();
  TraceWriter(const TraceWriter&) = delete;
  TraceWriter& operator=(const TraceWriter&) = delete;

  /// Creates or truncates `path`; false with `error` set when it cannot be written.
  bool Open(const std::string& path, std::string& error);
  /// Writes the game's state after `frame` has stepped.
  void WriteFrame(long long frame);
  /// Writes one line for `sample`.
  void Write(const TraceFrame& sample);
  /// Flushes and closes; false when something could not be written. The destructor closes too.
  bool Close();

  /// Formats `sample` as one JSON object and a line break into `out` (at most `size` bytes with
  /// the terminating zero); returns the length, or 0 when it does not fit.
  static int Format(const TraceFrame& sample, char* out, size_t size);

 private:
  /// Fills `sample` from the loaded game and the player model.
  void Sample(long long frame, TraceFrame& sample);

  std::FILE* file_ = nullptr;
  std::string path_;
  bool failed_ = false;
  // The top dialog's name, worked out again only when another kind of dialog comes on top.
  std::type_index dialogType_ = typeid(void);
  std::string dialogName_;
  char line_[512] = {};
};

}  // namespace Morvane::Gapdrive
