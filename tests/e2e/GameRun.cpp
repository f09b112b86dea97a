/*
 * Turns a GameRun into a command line, runs the game binary with it, and examines what the run
 * printed or wrote. Script and TraceOption return option text that a test puts in `options` before
 * calling Play, and WriteSave likewise has to come before it. ReadTrace and SavedGame read files
 * back from the same TempDir afterwards, while the search helpers work on output lines or parsed
 * trace frames.
 */
#include "tests/e2e/GameRun.h"

#include <algorithm>
#include <sstream>

namespace e2e {

using testing_support::ShellQuote;

testing_support::ProcessResult GameRun::Play(const testing_support::TempDir& data) const {
  return testing_support::RunProcess(GAPDRIVE_EXE, Arguments(data));
}

std::string GameRun::Arguments(const testing_support::TempDir& data) const {
  // The game's folder is the "data" subfolder of the temporary directory; WriteSave and SavedGame
  // spell out the same path and must change with it.
  std::string args = std::string(headless ? "--headless " : "") + "--fixed-dt " + fixedDt + " --seed " + std::to_string(seed) + " --size " + std::to_string(WIDTH) +
                     "x" + std::to_string(HEIGHT) + " --frames " + std::to_string(frames) + " --data-dir " +
                     ShellQuote((data.Path() / "data").string());
  // Frame and path are quoted together as one shell word, so shot {299, "a.png"} becomes
  // 299:<ShotsDir()>/a.png.
  for (const auto& [frame, name] : shots) args += " --screenshot " + ShellQuote(std::to_string(frame) + ":" + Shot(name).string());
  if (!options.empty()) args += " " + options;
  return args;
}

std::filesystem::path ShotsDir() {
  // The test vectors live in tests/vectors of the repository.
  const std::filesystem::path dir = std::filesystem::path(GAPDRIVE_TEST_VECTORS).parent_path().parent_path() / "out" / "e2e";
  std::error_code ignored;
  std::filesystem::create_directories(dir, ignored);
  return dir;
}

std::filesystem::path Shot(const std::string& name) { return ShotsDir() / name; }

std::string MissingInOrder(const std::vector<std::string>& lines, const std::vector<std::string>& expected) {
  size_t at = 0;
  for (const std::string& want : expected) {
    while (at < lines.size() && lines[at] != want) ++at;
    if (at == lines.size()) return want;
    // Steps past the match so one line cannot satisfy two entries: expecting A, A in the single
    // line A returns A.
    ++at;
  }
  return {};
}

int Count(const std::vector<std::string>& lines, const std::string& text) {
  return static_cast<int>(std::count(lines.begin(), lines.end(), text));
}

int Find(const std::vector<std::string>& lines, const std::string& text, size_t from) {
  for (size_t i = from; i < lines.size(); ++i) {
    if (lines[i] == text) return static_cast<int>(i);
  }
  return -1;
}

std::string TraceOption(const testing_support::TempDir& data, const std::string& name) {
  return "--trace " + ShellQuote((data.Path() / name).string());
}

std::vector<nlohmann::json> ReadTrace(const testing_support::TempDir& data, const std::string& name) {
  std::vector<nlohmann::json> trace;
  std::istringstream lines(testing_support::ReadFile(data.Path() / name));
  std::string line;
  while (std::getline(lines, line)) trace.push_back(nlohmann::json::parse(line, nullptr, false));
  for (auto& frame : trace) {
    // Parsing without exceptions yields a discarded value for a bad line; replacing it in place
    // keeps later lines at their index.
    if (frame.is_discarded()) frame = nullptr;
  }
  return trace;
}

long long FirstFrame(const std::vector<nlohmann::json>& trace, const std::string& key, const nlohmann::json& value, long long from) {
  // Clamped before the cast, since a negative `from` would turn into a huge index and skip the
  // whole trace.
  for (size_t i = static_cast<size_t>(std::max(from, 0ll)); i < trace.size(); ++i) {
    // value() throws on a non-object, hence the check first for the nulls ReadTrace keeps. The
    // result is the line's own "frame" field, not its index.
    if (trace[i].is_object() && trace[i].value(key, nlohmann::json()) == value) return trace[i].value("frame", -1ll);
  }
  return -1;
}

std::string Script(const testing_support::TempDir& data, const std::string& name, const std::string& text) {
  return "--input " + ShellQuote(data.Write(name, text).string());
}

// Yields two script lines: Tap(2, 135, 240) gives "2 down 135 240" and "3 up 135 240".
std::string Tap(long long frame, int x, int y) {
  const std::string at = " " + std::to_string(x) + " " + std::to_string(y) + "\n";
  return std::to_string(frame) + " down" + at + std::to_string(frame + 1) + " up" + at;
}

void WriteSave(const testing_support::TempDir& data, const nlohmann::json& save) {
  // The preference file holds the save game as JSON text under its key.
  data.Write("data/prefs.json", nlohmann::json{{"save", save.dump()}}.dump());
}

nlohmann::json SavedGame(const testing_support::TempDir& data) {
  const auto prefs = nlohmann::json::parse(testing_support::ReadFile(data.Path() / "data" / "prefs.json"), nullptr, false);
  // The default return is a JSON null, so callers can test is_object() for this case and for
  // unparsable save text alike.
  if (!prefs.is_object() || !prefs.contains("save") || !prefs["save"].is_string()) return {};
  return nlohmann::json::parse(prefs["save"].get<std::string>(), nullptr, false);
}

}  // namespace e2e
