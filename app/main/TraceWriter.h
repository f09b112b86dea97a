#pragma once
// One line of JSON per frame for designers and tests (--trace FILE): the frame, the run's
// phase, the level, where the car is and how fast it goes, the distance driven, the coins kept
// in the save game and those the counter shows on top of them, and how many traffic cars overlap
// the player's car (cars_in_player) and a roadblock (cars_in_obstacles). Each line is formatted into a
// fixed buffer and handed to the file's own buffer, so tracing allocates nothing per frame;
// without --trace nothing of it runs.

#include <cstdio>
#include <string>

namespace Morvane::Gapdrive {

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
  /// Flushes and closes; false when a line could not be written. The destructor closes too.
  bool Close();

 private:
  std::FILE* file_ = nullptr;
  bool failed_ = false;
  char line_[256] = {};
};

}  // namespace Morvane::Gapdrive
