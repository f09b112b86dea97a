// A designer edits the tables of a folder while the game shows the start screen: a change that
// passes the check rebuilds the start screen on it, a broken table changes nothing in play and
// is reported, and the fixed table is taken again.

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/e2e/GameRun.h"
#include "tests/support/TempDir.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;
using testing_support::ReadFile;
using testing_support::ShellQuote;
using testing_support::TempDir;

/// The game running while the test reads its output line by line; ended by its process id.
class LiveGame {
 public:
  explicit LiveGame(const std::string& arguments) {
    int fds[2];
    if (::pipe(fds) != 0) return;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, fds[1], STDERR_FILENO);
    posix_spawn_file_actions_addclose(&actions, fds[0]);
    const std::string command = "exec " + ShellQuote(GAPDRIVE_EXE) + " " + arguments;
    const char* argv[] = {"/bin/sh", "-c", command.c_str(), nullptr};
    if (posix_spawn(&pid_, "/bin/sh", &actions, nullptr, const_cast<char**>(argv), environ) != 0) pid_ = -1;
    posix_spawn_file_actions_destroy(&actions);
    ::close(fds[1]);
    output_ = ::fdopen(fds[0], "r");
  }
  ~LiveGame() {
    if (pid_ > 0) {
      ::kill(pid_, SIGTERM);
      int status = 0;
      ::waitpid(pid_, &status, 0);
    }
    if (output_) std::fclose(output_);
  }
  LiveGame(const LiveGame&) = delete;
  LiveGame& operator=(const LiveGame&) = delete;

  /// Reads on until a line equal to `line` (or, with `prefix`, starting with it); false when the
  /// game's output ends first. Every line read is kept.
  bool WaitFor(const std::string& line, bool prefix = false) {
    char buffer[8192];
    while (output_ && std::fgets(buffer, sizeof buffer, output_)) {
      std::string text(buffer);
      if (!text.empty() && text.back() == '\n') text.pop_back();
      lines.push_back(text);
      if (prefix ? text.starts_with(line) : text == line) return true;
    }
    return false;
  }
  /// The lines read since `from`.
  std::string Since(size_t from) const {
    std::string text;
    for (size_t i = from; i < lines.size(); ++i) text += lines[i] + "\n";
    return text;
  }

  std::vector<std::string> lines;

 private:
  pid_t pid_ = -1;
  FILE* output_ = nullptr;
};

/// The shipped tables of this checkout (the test vectors live in tests/vectors of it).
fs::path ShippedTables() { return fs::path(GAPDRIVE_TEST_VECTORS).parent_path().parent_path() / "resources" / "Definitions"; }

/// A copy of the shipped tables in `data`, as a designer's working folder.
fs::path CopyOfTheTables(const TempDir& data) {
  const fs::path tables = data.Path() / "tables";
  fs::create_directories(tables);
  for (const auto& entry : fs::directory_iterator(ShippedTables())) fs::copy_file(entry.path(), tables / entry.path().filename());
  return tables;
}

/// Replaces the file whole, as an editor that saves through a temporary file does, so that the
/// game never reads half of it.
void WriteFile(const fs::path& path, const std::string& text) {
  fs::path temporary = path;
  temporary += ".saving";
  std::ofstream(temporary, std::ios::binary | std::ios::trunc) << text;
  fs::rename(temporary, path);
}

std::string Replaced(std::string text, const std::string& from, const std::string& to) {
  const size_t at = text.find(from);
  EXPECT_NE(at, std::string::npos) << from;
  return at == std::string::npos ? text : text.replace(at, from.size(), to);
}

TEST(HotReloadTest, AChangedLevelRebuildsTheStartScreenABrokenTableIsReportedAndTheFixIsTaken) {
  TempDir data("gapdrive-e2e");
  const fs::path tables = CopyOfTheTables(data);
  const fs::path levels = tables / "LevelsCONTROL";
  const std::string original = ReadFile(levels);
  // Level 1's row: its traffic spacing (the sixth column) from 48 to 20, a denser road.
  const std::string denser = Replaced(original, "TRUE\t1\tCITY\t30\t16\t50\t48\t", "TRUE\t1\tCITY\t30\t16\t50\t20\t");
  const std::string broken = Replaced(denser, "LEVEL <= 60", "LEVEL <= (");

  e2e::GameRun run;
  run.frames = 200000;  // a cap: the test ends the game once it has seen what it waits for
  run.options = "--render-every 120 --tables " + ShellQuote(tables.string()) + " --watch-tables";
  LiveGame game(run.Arguments(data));
  ASSERT_TRUE(game.WaitFor("#DefinitionLoad# Tables from " + tables.string())) << game.Since(0);
  ASSERT_TRUE(game.WaitFor("Game Init()")) << game.Since(0);

  size_t mark = game.lines.size();
  WriteFile(levels, denser);
  ASSERT_TRUE(game.WaitFor("#TableWatcher# LevelsCONTROL changed: line 3: TrafficSpacing 48 -> 20")) << game.Since(mark);
  ASSERT_TRUE(game.WaitFor("#TableWatcher# Rebuilding the start screen on the new tables")) << game.Since(mark);
  ASSERT_TRUE(game.WaitFor("#ControllerModel# New tables in play")) << game.Since(mark);
  ASSERT_TRUE(game.WaitFor("Load Level 1 id=1")) << game.Since(mark);
  ASSERT_TRUE(game.WaitFor("Game Init()")) << game.Since(mark);

  mark = game.lines.size();
  WriteFile(levels, broken);
  ASSERT_TRUE(game.WaitFor("Warning: #TableWatcher# The tables in " + tables.string() +
                           " do not pass the check; the game keeps the tables it has:"))
      << game.Since(mark);
  ASSERT_TRUE(game.WaitFor("  LevelsCONTROL:3: error: CONDITION: formula 'LEVEL <= (' does not parse", true)) << game.Since(mark);

  mark = game.lines.size();
  WriteFile(levels, original);
  ASSERT_TRUE(game.WaitFor("#TableWatcher# LevelsCONTROL changed: line 3: TrafficSpacing 20 -> 48")) << game.Since(mark);
  ASSERT_TRUE(game.WaitFor("Game Init()")) << game.Since(mark);
  const std::string after = game.Since(mark);
  EXPECT_EQ(after.find("Exception"), std::string::npos) << after;
}

TEST(HotReloadTest, AFolderThatFailsTheCheckAtBootIsReportedAndTheShippedTablesPlay) {
  TempDir data("gapdrive-e2e");
  const fs::path tables = CopyOfTheTables(data);
  fs::remove(tables / "Obstacles");
  e2e::GameRun run;
  run.frames = 300;
  run.options = "--tables " + ShellQuote(tables.string()) + " --watch-tables";
  run.shots = {{299, "tables_folder_refused.png"}};
  const auto result = run.Play(data);
  ASSERT_EQ(result.exitCode, 0) << result.output;
  EXPECT_TRUE(result.HasLine("Error: #DefinitionLoad# The tables in " + tables.string() +
                             " do not pass the check (Obstacles: error: file is missing: " + (tables / "Obstacles").string() +
                             "); using the shipped tables"))
      << result.output;
  EXPECT_TRUE(result.HasLine("Load Level 1 id=1")) << result.output;
}

}  // namespace
