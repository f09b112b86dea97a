// The data folder as a shared, fallible place: one copy of the game holds it for its life, and
// a folder that cannot be written costs the player no progress silently.

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <future>
#include <string>
#include <thread>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "tests/e2e/GameRun.h"
#include "tests/support/TempDir.h"

namespace {

namespace fs = std::filesystem;
using testing_support::ReadFile;
using testing_support::ShellQuote;
using testing_support::TempDir;

// These statuses must match the ones the game exits with. They differ from the 1 and 2 that the
// command line tests expect.
constexpr int EXIT_DATA_FOLDER_IN_USE = 3;
constexpr int EXIT_SAVE_FAILED = 4;

// The game's own folder is one level below the temporary one, so files such as stats.json can lie
// beside it and stay writable when it is made read-only.
fs::path DataFolder(const TempDir& data) { return data.Path() / "data"; }
fs::path LockFile(const TempDir& data) { return DataFolder(data) / "prefs.json.lock"; }

/// True while some process holds the data folder's lock.
bool Locked(const TempDir& data) {
  // Without O_CREAT the probe leaves no lock file behind, and a folder the game has not reached
  // yet counts as unlocked.
  const int fd = ::open(LockFile(data).c_str(), O_RDWR | O_CLOEXEC);
  if (fd < 0) return false;
  // LOCK_NB makes the call fail at once instead of waiting while another holder exists. If the
  // probe does get the lock, closing the descriptor gives it back.
  const bool locked = ::flock(fd, LOCK_EX | LOCK_NB) != 0;
  ::close(fd);
  return locked;
}

const std::string IN_USE_LINE_END = " is in use by another copy of the game. Close the other copy and start the game again.";

TEST(DataFolderTest, ASecondCopyOnTheSameFolderStopsAtOnceAndLeavesTheFirstOnesSaveAlone) {
  TempDir data("gapdrive-e2e");
  e2e::GameRun first;
  // The run must outlast the second copy's start and refusal. Drawing one frame in 60 leaves about
  // 100 of the 6000 to render.
  first.frames = 6000;
  first.options = "--render-every 60";
  // Play returns only when the game has ended, so it needs a thread of its own. The lambda refers
  // to first and data; the future is declared after them and its destructor waits, so a failed
  // assertion below cannot destroy them under the running game.
  auto running = std::async(std::launch::async, [&] { return first.Play(data); });
  // Starting the second copy before the lock is taken would let either one win, so the test polls
  // for up to 20 seconds.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (!Locked(data) && std::chrono::steady_clock::now() < deadline) std::this_thread::sleep_for(std::chrono::milliseconds(5));
  ASSERT_TRUE(Locked(data)) << "the first copy holds the folder while it runs";

  e2e::GameRun second;
  second.frames = 600;
  const auto started = std::chrono::steady_clock::now();
  const auto refused = second.Play(data);
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
  EXPECT_TRUE(Locked(data)) << "the first copy was still running: the test saw the refusal it means to";
  EXPECT_EQ(refused.exitCode, EXIT_DATA_FOLDER_IN_USE) << refused.output;
  EXPECT_TRUE(refused.HasLine("Error: The data folder " + DataFolder(data).string() + IN_USE_LINE_END)) << refused.output;
  EXPECT_FALSE(refused.Contains("ControllerModel")) << "it stops before the game reads or writes anything";
  EXPECT_LT(seconds, 5.0) << "at once, not after waiting for the lock";

  // Waiting for the first copy comes before the last checks, since the save and the released lock
  // can only be judged after it exits.
  const auto result = running.get();
  ASSERT_EQ(result.exitCode, 0) << result.output;
  EXPECT_FALSE(result.Contains("progress not saved")) << result.output;
  EXPECT_TRUE(e2e::SavedGame(data).is_object());
  // The kernel drops a flock when its last descriptor closes, so the lock is tested here and not
  // the presence of its file.
  EXPECT_FALSE(Locked(data)) << "the lock goes with the process";
}

TEST(DataFolderTest, AnOlderCopyHoldingTheLockKeepsANewOneOut) {
  TempDir data("gapdrive-e2e");
  fs::create_directories(DataFolder(data));
  // The test itself plays the older copy. O_CLOEXEC matters: a child that inherited the descriptor
  // would share the lock and could keep it after the close below.
  const int other = ::open(LockFile(data).c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
  ASSERT_EQ(::flock(other, LOCK_EX), 0);
  e2e::GameRun run;
  run.frames = 60;
  const auto refused = run.Play(data);
  ::close(other);
  EXPECT_EQ(refused.exitCode, EXIT_DATA_FOLDER_IN_USE) << refused.output;
  EXPECT_TRUE(refused.HasLine("Error: The data folder " + DataFolder(data).string() + IN_USE_LINE_END)) << refused.output;
  // The refused copy must stop before it writes a first save into the empty folder.
  EXPECT_FALSE(fs::exists(DataFolder(data) / "prefs.json"));
}

/// Runs `run` with its data folder read-only: by its mode for an ordinary user, by a read-only
/// bind mount in a mount namespace of its own for root (whom modes do not stop). Skips the test
/// when neither is possible.
testing_support::ProcessResult PlayReadOnly(const e2e::GameRun& run, const TempDir& data, bool& skipped) {
  const fs::path folder = DataFolder(data);
  skipped = false;
  if (::geteuid() != 0) {
    // Read and execute still let the game list and enter the folder, but it can create or replace
    // nothing there. Full rights come back after the run so the folder can be cleaned up.
    fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec);
    auto result = run.Play(data);
    fs::permissions(folder, fs::perms::owner_all);
    return result;
  }
  // The wrapper mounts the folder read-only, then replaces itself by the game, so the game's
  // status is the wrapper's.
  const std::string quoted = ShellQuote(folder.string());
  // A bind mount takes the read-only flag only on a remount, hence two mount calls. The negated
  // touch makes the probe succeed only if writing is really refused. The mounts vanish with the
  // namespace that unshare creates.
  const std::string probe = "mount --bind " + quoted + " " + quoted + " && mount -o remount,bind,ro " + quoted + " " +
                            quoted + " && ! touch " + ShellQuote((folder / ".probe").string()) + " 2>/dev/null";
  const auto check = testing_support::RunProcess("unshare", "-m /bin/sh -c " + ShellQuote(probe));
  if (check.exitCode != 0) {
    // GTEST_SKIP only leaves the function it stands in, so the caller is told through this flag
    // and must check it before using the result.
    skipped = true;
    return check;
  }
  const std::string script = "mount --bind " + quoted + " " + quoted + " && mount -o remount,bind,ro " + quoted + " " +
                             quoted + " && exec " + ShellQuote(GAPDRIVE_EXE) + " " + run.Arguments(data);
  return testing_support::RunProcess("unshare", "-m /bin/sh -c " + ShellQuote(script));
}

TEST(DataFolderTest, AReadOnlyFolderTellsThePlayerCountsNoUnsavedLevelAndFailsTheRun) {
  TempDir data("gapdrive-e2e");
  e2e::GameRun setup;
  setup.frames = 120;
  // A normal run first creates the folder and a save, which the read-only run must leave byte for
  // byte as it was.
  ASSERT_EQ(setup.Play(data).exitCode, 0);
  const std::string before = ReadFile(DataFolder(data) / "prefs.json");
  ASSERT_FALSE(before.empty());

  e2e::GameRun run;
  run.frames = 2100;  // long enough to finish the first level and start the second
  // The stop option counts saved levels: with one or more finished but none saved, the limit of 1
  // is not reached and all 2100 frames run.
  run.options = "--autopilot --render-every 30 --stop-after-levels 1 --stats " + ShellQuote((data.Path() / "stats.json").string());
  run.shots = {{300, "save_failed_notice.png"}};
  bool skipped = false;
  const auto result = PlayReadOnly(run, data, skipped);
  if (skipped) GTEST_SKIP() << "cannot make a folder read-only here: " << result.output;

  EXPECT_EQ(result.exitCode, EXIT_SAVE_FAILED) << result.output;
  // The wording depends on how writing was blocked: the read-only mount gives the first message,
  // the folder's mode the second.
  EXPECT_TRUE(result.HasLine("Warning: #ControllerModel# progress not saved: Read-only file system") ||
              result.HasLine("Warning: #ControllerModel# progress not saved: Permission denied"))
      << result.output;
  // The game goes on to level 2 and still tries to save there, so a failed save does not hold up
  // play.
  const std::string missing = e2e::MissingInOrder(result.lines, {"FinishLevel()", "Load Level 2 id=2", "#ControllerModel# Save Game"});
  EXPECT_TRUE(missing.empty()) << "missing: " << missing << "\n" << result.output;

  const auto stats = nlohmann::json::parse(ReadFile(data.Path() / "stats.json"), nullptr, false);
  ASSERT_TRUE(stats.is_object()) << result.output;
  EXPECT_EQ(stats["frames"], run.frames) << "a level that was not saved does not stop the run";
  EXPECT_GE(stats["levels_finished"], 1);
  EXPECT_EQ(stats["levels_saved"], 0);
  EXPECT_EQ(stats["last_save_failed"], true);
  EXPECT_EQ(ReadFile(DataFolder(data) / "prefs.json"), before);
}

}  // namespace
