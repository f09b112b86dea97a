#pragma once
// Scripted touches for headless runs and end-to-end tests. One event a line:
//   FRAME down|move|up X Y
// with X, Y in window pixels from the top-left corner (as in screenshots), or
//   FRAME key escape
// for a press of the back key (Escape, a phone's back key), or
//   FRAME pause|resume
// for the system sending the application to the background and back (a phone's home button, a
// hidden page, a window that loses focus). Blank lines and lines
// starting with '#' are ignored. Events of one frame apply in the order of their lines; lines
// need not be sorted by frame. A recorded run (--record) is written in the same format.

#include <string>
#include <vector>

namespace engine {

struct ScriptedTouch {
  long long frame;
  /// BACK: the back key; PAUSE, RESUME: the application sent away and back; none has a position.
  enum class Kind { DOWN, MOVE, UP, BACK, PAUSE, RESUME } kind;
  float x;
  float y;
};

class ScriptedInput {
 public:
  /// Reads a script; false with a message naming the file and the line on a malformed one.
  bool Load(const std::string& path, std::string& error);
  /// Parses script text; false with a message naming the line on a malformed one.
  bool Parse(const std::string& text, std::string& error);
  /// Feeds every event of `frame` to the engine's input (y flipped to the engine's convention).
  void Feed(long long frame, int screenHeight) const;
  /// Events ordered by frame, in line order within a frame.
  const std::vector<ScriptedTouch>& Events() const { return events_; }
  /// One script line for `touch` (without the line break). Coordinates are written so that
  /// Parse reads back exactly the same numbers.
  static std::string Format(const ScriptedTouch& touch);

 private:
  std::vector<ScriptedTouch> events_;
};

}  // namespace engine
