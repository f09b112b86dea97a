// The cached fetch against real files and a real local HTTP server.

#include "data/WWWCached.h"

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include <gtest/gtest.h>

#include "engine/core/Paths.h"
#include "engine/core/Resources.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/LocalHttpServer.h"

using Morvane::Utils::WWWCached;
using testing_support::ReadFile;
namespace fs = std::filesystem;

namespace {

// Lets plain test code wait for a coroutine by polling a flag. The result is stored before `done`
// is set, so a true flag means `out` is complete. Both are references, so the caller's variables
// have to live as long as the task runs.
engine::Task<void> Capture(engine::Task<std::optional<std::string>> task, std::optional<std::string>& out, bool& done) {
  out = co_await std::move(task);
  done = true;
}

// GoogleTest builds a new fixture object for each test, so each one starts with its own server and
// its own routes and hit counts.
class WWWCachedTest : public testing_support::EngineFixture {
 protected:
  // These settings are static and thus shared by the whole process. Some tests change them, so
  // they are set again before each test to keep the outcome independent of the test order.
  WWWCachedTest() {
    WWWCached::EnableLogging = true;
    WWWCached::FolderName = "cached";
    WWWCached::UseSHAName = true;
  }

  /// Steps frames in real time until the task ends (at most `limitSeconds`).
  std::optional<std::string> Run(engine::Task<std::optional<std::string>> task, double limitSeconds = 10.0) {
    std::optional<std::string> out;
    bool done = false;
    engine::RunTask(Capture(std::move(task), out, done));
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(limitSeconds);
    // Stepping frames lets the task go on, and the short sleep gives the real server time to
    // answer. The deadline uses the steady clock, so a change of the system time cannot lengthen
    // or shorten it.
    while (!done && std::chrono::steady_clock::now() < deadline) {
      engine->Step(1.0f / 60.0f);
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    EXPECT_TRUE(done) << "fetch did not finish in time";
    return out;
  }

  // Back-dates the file's modification time, from which the cache derives its age, so that expiry
  // can be tested without waiting.
  static void Age(const fs::path& file, std::chrono::hours age) {
    fs::last_write_time(file, fs::file_time_type::clock::now() - age);
  }

  testing_support::LocalHttpServer server;
};

TEST_F(WWWCachedTest, SHA1NamesFilesWithFortyLowerCaseHexDigits) {
  EXPECT_EQ(WWWCached::SHA1("abc"), "a9993e364706816aba3e25717850c26c9cd0d89d");
  EXPECT_EQ(WWWCached::SHA1(""), "da39a3ee5e6b4b0d3255bfef95601890afd80709");
  // The arguments are the URL, whether the cache is used, the name of the shipped copy and whether
  // to download. With SHA names the file depends on the URL alone: `a` and `b` share one despite
  // different resource names, and `c` gets another.
  WWWCached a("https://x.example/t?sheet=Cities", true, "Definitions/Cities", false);
  WWWCached b("https://x.example/t?sheet=Cities", true, "Definitions/Roads", false);
  WWWCached c("https://x.example/t?sheet=Roads", true, "Definitions/Roads", false);
  EXPECT_EQ(a.File(), engine::Paths::TemporaryCacheDir() / "cached" / WWWCached::SHA1("https://x.example/t?sheet=Cities"));
  EXPECT_EQ(a.File(), b.File());
  EXPECT_NE(a.File(), c.File());
}

// With SHA names off, the resource name becomes a path below the cache folder. A name that would
// climb out of it is not used; the file is then named by the hash of the URL and lies directly in
// the folder.
TEST_F(WWWCachedTest, ResourceNamesStayInsideTheCacheFolder) {
  WWWCached::UseSHAName = false;
  WWWCached named("https://x.example/a", true, "Definitions/Cities", false);
  EXPECT_EQ(named.File(), engine::Paths::TemporaryCacheDir() / "cached" / "Definitions/Cities");
  WWWCached climbing("https://x.example/a", true, "../../outside", false);
  EXPECT_EQ(climbing.File().parent_path(), climbing.CacheDirectory());
  EXPECT_EQ(climbing.File().filename(), WWWCached::SHA1("https://x.example/a"));
}

// No shipped copy is named here, so the text can only have come from the server. The same text
// must be returned, be kept in Result and reach the file.
TEST_F(WWWCachedTest, DownloadIsReturnedAndWrittenToTheCache) {
  server.Serve("/t?sheet=A", 200, "line1\nline2\n");
  WWWCached fetch(server.Url("/t?sheet=A"), true, "", true);
  EXPECT_EQ(Run(fetch.ExecuteAsync()), "line1\nline2\n");
  EXPECT_EQ(fetch.Result(), "line1\nline2\n");
  EXPECT_EQ(ReadFile(fetch.File()), "line1\nline2\n");
  EXPECT_TRUE(log.Has("#WWWCache# Downloading file..."));
  EXPECT_TRUE(log.Has("#WWWCache# Downloaded " + server.Url("/t?sheet=A")));
  EXPECT_TRUE(log.Has("#WWWCache# Saving to cache file: " + fetch.File().string()));
  // The write goes through a temporary file that must not be left behind.
  int files = 0;
  for ([[maybe_unused]] const auto& entry : fs::directory_iterator(fetch.CacheDirectory())) ++files;
  EXPECT_EQ(files, 1);
}

// When `hang` is set the server never answers, so `status` is unused.
struct FailingDownload {
  const char* name;
  bool hang;
  int status;
  const char* warningFragment;
};

class WWWCachedFailureTest : public WWWCachedTest, public ::testing::WithParamInterface<FailingDownload> {};

// Whatever the failure, the fetch makes a single request, logs one warning and answers with the
// shipped copy. The body "error page" must reach neither the result nor the cache, or later
// fetches would read it as a table.
TEST_P(WWWCachedFailureTest, FailedDownloadFallsBackToTheShippedCopyAndCachesNothing) {
  const FailingDownload& c = GetParam();
  if (c.hang) {
    server.Hang("/t");
  } else {
    server.Serve("/t", c.status, "error page");
  }
  WWWCached fetch(server.Url("/t"), true, "Definitions/Cities", true);
  // Shortens the wait for the server that never answers; that case has to end within five seconds
  // in total.
  fetch.DownloadTimeout = 1;
  const auto started = std::chrono::steady_clock::now();
  std::optional<std::string> text = Run(fetch.ExecuteAsync());
  EXPECT_EQ(text, engine::Resources::LoadText("Definitions/Cities"));
  EXPECT_EQ(server.Hits("/t"), 1);
  EXPECT_FALSE(fetch.HasCache());
  const auto warnings = log.Of(engine::LogLevel::WARNING);
  ASSERT_EQ(warnings.size(), 1u);
  // Searching backwards from position 0 can match only at the start, so this tests that the
  // warning begins with the prefix.
  EXPECT_EQ(warnings[0].rfind("#WWWCache# Error downloading: ", 0), 0u) << warnings[0];
  EXPECT_NE(warnings[0].find(c.warningFragment), std::string::npos) << warnings[0];
  EXPECT_TRUE(log.Has("#WWWCache# Using embedded file"));
  if (c.hang) {
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(5));
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, WWWCachedFailureTest,
                         ::testing::Values(FailingDownload{"NotFound", false, 404, "HTTP 404"},
                                           FailingDownload{"ServerError", false, 500, "HTTP 500"},
                                           FailingDownload{"NeverAnswers", true, 0, "timed out"}),
                         [](const auto& info) { return std::string(info.param.name); });

// A successful but empty answer is a result in its own right: an empty string, not nullopt, and
// the shipped copy is not used in its place. As it is not cached, the next fetch is not answered
// by it.
TEST_F(WWWCachedTest, EmptyDownloadIsATextButIsNotCached) {
  server.Serve("/empty", 200, "");
  WWWCached fetch(server.Url("/empty"), true, "Definitions/Cities", true);
  EXPECT_EQ(Run(fetch.ExecuteAsync()), std::string());
  EXPECT_TRUE(log.Has("#WWWCache# Download contains empty response"));
  EXPECT_FALSE(log.Has("#WWWCache# Using embedded file"));
  EXPECT_FALSE(fetch.HasCache());
}

// The scheme is refused with a logged error, and as there is no shipped copy to fall back on, the
// result is nullopt.
TEST_F(WWWCachedTest, OnlyHttpAndHttpsAreFetched) {
  WWWCached fetch("file:///etc/hostname", true, "", true);
  EXPECT_EQ(Run(fetch.ExecuteAsync()), std::nullopt);
  EXPECT_TRUE(log.HasFragment("#WWWCache# Error downloading: Unsupported URL scheme"));
}

// The cache is asked before the server, even with downloads allowed. At 23 hours the file is still
// fresh, while the next test uses 25 hours as stale, so the limit lies between the two.
TEST_F(WWWCachedTest, FreshCacheAnswersWithoutDownloadOrShippedCopy) {
  server.Serve("/t", 200, "from server");
  WWWCached fetch(server.Url("/t"), true, "Definitions/Cities", true);
  fetch.SaveToCache("from cache");
  Age(fetch.File(), std::chrono::hours(23));
  EXPECT_EQ(Run(fetch.ExecuteAsync()), "from cache");
  EXPECT_EQ(server.Hits("/t"), 0);
  EXPECT_TRUE(log.Has("#WWWCache# Cache file exist"));
  EXPECT_TRUE(log.HasFragment("#WWWCache# Cache file create at: "));
  EXPECT_TRUE(log.HasFragment(". Age: 23"));
  EXPECT_FALSE(log.Has("#WWWCache# Using embedded file"));
}

// Both fetches have the same URL and therefore the same cache file. The first may not download, so
// it skips the old file and takes the shipped copy without touching the file. The second downloads
// and overwrites it.
TEST_F(WWWCachedTest, StaleCacheIsIgnoredKeptAndRenewedByADownload) {
  server.Serve("/t", 200, "new text");
  WWWCached offline(server.Url("/t"), true, "Definitions/Cities", false);
  offline.SaveToCache("old text");
  Age(offline.File(), std::chrono::hours(25));
  EXPECT_EQ(Run(offline.ExecuteAsync()), engine::Resources::LoadText("Definitions/Cities"));
  EXPECT_TRUE(log.Has("#WWWCache# Cached file expired"));
  EXPECT_EQ(ReadFile(offline.File()), "old text") << "a stale file is not deleted, nor replaced by the shipped copy";

  WWWCached online(server.Url("/t"), true, "Definitions/Cities", true);
  EXPECT_EQ(Run(online.ExecuteAsync()), "new text");
  EXPECT_EQ(ReadFile(online.File()), "new text");
  // The age under a minute shows that the download also renewed the file's date, so the next fetch
  // would find it fresh.
  const auto age = fs::file_time_type::clock::now() - fs::last_write_time(online.File());
  EXPECT_LT(age, std::chrono::minutes(1));
}

// A date ahead of the clock gives a negative age, which a plain "younger than the limit" test
// would accept until the clock caught up. Both two hours and a year ahead must count as expired.
TEST_F(WWWCachedTest, ACacheFileDatedInTheFutureCountsAsStale) {
  WWWCached fetch("https://x.example/t", true, "Definitions/Cities", false);
  for (auto ahead : {std::chrono::hours(2), std::chrono::hours(24 * 365)}) {
    // Cleared on each pass, so the expiry message checked below comes from this run and not the
    // previous one.
    log.Clear();
    fetch.SaveToCache("from the future");
    fs::last_write_time(fetch.File(), fs::file_time_type::clock::now() + ahead);
    EXPECT_EQ(Run(fetch.ExecuteAsync()), engine::Resources::LoadText("Definitions/Cities"));
    EXPECT_EQ(fetch.ResultSource(), WWWCached::Source::EMBEDDED);
    EXPECT_TRUE(log.Has("#WWWCache# Cached file expired"));
  }
  // Saving again dates the file to the present, which is enough to make the same fetch use its
  // cache once more.
  fetch.SaveToCache("from now");
  EXPECT_EQ(Run(fetch.ExecuteAsync()), "from now");
  EXPECT_EQ(fetch.ResultSource(), WWWCached::Source::CACHE);
}

// Setting aside moves the cache file to its own name plus a suffix, so the cache is gone for later
// fetches but the text can still be inspected. A second call replaces the copy kept by the first.
TEST_F(WWWCachedTest, SetCacheAsideKeepsTheFileUnderANameNoFetchReads) {
  WWWCached fetch("https://x.example/t", true, "Definitions/Cities", false);
  EXPECT_EQ(fetch.SetCacheAside(), std::nullopt) << "no file, nothing to keep";
  fetch.SaveToCache("first bad");
  fs::path aside = fetch.File();
  // += appends to the file name itself; / would make the suffix a separate path component.
  aside += WWWCached::REJECTED_SUFFIX;
  EXPECT_EQ(fetch.SetCacheAside(), aside);
  fetch.SaveToCache("second bad");
  EXPECT_EQ(fetch.SetCacheAside(), aside);
  EXPECT_FALSE(fetch.HasCache());
  EXPECT_EQ(ReadFile(aside), "second bad") << "the latest rejected copy is the one kept";
  EXPECT_EQ(Run(fetch.ExecuteAsync()), engine::Resources::LoadText("Definitions/Cities"));
}

TEST_F(WWWCachedTest, MissingOrEmptyCacheFallsThroughToTheShippedCopy) {
  WWWCached fetch("https://x.example/t", true, "Definitions/Cities", false);
  EXPECT_EQ(Run(fetch.ExecuteAsync()), engine::Resources::LoadText("Definitions/Cities"));
  EXPECT_TRUE(log.Has("#WWWCache# No cache file found"));

  log.Clear();
  // Nothing has been saved yet, so the folder must be created first for the empty file below to
  // open.
  fs::create_directories(fetch.CacheDirectory());
  { std::ofstream touch(fetch.File()); }
  EXPECT_EQ(Run(fetch.ExecuteAsync()), engine::Resources::LoadText("Definitions/Cities"));
  EXPECT_TRUE(log.Has("#WWWCache# Cache file '" + fetch.File().string() + "' (https://x.example/t) is empty"));
  // The zero-byte file gives exactly one warning and is then treated like a missing one.
  EXPECT_EQ(log.Of(engine::LogLevel::WARNING).size(), 1u);
}

// There are two ways to have no shipped copy: an empty resource name, and a name that cannot be
// loaded. With no cache and no download either, both end in nullopt, not in an empty string.
TEST_F(WWWCachedTest, NoSourceYieldsNothing) {
  WWWCached noResource("https://x.example/t", true, "", false);
  EXPECT_EQ(Run(noResource.ExecuteAsync()), std::nullopt);
  WWWCached missingResource("https://x.example/t", true, "Definitions/NoSuchTable", false);
  EXPECT_EQ(Run(missingResource.ExecuteAsync()), std::nullopt);
  EXPECT_TRUE(log.Has("#WWWCache# Embedded file cannot be loaded"));
}

// `seed` and `fetch` share a URL and so a file. The result proves that the file was not read, and
// its unchanged text that the download was not written to it.
TEST_F(WWWCachedTest, CacheDisabledNeitherReadsNorWrites) {
  server.Serve("/t", 200, "downloaded");
  WWWCached seed(server.Url("/t"), true, "", false);
  seed.SaveToCache("cached");
  WWWCached fetch(server.Url("/t"), false, "", true);
  EXPECT_EQ(Run(fetch.ExecuteAsync()), "downloaded");
  EXPECT_EQ(ReadFile(fetch.File()), "cached");
}

// Execute delivers its result through the event. Result can be read only while the handlers run,
// as it is empty afterwards, so a handler has to copy what it needs. The handler is also removed,
// so one registration gives one call.
TEST_F(WWWCachedTest, ExecuteRaisesOnCompletedWithTheResultThenDetaches) {
  WWWCached fetch("https://x.example/t", true, "Definitions/Cities", false);
  std::optional<std::string> seen;
  int calls = 0;
  fetch.OnCompleted.Add(this, [&](WWWCached& completed) {
    seen = completed.Result();
    ++calls;
  });
  fetch.Execute();
  Frames(3);
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(seen, engine::Resources::LoadText("Definitions/Cities"));
  EXPECT_EQ(fetch.Result(), std::nullopt);
  EXPECT_EQ(fetch.OnCompleted.Count(), 0u);
}

TEST_F(WWWCachedTest, DestroyAbortsADownloadInFlight) {
  server.Hang("/slow");
  WWWCached fetch(server.Url("/slow"), true, "", true);
  // A starting value that the fetch never produces, so the nullopt found at the end must have been
  // written by the task.
  std::optional<std::string> out = std::string("unset");
  bool done = false;
  engine::RunTask(Capture(fetch.ExecuteAsync(), out, done));
  // Waits until the request has reached the server, so that Destroy meets a download really under
  // way. The limit of 200 steps keeps a request that never arrives from blocking the run.
  for (int i = 0; i < 200 && server.Hits("/slow") == 0; ++i) {
    engine->Step(1.0f / 60.0f);
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  // Destroy does not leave the waiting task hanging: within two frames it ends with nullopt and
  // the abort is logged as a download error.
  fetch.Destroy();
  Frames(2);
  EXPECT_TRUE(done);
  EXPECT_EQ(out, std::nullopt);
  EXPECT_TRUE(log.Has("#WWWCache# Error downloading: Request aborted"));
}

// ClearCache touches only the file of its own URL, while ClearCacheAll removes the folder itself.
// Neither may warn, even when the folder is already gone.
TEST_F(WWWCachedTest, ClearCacheRemovesOneFileAndClearCacheAllTheFolder) {
  WWWCached a("https://x.example/a", true, "", false);
  WWWCached b("https://x.example/b", true, "", false);
  a.SaveToCache("a");
  b.SaveToCache("b");
  a.ClearCache();
  EXPECT_FALSE(a.HasCache());
  EXPECT_TRUE(b.HasCache());
  WWWCached::ClearCacheAll();
  EXPECT_FALSE(fs::exists(b.CacheDirectory()));
  WWWCached::ClearCacheAll();  // nothing left to delete is fine
  EXPECT_TRUE(log.Of(engine::LogLevel::WARNING).empty());
}

// SaveToCache reports the failure in the log and throws nothing, so a fetch can still return its
// text when the disk refuses the write.
TEST_F(WWWCachedTest, AFailedCacheWriteIsLoggedAndChangesNothing) {
  WWWCached fetch("https://x.example/a", true, "", false);
  // A file where the folder should be makes every write fail.
  fs::remove_all(fetch.CacheDirectory());
  { std::ofstream blocker(fetch.CacheDirectory()); }
  fetch.SaveToCache("text");
  EXPECT_TRUE(log.HasFragment("#WWWCache# Error saving to cache file '" + fetch.File().string() + "' (https://x.example/a):\n"));
  EXPECT_FALSE(fetch.HasCache());
}

// No download, cache or loadable copy is available, a path that logs several messages when logging
// is on, as earlier tests show. Finding none of them therefore comes from the switch.
TEST_F(WWWCachedTest, LoggingCanBeSwitchedOff) {
  WWWCached::EnableLogging = false;
  WWWCached fetch("https://x.example/t", true, "Definitions/NoSuchTable", false);
  Run(fetch.ExecuteAsync());
  for (const std::string& line : log.Texts()) EXPECT_EQ(line.find("#WWWCache#"), std::string::npos) << line;
}

}  // namespace
