/*
 * Replays a text script of touches, back-key presses and pauses into the engine. Load reads a file
 * and hands its text to Parse, which gives up the whole script at the first bad line and otherwise
 * leaves the events sorted by frame. Feed depends on that order to find one frame's events by
 * binary search. Format goes the other way and writes an event as a line that Parse accepts.
 */
#include "engine/platform/ScriptedInput.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <fstream>
#include <sstream>

#include "engine/core/Engine.h"
#include "engine/core/Input.h"

namespace engine {

namespace {

const char* KindName(ScriptedTouch::Kind kind) {
  switch (kind) {
    case ScriptedTouch::Kind::DOWN: return "down";
    case ScriptedTouch::Kind::MOVE: return "move";
    case ScriptedTouch::Kind::UP: return "up";
    case ScriptedTouch::Kind::BACK: return "key";
    case ScriptedTouch::Kind::PAUSE: return "pause";
    case ScriptedTouch::Kind::RESUME: return "resume";
  }
  return "?";
}

// The back key's name in a script.
constexpr const char* BACK_KEY = "escape";

// "FRAME key NAME": true with the event in `touch`; false with the message in `error`.
bool ParseKey(std::istringstream& cells, int number, ScriptedTouch& touch, std::string& error) {
  std::string name;
  std::string rest;
  // The second read has to fail: any word after the name makes the line malformed, as in "5 key
  // escape now".
  if (!(cells >> name) || (cells >> rest)) {
    error = "input script line " + std::to_string(number) + ": expected 'FRAME key " + BACK_KEY + "'";
    return false;
  }
  if (name != BACK_KEY) {
    error = "input script line " + std::to_string(number) + ": unknown key '" + name + "'";
    return false;
  }
  touch.kind = ScriptedTouch::Kind::BACK;
  return true;
}

// Shortest text that reads back as the same float.
void AppendNumber(std::string& out, float value) {
  char buffer[32];
  auto [end, ec] = std::to_chars(buffer, buffer + sizeof(buffer), value);
  // to_chars writes no terminating zero, so the text is appended up to the end it returned.
  if (ec == std::errc()) out.append(buffer, end);
}

}  // namespace

bool ScriptedInput::Load(const std::string& path, std::string& error) {
  std::ifstream in(path);
  // An unreadable file returns before Parse runs, so events loaded earlier stay; a malformed
  // script leaves none.
  if (!in) {
    error = "cannot read input script " + path;
    return false;
  }
  std::stringstream text;
  text << in.rdbuf();
  if (Parse(text.str(), error)) return true;
  error = path + ": " + error;
  return false;
}

bool ScriptedInput::Parse(const std::string& text, std::string& error) {
  events_.clear();
  std::istringstream lines(text);
  std::string line;
  int number = 0;
  while (std::getline(lines, line)) {
    ++number;
    // Counting '\r' as blank lets the empty lines of a file with Windows line ends be skipped too.
    size_t start = line.find_first_not_of(" \t\r");
    if (start == std::string::npos || line[start] == '#') continue;
    std::istringstream cells(line);
    ScriptedTouch touch{};
    std::string kind;
    std::string rest;
    // A line without a frame number, or with a negative one, skips the key and pause branches and
    // gets the general format message below.
    const bool framed = static_cast<bool>(cells >> touch.frame >> kind) && touch.frame >= 0;
    if (framed && kind == "key") {
      if (!ParseKey(cells, number, touch, error)) {
        events_.clear();
        return false;
      }
      events_.push_back(touch);
      continue;
    }
    if (framed && (kind == "pause" || kind == "resume")) {
      if (cells >> rest) {
        error = "input script line " + std::to_string(number) + ": expected 'FRAME " + kind + "'";
        events_.clear();
        return false;
      }
      touch.kind = kind == "pause" ? ScriptedTouch::Kind::PAUSE : ScriptedTouch::Kind::RESUME;
      events_.push_back(touch);
      continue;
    }
    // The position is read before the event's name is checked, so "5 tap" is reported as a format
    // error and "5 tap 1 2" as an unknown event.
    if (!framed || !(cells >> touch.x >> touch.y) || (cells >> rest) || !std::isfinite(touch.x) || !std::isfinite(touch.y)) {
      error = "input script line " + std::to_string(number) +
              ": expected 'FRAME down|move|up X Y', 'FRAME key escape' or 'FRAME pause|resume'";
      events_.clear();
      return false;
    }
    if (kind == "down") touch.kind = ScriptedTouch::Kind::DOWN;
    else if (kind == "move") touch.kind = ScriptedTouch::Kind::MOVE;
    else if (kind == "up") touch.kind = ScriptedTouch::Kind::UP;
    else {
      error = "input script line " + std::to_string(number) + ": unknown event '" + kind + "'";
      events_.clear();
      return false;
    }
    events_.push_back(touch);
  }
  // Sorted once so that every frame finds its events without walking the whole script.
  std::stable_sort(events_.begin(), events_.end(),
                   [](const ScriptedTouch& a, const ScriptedTouch& b) { return a.frame < b.frame; });
  return true;
}

void ScriptedInput::Feed(long long frame, int screenHeight) const {
  // With events at frames 0, 3, 3 and 7, frame 3 starts at the second event and takes two, in
  // script order; frame 5 lands on the 7 and feeds nothing.
  auto first = std::lower_bound(events_.begin(), events_.end(), frame,
                                [](const ScriptedTouch& t, long long f) { return t.frame < f; });
  for (auto it = first; it != events_.end() && it->frame == frame; ++it) {
    // Scripts measure y from the top, the engine from the bottom: at height 960, y 100 becomes
    // 860.
    glm::vec2 position(it->x, static_cast<float>(screenHeight) - it->y);
    switch (it->kind) {
      case ScriptedTouch::Kind::DOWN: Input::PointerDown(0, position); break;
      case ScriptedTouch::Kind::MOVE: Input::PointerMove(0, position); break;
      case ScriptedTouch::Kind::UP: Input::PointerUp(0, position); break;
      case ScriptedTouch::Kind::BACK: Input::PressBack(); break;
      case ScriptedTouch::Kind::PAUSE:
      case ScriptedTouch::Kind::RESUME:
        // Without an engine instance the event is dropped.
        if (Engine::HasInstance()) Engine::Instance().SetApplicationPaused(it->kind == ScriptedTouch::Kind::PAUSE);
        break;
    }
  }
}

std::string ScriptedInput::Format(const ScriptedTouch& touch) {
  std::string line = std::to_string(touch.frame);
  line += ' ';
  line += KindName(touch.kind);
  // Returns before the separating space, since Parse accepts no further word after pause or
  // resume.
  if (touch.kind == ScriptedTouch::Kind::PAUSE || touch.kind == ScriptedTouch::Kind::RESUME) return line;
  line += ' ';
  if (touch.kind == ScriptedTouch::Kind::BACK) return line + BACK_KEY;
  AppendNumber(line, touch.x);
  line += ' ';
  AppendNumber(line, touch.y);
  return line;
}

}  // namespace engine
