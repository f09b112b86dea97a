/*
 * Turns a text script into a list of touches and replays them by frame number. Load reads the file
 * and leaves the checking to Parse; Feed then sends the touches of one frame to the engine's
 * input, always as finger 0.
 */
#include "engine/platform/sdl/ScriptedInput.h"

#include <fstream>
#include <sstream>

#include "engine/core/Input.h"

namespace engine {

bool ScriptedInput::Load(const std::string& path, std::string& error) {
  std::ifstream in(path);
  if (!in) {
    error = "cannot read input script " + path;
    return false;
  }
  std::stringstream text;
  text << in.rdbuf();
  return Parse(text.str(), error);
}

bool ScriptedInput::Parse(const std::string& text, std::string& error) {
  // A new parse replaces the old script; after a failure the touches before the bad line remain.
  events_.clear();
  std::istringstream lines(text);
  std::string line;
  int number = 0;
  while (std::getline(lines, line)) {
    ++number;
    // Counting '\r' as blank lets empty lines with Windows endings pass.
    size_t start = line.find_first_not_of(" \t\r");
    if (start == std::string::npos || line[start] == '#') continue;
    std::istringstream cells(line);
    ScriptedTouch touch{};
    std::string kind;
    std::string rest;
    // A fifth cell or a negative frame makes the line malformed.
    if (!(cells >> touch.frame >> kind >> touch.x >> touch.y) || (cells >> rest) || touch.frame < 0) {
      error = "input script line " + std::to_string(number) + ": expected 'FRAME down|move|up X Y'";
      return false;
    }
    if (kind == "down") touch.kind = ScriptedTouch::Kind::DOWN;
    else if (kind == "move") touch.kind = ScriptedTouch::Kind::MOVE;
    else if (kind == "up") touch.kind = ScriptedTouch::Kind::UP;
    else {
      error = "input script line " + std::to_string(number) + ": unknown event '" + kind + "'";
      return false;
    }
    events_.push_back(touch);
  }
  return true;
}

void ScriptedInput::Feed(long long frame, int screenHeight) const {
  // The whole list is scanned, so the script need not be sorted by frame; touches of one frame
  // keep their script order.
  for (const ScriptedTouch& t : events_) {
    if (t.frame != frame) continue;
    // On a screen 960 high, a scripted y of 200 becomes 760.
    glm::vec2 position(t.x, static_cast<float>(screenHeight) - t.y);
    switch (t.kind) {
      case ScriptedTouch::Kind::DOWN: Input::PointerDown(0, position); break;
      case ScriptedTouch::Kind::MOVE: Input::PointerMove(0, position); break;
      case ScriptedTouch::Kind::UP: Input::PointerUp(0, position); break;
    }
  }
}

}  // namespace engine
