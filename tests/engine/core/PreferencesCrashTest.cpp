// Crash safety of the preference store: writer processes save in a loop and are killed with
// SIGKILL at random moments, two at once in some rounds, while the test reads the store. Every
// read finds a whole file; after every kill the file is the last version a writer saw saved or
// the one it was saving, whole, and the store reads it.

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Paths.h"
#include "engine/core/Preferences.h"
#include "tests/support/EngineFixture.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

constexpr int kRounds = 300;
// Wall-time bound on the whole test, whatever the machine: rounds stop when it is spent.
constexpr std::chrono::seconds kBudget{4};
constexpr long kVersionsPerRound = 1'000'000;
constexpr int kSaveFailed = 3;

/// The saved text for version `version` of writer `writer`: a header and a body whose length
/// and content follow from both, so a torn or mixed file never passes for a whole one.
std::string Payload(int writer, long version) {
  std::string text = std::to_string(writer) + ":" + std::to_string(version) + ":";
  const size_t length = 1000 + static_cast<size_t>(version * 7919 % 7000);
  for (size_t i = 0; i < length; ++i) text += static_cast<char>('a' + (version + static_cast<long>(i) * (writer + 3)) % 26);
  return text;
}

struct Version {
  int writer = -1;
  long version = -1;
  bool operator==(const Version&) const = default;
};

/// The version a stored text holds; writer -1 when the text is no payload.
Version Parse(const std::string& text) {
  Version found;
  const size_t first = text.find(':');
  const size_t second = text.find(':', first + 1);
  if (first == std::string::npos || second == std::string::npos) return found;
  const Version candidate{std::atoi(text.substr(0, first).c_str()), std::atol(text.substr(first + 1, second).c_str())};
  return Payload(candidate.writer, candidate.version) == text ? candidate : found;
}

struct Ack {
  int writer;
  long version;
};

/// The child: saves versions base+1, base+2, ... and reports each saved one on `ackFd`.
[[noreturn]] void WriteUntilKilled(const fs::path& dir, int writer, long base, int ackFd) {
  Paths::SetDataDir(dir);
  Preferences::Reload();
  for (long version = base + 1;; ++version) {
    Preferences::SetString("save", Payload(writer, version));
    if (!Preferences::Save()) ::_exit(kSaveFailed);
    const Ack ack{writer, version};
    if (::write(ackFd, &ack, sizeof ack) != sizeof ack) ::_exit(kSaveFailed);
  }
}

class PreferencesCrashTest : public testing_support::EngineFixture {
 protected:
  std::vector<std::string> Names(const std::string& prefix) const {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(dataDir.Path())) {
      const std::string name = entry.path().filename().string();
      if (name.rfind(prefix, 0) == 0) names.push_back(name);
    }
    return names;
  }
};

TEST_F(PreferencesCrashTest, AKilledWriterLeavesTheOldOrTheNewFileWhole) {
  std::mt19937 rng(20261224);
  Preferences::SetInt("AdsGDPRAllow", 1);
  Preferences::SetString("save", Payload(0, 0));
  ASSERT_TRUE(Preferences::Save());
  Version onDisk{0, 0};
  int caughtMidSave = 0;
  int rounds = 0;
  int reads = 0;
  const auto start = std::chrono::steady_clock::now();

  for (; rounds < kRounds && std::chrono::steady_clock::now() - start < kBudget; ++rounds) {
    const int writers = rounds % 3 == 2 ? 2 : 1;
    const long base = (rounds + 1) * kVersionsPerRound;
    int acks[2];
    ASSERT_EQ(::pipe(acks), 0);
    std::vector<pid_t> children;
    for (int writer = 0; writer < writers; ++writer) {
      const pid_t pid = ::fork();
      ASSERT_GE(pid, 0);
      if (pid == 0) {
        ::close(acks[0]);
        WriteUntilKilled(dataDir.Path(), writer, base, acks[1]);
      }
      children.push_back(pid);
    }
    ::close(acks[1]);
    // Until the kill the test reads as a second copy of the game would at its start.
    // Most kills come within the first save, the rest after a few saves (a save with its two
    // fsyncs takes from under a millisecond to several on a disk).
    const int killAfterUs = rng() % 10 < 7 ? std::uniform_int_distribution<int>(0, 3000)(rng)
                                              : std::uniform_int_distribution<int>(3000, 12000)(rng);
    const auto killAt = std::chrono::steady_clock::now() + std::chrono::microseconds(killAfterUs);
    std::string tornRead;
    do {
      log.Clear();
      Preferences::Reload();
      if (Parse(Preferences::GetString("save")).writer == -1 || !log.Lines().empty()) tornRead = Preferences::GetString("save");
      ++reads;
      std::this_thread::sleep_for(std::chrono::microseconds(100));
    } while (tornRead.empty() && std::chrono::steady_clock::now() < killAt);
    for (pid_t child : children) {
      ::kill(child, SIGKILL);
      std::this_thread::sleep_for(std::chrono::microseconds(std::uniform_int_distribution<int>(0, 300)(rng)));
    }
    for (pid_t child : children) {
      int status = 0;
      ASSERT_EQ(::waitpid(child, &status, 0), child);
      ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
          << "round " << rounds << ": a writer's save failed (status " << status << ")";
    }
    ASSERT_EQ(tornRead, "") << "round " << rounds << ": a read during the saves found a torn file";
    long lastAck[2] = {base, base};
    Ack ack;
    while (::read(acks[0], &ack, sizeof ack) == sizeof ack) lastAck[ack.writer] = ack.version;
    ::close(acks[0]);

    log.Clear();
    Preferences::Reload();
    const Version found = Parse(Preferences::GetString("save"));
    ASSERT_TRUE(log.Lines().empty()) << "round " << rounds << ": " << log.Texts().front();
    ASSERT_NE(found.writer, -1) << "round " << rounds << ": the stored save game is torn";
    ASSERT_EQ(Preferences::GetInt("AdsGDPRAllow"), 1) << "round " << rounds;
    if (found.version / kVersionsPerRound == rounds + 1) {
      const long acked = lastAck[found.writer];
      ASSERT_TRUE(found.version == acked || found.version == acked + 1)
          << "round " << rounds << ": writer " << found.writer << " saved up to " << acked << ", the file holds "
          << found.version;
      if (found.version == acked + 1) ++caughtMidSave;
    } else {
      ASSERT_EQ(found, onDisk) << "round " << rounds << ": no save of this round finished, yet the file changed";
    }
    onDisk = found;
    ASSERT_TRUE(Names("prefs.json.bak").empty()) << "round " << rounds << ": a whole file was never unreadable";
    ASSERT_LE(Names("prefs.json.tmp.").size(), 2u) << "temporary files of dead writers are cleared";
  }
  RecordProperty("rounds", rounds);
  RecordProperty("killedAfterTheRenameBeforeTheAck", caughtMidSave);
  RecordProperty("readsDuringSaves", reads);
  std::printf("%d rounds, %d killed between a rename and its report, %d reads during saves\n", rounds, caughtMidSave,
              reads);
}

}  // namespace
