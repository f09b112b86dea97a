// What the preference store asks of the file system, seen from below: this binary puts its own
// fsync and rename in front of the C library's, so a test can watch the order of the calls that
// make a save durable and make a rename fail, which a real disk seldom does on cue.

#include <dlfcn.h>
#include <unistd.h>

#include <cerrno>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Preferences.h"
#include "tests/support/EngineFixture.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

struct FileSystemWatch {
  bool recording = false;
  std::vector<std::string> calls;
  /// Renames whose target contains this text fail with EACCES (none when empty).
  std::string failRenamesTo;
};

FileSystemWatch& Watch() {
  static FileSystemWatch watch;
  return watch;
}

std::string PathOf(int fd) {
  char target[4096];
  const ssize_t n = ::readlink(("/proc/self/fd/" + std::to_string(fd)).c_str(), target, sizeof target - 1);
  return n > 0 ? std::string(target, static_cast<size_t>(n)) : "?";
}

template <class Function>
Function Next(const char* name) {
  return reinterpret_cast<Function>(::dlsym(RTLD_NEXT, name));
}

}  // namespace

extern "C" int fsync(int fd) {
  static const auto real = Next<int (*)(int)>("fsync");
  if (Watch().recording) Watch().calls.push_back("fsync " + PathOf(fd));
  return real(fd);
}

extern "C" int rename(const char* from, const char* to) noexcept {
  static const auto real = Next<int (*)(const char*, const char*)>("rename");
  FileSystemWatch& watch = Watch();
  if (watch.recording) watch.calls.push_back(std::string("rename ") + from + " -> " + to);
  if (!watch.failRenamesTo.empty() && std::string(to).find(watch.failRenamesTo) != std::string::npos) {
    errno = EACCES;
    return -1;
  }
  return real(from, to);
}

namespace {

class PreferencesDurabilityTest : public testing_support::EngineFixture {
 protected:
  ~PreferencesDurabilityTest() override { Watch() = FileSystemWatch(); }
};

TEST_F(PreferencesDurabilityTest, ASaveForcesTheFileToDiskBeforeTheRenameAndTheFolderAfterIt) {
  Preferences::SetInt("k", 1);
  Watch().recording = true;
  ASSERT_TRUE(Preferences::Save());
  Watch().recording = false;

  const std::vector<std::string>& calls = Watch().calls;
  ASSERT_EQ(calls.size(), 3u) << ::testing::PrintToString(calls);
  const std::string temp = fs::path(calls[0].substr(std::string("fsync ").size())).filename().string();
  EXPECT_EQ(temp.rfind("prefs.json.tmp.", 0), 0u) << calls[0];
  EXPECT_EQ(calls[1], "rename " + (dataDir.Path() / temp).string() + " -> " + (dataDir.Path() / "prefs.json").string());
  EXPECT_EQ(calls[2], "fsync " + fs::canonical(dataDir.Path()).string());
}

TEST_F(PreferencesDurabilityTest, EverySaveWritesATemporaryFileOfItsOwnName) {
  Watch().recording = true;
  for (int i = 0; i < 3; ++i) {
    Preferences::SetInt("k", i);
    ASSERT_TRUE(Preferences::Save());
  }
  std::vector<std::string> temps;
  for (const std::string& call : Watch().calls) {
    if (call.rfind("rename ", 0) == 0) temps.push_back(call.substr(7, call.find(" -> ") - 7));
  }
  ASSERT_EQ(temps.size(), 3u);
  EXPECT_NE(temps[0], temps[1]);
  EXPECT_NE(temps[1], temps[2]);
  EXPECT_NE(temps[0], temps[2]);
}

TEST_F(PreferencesDurabilityTest, AFileThatCouldNotBeKeptAsideIsNeverOverwrittenAndTheLogSaysSo) {
  const std::string broken = R"({"save": {"level": 40}})";
  dataDir.Write("prefs.json", broken);
  Watch().failRenamesTo = "prefs.json.bak.";
  Preferences::Reload();
  EXPECT_FALSE(Preferences::HasKey("save"));
  const std::string path = (dataDir.Path() / "prefs.json").string();
  ASSERT_EQ(log.Of(LogLevel::ERROR).size(), 1u);
  EXPECT_EQ(log.Of(LogLevel::ERROR)[0],
            "Preferences file " + path +
                " could not be read whole (values that are neither text nor a 32-bit integer: 'save' holds an object)"
                " and could not be kept aside (Permission denied); it stays in place and is not overwritten");
  EXPECT_FALSE(log.HasFragment("; kept as "));

  Preferences::SetString("save", "{}");
  EXPECT_FALSE(Preferences::Save());
  EXPECT_TRUE(log.Has("Preferences not saved to " + path + ": the file there could not be kept aside"));
  EXPECT_EQ(testing_support::ReadFile(path), broken) << "the only copy of the player's file survives";

  // Once the file can be moved aside, the next save does so first and then writes.
  Watch().failRenamesTo.clear();
  log.Clear();
  EXPECT_TRUE(Preferences::Save());
  EXPECT_TRUE(log.HasFragment("; kept as " + (dataDir.Path() / "prefs.json.bak.1").string()));
  EXPECT_EQ(testing_support::ReadFile(dataDir.Path() / "prefs.json.bak.1"), broken);
  Preferences::Reload();
  EXPECT_EQ(Preferences::GetString("save"), "{}");
}

}  // namespace
