#pragma once
// Scripted touches for headless runs and end-to-end tests. One event a line:
//   FRAME down|move|up X Y
// with X, Y in window pixels from the top-left corner (as in screenshots). Blank lines and lines
// starting with '#' are ignored.

#include <string>
#include <vector>

namespace engine {

struct ScriptedTouch {
  long long frame;
  enum class Kind { DOWN, MOVE, UP } kind;
  float x;
  float y;
};

class ScriptedInput {
 public:
  /// Reads a script; false with a message naming the line on a malformed one.
  bool Load(const std::string& path, std::string& error);
  bool Parse(const std::string& text, std::string& error);
  /// Feeds every event of `frame` to the engine's input (y flipped to the engine's convention).
  void Feed(long long frame, int screenHeight) const;
  const std::vector<ScriptedTouch>& Events() const { return events_; }

 private:
  std::vector<ScriptedTouch> events_;
};

}  // namespace engine
