/*
 * Exercises the preference store against real files in the fixture's data folder: plain round
 * trips, damaged and oversized files, backups, locking between copies of the game, and saves that
 * fail. Tests put a file in place, reload the store, then look at the values in memory, the files
 * left in the folder and the logged errors together. The store is static, so its values, lock wait
 * and data folder are state shared by the steps of a test, and their order matters.
 */
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <thread>

#include <gtest/gtest.h>

#include "engine/core/Paths.h"
#include "engine/core/Preferences.h"
#include "tests/support/EngineFixture.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

class PreferencesTest : public testing_support::EngineFixture {
 protected:
  // The lock wait is static and would carry over into later tests, some of which shorten it.
  ~PreferencesTest() override { Preferences::SetLockWait(Preferences::DEFAULT_LOCK_WAIT); }

  fs::path File(const std::string& name) const { return dataDir.Path() / name; }
  std::string Read(const std::string& name) const { return testing_support::ReadFile(File(name)); }
  /// Names in the data folder that start with `prefix`.
  std::vector<std::string> Names(const std::string& prefix) const {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(dataDir.Path())) {
      const std::string name = entry.path().filename().string();
      // True when the name starts with the prefix, so "prefs.json.bak" also finds
      // "prefs.json.bak.1".
      if (name.rfind(prefix, 0) == 0) names.push_back(name);
    }
    // Directory iteration has no defined order, and callers compare whole lists.
    std::sort(names.begin(), names.end());
    return names;
  }
  /// Writes `text` as the store's file and makes the store read it.
  void StoreFileHolds(const std::string& text) {
    dataDir.Write("prefs.json", text);
    Preferences::Reload();
    // The answer is ignored; the query makes sure the file has been read before the caller looks
    // at the log and the folder.
    Preferences::HasKey("");
  }
};

/// Holds the data folder's lock as another copy of the game would, until released.
class ForeignLock {
 public:
  // An flock belongs to the open file description, so this separate open conflicts with the
  // store's own lock even inside one process. The file is created if no save has made it yet.
  explicit ForeignLock(const fs::path& dir) : fd_(::open((dir / "prefs.json.lock").c_str(), O_RDWR | O_CREAT, 0644)) {
    // Blocks without a time limit, so the store must not be holding the folder when this is
    // constructed.
    EXPECT_EQ(::flock(fd_, LOCK_EX), 0);
  }
  ~ForeignLock() { Release(); }
  void Release() {
    // Closing the descriptor drops the lock, and the -1 below makes a second call, such as the
    // destructor's after an early release, do nothing.
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
  }

 private:
  int fd_;
};

TEST_F(PreferencesTest, ValuesSurviveSaveAndReload) {
  Preferences::SetString("save", "{\"level\":3}");
  Preferences::SetInt("AdsGDPRAllow", 1);
  ASSERT_TRUE(Preferences::Save());
  Preferences::Reload();
  EXPECT_EQ(Preferences::GetString("save"), "{\"level\":3}");
  EXPECT_EQ(Preferences::GetInt("AdsGDPRAllow"), 1);
  EXPECT_EQ(Preferences::GetInt("save", -5), -5);  // wrong type reads as the default
  Preferences::DeleteKey("save");
  EXPECT_FALSE(Preferences::HasKey("save"));
  EXPECT_EQ(Names("prefs.json.tmp"), std::vector<std::string>{}) << "no temporary file is left behind";
  EXPECT_TRUE(log.Of(LogLevel::ERROR).empty());
}

TEST_F(PreferencesTest, FilesOfEarlierVersionsReadAsTheyAre) {
  StoreFileHolds("{\n\t\"AdsGDPRAllow\": 0,\n\t\"save\": \"{\\\"level\\\":4}\"\n}");
  EXPECT_EQ(Preferences::GetString("save"), "{\"level\":4}");
  EXPECT_EQ(Preferences::GetInt("AdsGDPRAllow", -1), 0);
  ASSERT_TRUE(Preferences::Save());
  // The input already has the store's tab indentation and key order, so reading and saving gives
  // back the same bytes.
  EXPECT_EQ(Read("prefs.json"), "{\n\t\"AdsGDPRAllow\": 0,\n\t\"save\": \"{\\\"level\\\":4}\"\n}");
  EXPECT_TRUE(Names("prefs.json.bak").empty());
}

// A file text that the store refuses, in part or altogether.
struct NotWholeCase {
  const char* name;
  const char* text;
  bool keepsAdsConsent;  // the readable value beside the refused ones survives in memory
};

class PreferencesNotWholeTest : public PreferencesTest, public ::testing::WithParamInterface<NotWholeCase> {};

TEST_P(PreferencesNotWholeTest, AFileTheStoreCannotTakeWholeIsKeptAsideAndLogged) {
  const NotWholeCase& c = GetParam();
  StoreFileHolds(c.text);
  EXPECT_EQ(Read("prefs.json.bak.1"), c.text) << "the file is kept byte for byte";
  // The damaged file is moved, not copied, so the later save starts with no file in its place.
  EXPECT_FALSE(fs::exists(File("prefs.json")));
  const auto errors = log.Of(LogLevel::ERROR);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("kept as " + File("prefs.json.bak.1").string()), std::string::npos) << errors[0];
  // Where the text is a JSON object the consent value 1 is kept; otherwise nothing is readable and
  // the default -1 comes back.
  EXPECT_EQ(Preferences::GetInt("AdsGDPRAllow", -1), c.keepsAdsConsent ? 1 : -1);
  EXPECT_FALSE(Preferences::HasKey("save"));

  Preferences::SetInt("k", 2);
  ASSERT_TRUE(Preferences::Save());
  Preferences::Reload();
  EXPECT_EQ(Preferences::GetInt("k"), 2);
  EXPECT_EQ(Read("prefs.json.bak.1"), c.text) << "saving later leaves the backup alone";
  // The log is not cleared in between, so a count still at one shows that the second reload
  // reported nothing.
  EXPECT_EQ(log.Of(LogLevel::ERROR).size(), 1u);
}

// The last two cases lie just outside what fits: 4294967296 is 2 to the 32nd and would become 0 if
// cut to 32 bits, and -2147483649 is one below the lowest value.
INSTANTIATE_TEST_SUITE_P(
    Cases, PreferencesNotWholeTest,
    ::testing::Values(NotWholeCase{"NotJson", "{ this is not json", false},
                      NotWholeCase{"Empty", "", false},
                      NotWholeCase{"NotAnObject", "[1, 2]", false},
                      NotWholeCase{"SaveGameAsObject", R"({"AdsGDPRAllow": 1, "save": {"level": 40, "coins": 900}})", true},
                      NotWholeCase{"Array", R"({"AdsGDPRAllow": 1, "save": [1]})", true},
                      NotWholeCase{"Fraction", R"({"AdsGDPRAllow": 1, "save": 1.5})", true},
                      NotWholeCase{"TruthValue", R"({"AdsGDPRAllow": 1, "save": true})", true},
                      NotWholeCase{"Null", R"({"AdsGDPRAllow": 1, "save": null})", true},
                      NotWholeCase{"BeyondInt32", R"({"AdsGDPRAllow": 1, "save": 4294967296})", true},
                      NotWholeCase{"BelowInt32", R"({"AdsGDPRAllow": 1, "save": -2147483649})", true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PreferencesTest, IntegersAtTheEdgesOf32BitsAreTakenWhole) {
  // These are the largest and smallest values a 32-bit integer can hold, so neither may count as
  // damage.
  StoreFileHolds(R"({"high": 2147483647, "low": -2147483648})");
  EXPECT_EQ(Preferences::GetInt("high"), 2147483647);
  EXPECT_EQ(Preferences::GetInt("low"), -2147483648);
  EXPECT_TRUE(Names("prefs.json.bak").empty());
}

TEST_F(PreferencesTest, BackupsKeepTheNewestFewAndNeverReplaceOneAnother) {
  dataDir.Write("prefs.json.bak", "left by an earlier version");
  // Two more than are kept, so that the two oldest have to go. If three were kept, files 1 to 5
  // would be made and 3 to 5 would remain.
  const int files = Preferences::BACKUPS_KEPT + 2;
  for (int i = 1; i <= files; ++i) {
    StoreFileHolds("broken " + std::to_string(i));
    // Numbers go on rising even after old backups are dropped, so a name is not used again here.
    EXPECT_TRUE(log.HasFragment("kept as " + File("prefs.json.bak." + std::to_string(i)).string())) << i;
  }
  std::vector<std::string> expected = {"prefs.json.bak"};
  for (int i = files - Preferences::BACKUPS_KEPT + 1; i <= files; ++i) {
    expected.push_back("prefs.json.bak." + std::to_string(i));
    EXPECT_EQ(Read("prefs.json.bak." + std::to_string(i)), "broken " + std::to_string(i));
  }
  // Names sorts as text, where a suffix of 10 comes before 9, so the expected list needs the same
  // order.
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(Names("prefs.json.bak"), expected) << "the oldest are dropped, an earlier version's backup stays";
  EXPECT_EQ(Read("prefs.json.bak"), "left by an earlier version");
}

TEST_F(PreferencesTest, ASaveWaitsForAnotherCopyOfTheGameThatIsWriting) {
  Preferences::SetInt("k", 1);
  ForeignLock other(dataDir.Path());
  // Lets go after 100 ms while the save below is waiting; the default lock wait has to be longer
  // than that.
  std::thread release([&] {
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    other.Release();
  });
  const bool saved = Preferences::Save();
  // Joined before the lock object goes out of scope, because the thread uses it by reference.
  release.join();
  EXPECT_TRUE(saved);
  Preferences::Reload();
  EXPECT_EQ(Preferences::GetInt("k"), 1);
}

TEST_F(PreferencesTest, ASaveRefusesClearlyWhileAnotherCopyKeepsTheLock) {
  Preferences::SetInt("k", 1);
  ASSERT_TRUE(Preferences::Save());
  Preferences::SetInt("k", 2);
  // Short, so the refusal comes quickly; the same 50 ms appears in the expected message.
  Preferences::SetLockWait(std::chrono::milliseconds(50));
  {
    // The inner scope frees the lock at its end, which lets the later save succeed.
    ForeignLock other(dataDir.Path());
    EXPECT_FALSE(Preferences::Save());
  }
  const auto errors = log.Of(LogLevel::ERROR);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_EQ(errors[0], "Preferences not saved to " + File("prefs.json").string() +
                           ": another copy of the game is using this data folder (" + File("prefs.json.lock").string() +
                           " stayed locked for 50 ms)");
  // The value 2 was set before the refused save, so finding 1 here shows that nothing was written.
  EXPECT_EQ(Read("prefs.json"), "{\n\t\"k\": 1\n}") << "the file on disk is untouched";
  EXPECT_TRUE(Preferences::Save()) << "the values are kept for a later save";
  EXPECT_EQ(Read("prefs.json"), "{\n\t\"k\": 2\n}");
}

TEST_F(PreferencesTest, AFolderHeldForLifeKeepsOtherCopiesOutAndSavesWithoutWaiting) {
  std::string error;
  ASSERT_TRUE(Preferences::HoldFolderLock(error)) << error;
  {
    // Another copy of the game cannot take the folder now.
    const int other = ::open(File("prefs.json.lock").c_str(), O_RDWR);
    ASSERT_GE(other, 0);
    // LOCK_NB makes the attempt fail at once; without it this call would wait for a lock this same
    // thread holds.
    EXPECT_NE(::flock(other, LOCK_EX | LOCK_NB), 0);
    ::close(other);
  }
  // With no waiting allowed, a save that had to compete for the lock would fail right away.
  Preferences::SetLockWait(std::chrono::milliseconds(0));
  Preferences::SetInt("k", 7);
  EXPECT_TRUE(Preferences::Save()) << "the process's own lock does not stand in its way";
  EXPECT_TRUE(Preferences::HoldFolderLock(error)) << "holding it again is harmless";
  // Must come before the foreign lock below, which would otherwise block forever.
  Preferences::ReleaseFolderLock();
  ForeignLock other(dataDir.Path());
  EXPECT_FALSE(Preferences::HoldFolderLock(error));
  EXPECT_EQ(error, "The data folder " + dataDir.Path().string() + " is in use by another copy of the game");
}

// Something put where the store's file belongs, with the reason the log is expected to give in
// parentheses.
struct OversizedCase {
  const char* name;
  void (*make)(const fs::path& file);
  const char* problem;
};

class PreferencesOversizedTest : public PreferencesTest, public ::testing::WithParamInterface<OversizedCase> {};

// Files the store could never hold whole are not read whole either: they are moved aside as
// damaged, and the store starts empty.
TEST_P(PreferencesOversizedTest, IsKeptAsideUnread) {
  GetParam().make(File("prefs.json"));
  Preferences::Reload();
  EXPECT_FALSE(Preferences::HasKey("save"));
  // symlink_status looks at the entry itself and does not follow it, so the check sees whether the
  // link was moved and not whether its target exists.
  EXPECT_FALSE(fs::exists(fs::symlink_status(File("prefs.json"))));
  EXPECT_TRUE(fs::exists(fs::symlink_status(File("prefs.json.bak.1"))));
  EXPECT_TRUE(log.HasFragment(std::string("could not be read whole (") + GetParam().problem + ")"));
  Preferences::SetInt("k", 1);
  ASSERT_TRUE(Preferences::Save());
  // The new file holds just the small value, with nothing carried over from the refused one.
  EXPECT_LT(fs::file_size(File("prefs.json")), 100u);
}

// A read to the end of /dev/zero would never finish, so that case has to be refused by file type
// and not by size.
INSTANTIATE_TEST_SUITE_P(
    Cases, PreferencesOversizedTest,
    ::testing::Values(OversizedCase{"LinkToAnEndlessDevice", [](const fs::path& f) { fs::create_symlink("/dev/zero", f); },
                                    "not a regular file"},
                      OversizedCase{"AHugeUnknownKey",
                                    [](const fs::path& f) {
                                      std::ofstream out(f);
                                      // The text is valid JSON with a readable save, so size alone
                                      // is the reason for refusing it. The filler has as many
                                      // bytes as the limit, and the text around it pushes the file
                                      // over.
                                      out << R"({"save": "{\"level\":3}", "junk": ")"
                                          << std::string(Preferences::MAX_FILE_BYTES, 'x') << "\"}";
                                    },
                                    "larger than 4194304 bytes"},
                      OversizedCase{"AFolder", [](const fs::path& f) { fs::create_directory(f); }, "not a regular file"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PreferencesTest, AStoreBeyondTheLimitIsNotWritten) {
  Preferences::SetString("k", "small");
  ASSERT_TRUE(Preferences::Save());
  // The value alone is as long as the limit, so its key and quotes take the store past it.
  Preferences::SetString("big", std::string(Preferences::MAX_FILE_BYTES, 'x'));
  EXPECT_FALSE(Preferences::Save());
  EXPECT_EQ(Preferences::LastSaveError(), "the saved data is too large");
  EXPECT_EQ(Read("prefs.json"), "{\n\t\"k\": \"small\"\n}") << "the file on disk is left whole";
}

TEST_F(PreferencesTest, ASaveThatCannotWriteSaysWhyInAPlayersWords) {
  dataDir.Write("blocker", "a file where the data folder should be");
  // A path below a regular file cannot be created, which gives the system error "Not a directory".
  Paths::SetDataDir(dataDir.Path() / "blocker" / "data");
  Preferences::Reload();
  Preferences::SetInt("k", 1);
  EXPECT_FALSE(Preferences::Save());
  EXPECT_EQ(Preferences::LastSaveError(), "Not a directory");
  // No reload follows the switch back, since that would drop the unsaved value the next save has
  // to write.
  Paths::SetDataDir(dataDir.Path());
  EXPECT_TRUE(Preferences::Save()) << "the values wait for a save that can write";
  // A successful save clears the error of the one before.
  EXPECT_EQ(Preferences::LastSaveError(), "");
}

TEST_F(PreferencesTest, TemporaryFilesOfAWriterThatDiedAreCleared) {
  // A suffix after "tmp." marks a leftover of the store's own temporary files. The next file has
  // no suffix and has to survive the cleanup.
  dataDir.Write("prefs.json.tmp.Ab12Cd", "{\"half");
  dataDir.Write("prefs.json.tmp", "written by an earlier version");
  Preferences::SetInt("k", 1);
  ASSERT_TRUE(Preferences::Save());
  // The prefix matches both names, so a single result shows that the half-written file went and
  // the other stayed.
  EXPECT_EQ(Names("prefs.json.tmp"), std::vector<std::string>{"prefs.json.tmp"});
}

}  // namespace
