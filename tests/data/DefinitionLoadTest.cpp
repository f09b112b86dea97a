// The loading of all ten tables through the cached fetch, with real cache files, shipped
// copies, a fixture resource folder and a local table server.

#include "data/DefinitionLoad.h"

#include <chrono>
#include <filesystem>
#include <memory>
#include <thread>

#include <gtest/gtest.h>

#include "data/WWWCached.h"
#include "engine/core/Paths.h"
#include "engine/core/Resources.h"
#include "engine/core/Time.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/LocalHttpServer.h"

using Morvane::Utils::WWWCached;
namespace fs = std::filesystem;

namespace {

// A city table of its own that fits the shipped set: every city a level names has a row.
const char* const OTHER_CITIES =
    "fixture\n"
    "ENABLED\tID\tSCENE\tNAME\n"
    "TRUE\tCITY\tTestCityA\tA\n"
    "TRUE\tCITY2\tTestCityB\tB\n"
    "TRUE\tCITY3\tTestCityC\tC\n"
    "TRUE\tCITY4\tTestCityD\tD\n";

/// The scene of the first city: "TestCityA" from OTHER_CITIES.
std::string FirstScene(const TableSet& tables) {
  // The row is tested before use, so a table without this city gives an empty string and a plain
  // mismatch in the caller, not a null access.
  const auto city = tables.cities.Get(CityDef::CityType::CITY);
  return city ? city->scene : std::string();
}

// Wraps a task so that its failure can be read after the engine has run it. An exception ends up
// in `error`, and `done` tells the stepping loop of the caller when to stop.
engine::Task<void> Capture(engine::Task<void> task, bool& done, std::exception_ptr& error) {
  try {
    // An exception thrown inside the awaited task comes out again at this point, so the await has
    // to stand inside the try block.
    co_await std::move(task);
  } catch (...) {
    error = std::current_exception();
  }
  // Placed after the catch block so that success and failure both end the wait. Set inside the try
  // block, it would leave a failed load waiting until the deadline.
  done = true;
}

// Gives each test its own `tables` and the two helpers the cases are built from: `Cache` plants a
// file under the name the load looks for, and `Load` drives the load to its end. The endpoint is
// static, so it is shared between tests and has to be put back after each one.
class DefinitionLoadTest : public testing_support::EngineFixture {
 protected:
  // The endpoint outlives the fixture object. Without this reset, the next test would inherit the
  // address of a local server that has already gone.
  ~DefinitionLoadTest() override { DefinitionLoad::SetEndpoint(DefinitionLoad::DEFAULT_ENDPOINT); }

  /// Runs the load to its end in real time; returns its failure, if any.
  std::exception_ptr Load(bool useDownload = false) {
    // The load moves on only as the engine is stepped, so this loop plays the frames by hand: 1/60
    // s of game time per step and a 1 ms sleep, which leaves other threads time to work. The wall
    // clock limit of 20 s turns a load that hangs into a failed test.
    bool done = false;
    std::exception_ptr error;
    engine::RunTask(Capture(DefinitionLoad::Run(tables, useDownload), done, error));
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!done && std::chrono::steady_clock::now() < deadline) {
      engine->Step(1.0f / 60.0f);
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    // The error is null both after a good load and after a timeout, and this check tells the two
    // apart. It has to be an EXPECT, since gtest's ASSERT macros only work in functions that
    // return void.
    EXPECT_TRUE(done) << "loading did not finish";
    return error;
  }

  /// Writes a fresh cache file for `table`'s download address.
  static void Cache(std::string_view table, const std::string& text) {
    // These settings are static and decide where the file goes, so they are set before the object
    // saves anything. The name is the SHA1 of the download address, which means a test that
    // changes the endpoint must do so before it calls `Cache`.
    WWWCached::UseSHAName = true;
    WWWCached::FolderName = "cached";
    WWWCached(DefinitionLoad::UpdateUrl(table), true, "", false).SaveToCache(text);
  }

  // The folder name repeats the one set in `Cache`; the two have to change together, or the checks
  // for files would look in the wrong place.
  static fs::path CacheFolder() { return engine::Paths::TemporaryCacheDir() / "cached"; }

  // Kept across several `Load` calls of one test, which is what the cases about reloading and
  // about kept rows rely on.
  TableSet tables;
};

TEST_F(DefinitionLoadTest, AddressesFollowTheEndpointAndTheResourceFormat) {
  EXPECT_EQ(DefinitionLoad::UpdateUrl("Cities"),
            std::string(DefinitionLoad::DEFAULT_ENDPOINT) + "/googleproxy/gapdrive.php?sheet=Cities");
  EXPECT_EQ(DefinitionLoad::DefinitionsFilepath("LevelsCONTROL"), "Definitions/LevelsCONTROL");
  // The trailing slash is dropped: the next check expects a single slash between host and path.
  EXPECT_TRUE(DefinitionLoad::SetEndpoint("https://tables.example.org/"));
  EXPECT_EQ(DefinitionLoad::UpdateUrl("Roads"), "https://tables.example.org/googleproxy/gapdrive.php?sheet=Roads");
  EXPECT_FALSE(DefinitionLoad::SetEndpoint("http://tables.example.org"));
  EXPECT_FALSE(DefinitionLoad::SetEndpoint("ftp://127.0.0.1"));
  EXPECT_FALSE(DefinitionLoad::SetEndpoint("http://127.0.0.1.evil.example"));
  EXPECT_TRUE(DefinitionLoad::SetEndpoint("http://127.0.0.1:8080"));
  EXPECT_EQ(DefinitionLoad::Endpoint(), "http://127.0.0.1:8080");
}

TEST_F(DefinitionLoadTest, PlainHttpIsTakenOnlyWhenTheHostLibcurlContactsIsThisMachine) {
  const std::pair<const char*, bool> cases[] = {
      {"https://tables.example.org", true},
      {"HTTPS://tables.example.org/", true},
      {"http://127.0.0.1:8080", true},
      {"http://localhost", true},
      {"http://localhost:8080/", true},
      {"http://[::1]:8080", true},
      {"http://tables.example.org", false},
      {"http://localhost:80@evil.example", false},
      {"http://127.0.0.1:x@evil.example/", false},
      {"http://localhost@evil.example", false},
      {"http://127.0.0.1.evil.example", false},
      {"http://localhost.evil.example:8080", false},
      {"ftp://127.0.0.1", false},
      {"https://", false},
      {"127.0.0.1:8080", false},
      {"", false},
  };
  for (const auto& [address, taken] : cases) {
    // Starts each case from the default, so an address accepted earlier in the list cannot pass
    // for the result of this one.
    DefinitionLoad::SetEndpoint(DefinitionLoad::DEFAULT_ENDPOINT);
    EXPECT_EQ(DefinitionLoad::SetEndpoint(address), taken) << address;
    // A refused address must leave the endpoint as it was. The comparison works as long as no
    // accepted address in the list equals the default.
    EXPECT_EQ(DefinitionLoad::Endpoint() != DefinitionLoad::DEFAULT_ENDPOINT, taken) << address;
  }
}

TEST_F(DefinitionLoadTest, WithoutCacheEveryTableComesFromTheShippedCopies) {
  ASSERT_EQ(Load(), nullptr);
  EXPECT_TRUE(log.Has("LoadData"));
  EXPECT_TRUE(log.Has(*engine::Resources::LoadText("Definitions/LevelsCONTROL"))) << "the level table's text is logged";
  // The prefixes are the names the parsers log under, which can differ from the sheet names:
  // LevelsCONTROL reports as "#Levels#".
  for (const char* prefix : {"#Cities#", "#Roads#", "#Levels#", "#Prices#", "#AdRewards#", "#PlayerCars#",
                             "#TrafficCars#", "#Buildings#", "#Obstacles#"}) {
    EXPECT_TRUE(log.HasFragment(std::string(prefix) + " Parsed ")) << prefix;
  }
  EXPECT_EQ(tables.cities.Defs.size(), 4u);
  EXPECT_GT(tables.levels.NumberOfLevels(), 0);
  EXPECT_NE(tables.cars.GetCarDef(3), nullptr);
  // Existence is tested first because `fs::is_empty` throws for a path that does not exist.
  EXPECT_TRUE(!fs::exists(CacheFolder()) || fs::is_empty(CacheFolder())) << "nothing is written while downloads are off";
  EXPECT_FALSE(log.HasFragment("#WWWCache#")) << "the fetch's logging is off during the load";
}

TEST_F(DefinitionLoadTest, AFreshCacheFileReplacesOneShippedTable) {
  Cache("Cities", OTHER_CITIES);
  ASSERT_EQ(Load(), nullptr);
  // Stops the test on a mismatch, so the access to the first row below is reached only when the
  // table has rows.
  ASSERT_EQ(FirstScene(tables), "TestCityA");
  EXPECT_EQ(tables.cities.Defs[0]->scene, "TestCityA");
  // Roads had no cache file, so its rows show that the other tables still came from the shipped
  // copies.
  EXPECT_GT(tables.roads.Defs.size(), 0u);
}

TEST_F(DefinitionLoadTest, ATableWithoutTextKeepsItsRowsAndLoadingGoesOn) {
  ASSERT_EQ(Load(), nullptr);
  // The count from the first load is the yardstick: the second load finds an empty text and has to
  // leave these rows alone.
  const size_t obstacles = tables.obstacles.Defs.size();
  ASSERT_GT(obstacles, 0u);
  testing_support::TempDir fixture("gapdrive-definitions");
  fixture.Write("Definitions/Obstacles", "");
  // From here on the fixture folder supplies the Obstacles text in place of the shipped one. Names
  // it does not hold are still found in the other roots.
  engine::Resources::AddSearchRoot(fixture.Path());
  // Drops the messages of the first load, so the "No data" line can only come from the second.
  log.Clear();
  ASSERT_EQ(Load(), nullptr);
  EXPECT_TRUE(log.Has("#Pieces# No data"));
  EXPECT_EQ(tables.obstacles.Defs.size(), obstacles);
}

TEST_F(DefinitionLoadTest, AMalformedShippedTableFailsTheLoadAndLaterTablesAreNotParsed) {
  std::string levels = *engine::Resources::LoadText("Definitions/LevelsCONTROL");
  const size_t rule = levels.find("LEVEL <= 60");
  // Without this check a changed shipped rule would give npos, and `replace` would throw
  // std::out_of_range instead of naming the cause.
  ASSERT_NE(rule, std::string::npos);
  // "LEVEL <= 60" is 11 characters long. Its replacement opens a bracket that is never closed, so
  // the rule cannot be parsed.
  levels.replace(rule, 11, "LEVEL <= (");
  testing_support::TempDir fixture("gapdrive-definitions");
  fixture.Write("Definitions/LevelsCONTROL", levels);
  engine::Resources::AddSearchRoot(fixture.Path());
  // The shipped copy is the last source. With nothing left to fall back to, the load reports the
  // parse error to its caller.
  EXPECT_NE(Load(), nullptr);
  EXPECT_EQ(tables.cities.Defs.size(), 4u) << "parsed before the level table";
  EXPECT_TRUE(tables.roads.Defs.empty()) << "parsed after the level table";
  EXPECT_TRUE(tables.obstacles.Defs.empty());
}

// A damaged cache file, of whatever kind, is set aside and the shipped copy loads instead.
struct DamagedCache {
  // Becomes part of the test name, where gtest accepts only letters, digits and underscores.
  const char* name;
  // Receives the shipped text of the table under test; makers whose result does not depend on it
  // ignore the argument.
  std::string (*make)(const std::string& shipped);
};

std::string Garbage(const std::string&) { return std::string("\x01\x02\tgarbage\r\n\t\t\t\n\xff\xfe\x80", 16); }
std::string CutInTheHeader(const std::string& shipped) {
  // Keeps the first line, its newline and seven characters of the header. For OTHER_CITIES the
  // newline is at 7, so 15 characters remain: "fixture", the newline and "ENABLED".
  return shipped.substr(0, shipped.find('\n') + 8);
}
std::string HeaderOnly(const std::string& shipped) {
  // The inner search finds the end of the first line and the outer one the end of the header. The
  // final +1 keeps that newline, so the text is well formed up to where the rows should begin.
  return shipped.substr(0, shipped.find('\n', shipped.find('\n') + 1) + 1);
}
std::string ErrorPage(const std::string&) {
  // Has several lines but no tab, so no line of it splits into columns.
  return "<!DOCTYPE html>\n<html><head><title>502 Bad Gateway</title></head>\n<body><h1>502 Bad Gateway</h1>\n"
         "</body></html>\n";
}
// The count is given explicitly because a string built from a literal would end at the first NUL.
std::string NulBytes(const std::string&) { return std::string(64, '\0'); }
std::string TabsAsNul(const std::string& shipped) {
  std::string text = shipped;
  // Length and line breaks stay the same and only the separators vanish, so each line becomes one
  // long cell.
  for (char& c : text) c = c == '\t' ? '\0' : c;
  return text;
}
std::string BrokenRule(const std::string& shipped) {
  std::string text = shipped;
  const size_t rule = text.find("LEVEL <= 60");
  // When the rule text is absent, the shipped text comes back unchanged. The test that uses this
  // then fails on the missing log message.
  return rule == std::string::npos ? text : text.replace(rule, 11, "LEVEL <= (");
}

// The parameter pairs a sheet name with one kind of damage, so each kind is tried on each listed
// table.
class DefinitionLoadDamagedCacheTest
    : public DefinitionLoadTest,
      public ::testing::WithParamInterface<std::tuple<std::string_view, DamagedCache>> {};

TEST_P(DefinitionLoadDamagedCacheTest, IsSetAsideAndTheShippedTableLoads) {
  const auto& [table, damage] = GetParam();
  const std::string shipped = *engine::Resources::LoadText(DefinitionLoad::DefinitionsFilepath(table));
  const std::string damaged = damage.make(shipped);
  // A maker that changed nothing would plant a valid cache file, and the case would no longer test
  // damage.
  ASSERT_NE(damaged, shipped);
  Cache(table, damaged);
  const fs::path file = CacheFolder() / WWWCached::SHA1(DefinitionLoad::UpdateUrl(table));
  // Proves that the path worked out here is the one `Cache` wrote to. Otherwise the later check
  // that the file is gone would pass for a wrong path too.
  ASSERT_TRUE(fs::exists(file));

  ASSERT_EQ(Load(), nullptr);
  // Parsed straight from the resources, past the cache and the fetch, so the expected counts
  // follow the shipped tables and need no fixed numbers.
  TableSet reference;
  reference.ParseAll([](std::string_view name) { return engine::Resources::LoadText("Definitions/" + std::string(name)); });
  EXPECT_EQ(tables.cities.Defs.size(), reference.cities.Defs.size());
  EXPECT_EQ(tables.levels.Defs.size(), reference.levels.Defs.size());
  EXPECT_EQ(tables.levels.LevelMaps.size(), reference.levels.LevelMaps.size());
  EXPECT_EQ(tables.cars.Defs.size(), reference.cars.Defs.size());
  EXPECT_EQ(tables.obstacles.Defs.size(), reference.obstacles.Defs.size()) << "later tables are parsed too";

  EXPECT_FALSE(fs::exists(file)) << "the next start does not read it again";
  fs::path aside = file;
  // `+=` appends to the file name itself; `/=` would name an entry in a folder instead.
  aside += WWWCached::REJECTED_SUFFIX;
  EXPECT_EQ(testing_support::ReadFile(aside), damaged) << "kept for inspection";
  // Ends at the opening bracket because the parser's own reason follows, and that differs with the
  // damage.
  EXPECT_TRUE(log.HasFragment("#DefinitionLoad# " + std::string(table) + " from the cache does not parse ("));
  EXPECT_TRUE(log.HasFragment("kept as '" + aside.string() + "', using the next source"));
}

// Four tables times six kinds of damage give 24 cases.
INSTANTIATE_TEST_SUITE_P(
    Cases, DefinitionLoadDamagedCacheTest,
    ::testing::Combine(::testing::Values("Cities", "LevelsCONTROL", "PlayerCars", "Obstacles"),
                       ::testing::Values(DamagedCache{"Garbage", Garbage}, DamagedCache{"CutInTheHeader", CutInTheHeader},
                                         DamagedCache{"HeaderOnly", HeaderOnly}, DamagedCache{"ErrorPage", ErrorPage},
                                         DamagedCache{"NulBytes", NulBytes}, DamagedCache{"TabsAsNul", TabsAsNul})),
    [](const auto& info) {
      // Gives names such as "Cities_Garbage", so a failing case shows both its table and its
      // damage.
      return std::string(std::get<0>(info.param)) + "_" + std::get<1>(info.param).name;
    });

// Tests the rule text alone: the table still has its layout and rows, and only the content of a
// rule is wrong. This has to count as a parse failure in the same way as broken columns do.
TEST_F(DefinitionLoadTest, ACachedLevelTableWithABrokenRuleGivesWayToTheShippedOne) {
  const std::string shipped = *engine::Resources::LoadText("Definitions/LevelsCONTROL");
  Cache("LevelsCONTROL", BrokenRule(shipped));
  ASSERT_EQ(Load(), nullptr);
  EXPECT_FALSE(tables.levels.LevelMaps.empty());
  // Roads is parsed after the level table, so its rows show that the load went on past the
  // rejected file.
  EXPECT_FALSE(tables.roads.Defs.empty());
  EXPECT_TRUE(log.HasFragment("#DefinitionLoad# LevelsCONTROL from the cache does not parse (Table 'LevelsCONTROL'"));
}

TEST_F(DefinitionLoadTest, ABadDownloadGivesWayToTheShippedCopyAndIsNotReadAgain) {
  testing_support::LocalHttpServer server;
  ASSERT_TRUE(DefinitionLoad::SetEndpoint(server.Url("")));
  // Status 200 makes the transfer itself a success, so the page can only be turned down when it is
  // parsed as a table.
  server.Serve("/googleproxy/gapdrive.php?sheet=Cities", 200, ErrorPage(""));
  ASSERT_EQ(Load(true), nullptr);
  EXPECT_EQ(tables.cities.Defs.size(), 4u);
  EXPECT_TRUE(log.HasFragment("#DefinitionLoad# Cities from the download does not parse ("));
  const fs::path file = CacheFolder() / WWWCached::SHA1(DefinitionLoad::UpdateUrl("Cities"));
  EXPECT_FALSE(fs::exists(file));
  EXPECT_EQ(server.Hits("/googleproxy/gapdrive.php?sheet=Cities"), 1) << "the shipped copy follows, not a second download";
}

TEST_F(DefinitionLoadTest, ABadCacheFileGivesWayToTheDownloadWhenDownloadsAreOn) {
  testing_support::LocalHttpServer server;
  // The endpoint has to be set before `Cache` below, since the cache file is named after the full
  // address, server included.
  ASSERT_TRUE(DefinitionLoad::SetEndpoint(server.Url("")));
  server.Serve("/googleproxy/gapdrive.php?sheet=Cities", 200, OTHER_CITIES);
  Cache("Cities", ErrorPage(""));
  ASSERT_EQ(Load(true), nullptr);
  EXPECT_EQ(FirstScene(tables), "TestCityA");
  const fs::path file = CacheFolder() / WWWCached::SHA1(DefinitionLoad::UpdateUrl("Cities"));
  EXPECT_EQ(testing_support::ReadFile(file), OTHER_CITIES) << "the good download replaces the bad file";
}

// Tables that each parse but do not make a game together.
struct UnfitCase {
  const char* name;
  // Points at a string literal, so the view stays valid for the whole run.
  std::string_view table;
  std::string (*make)(const std::string& shipped);
  const char* why;  // the start of the first problem named
};

std::string FirstLines(const std::string& text, int lines) {
  size_t end = 0;
  // The first round searches from 0 and later rounds from one past the last newline found. For two
  // lines of "a\nb\nc" that gives 1 and then 3, and the result is "a\nb\n". If the text has too
  // few lines, `end` is npos, `end + 1` wraps to 0 and the result is empty.
  for (int i = 0; i < lines && end != std::string::npos; ++i) end = text.find('\n', end + (i ? 1 : 0));
  return text.substr(0, end + 1);
}
// Four lines are the first line, the header and two rows. The table parses, but levels that name
// one of the lost cities no longer have a row to refer to.
std::string CitiesCutAtARowEnd(const std::string& shipped) { return FirstLines(shipped, 4); }
std::string EveryLevelSwitchedOff(const std::string& shipped) {
  std::string text = shipped;
  // The newline and the tab tie the match to the first column, so a TRUE elsewhere in a row is
  // left alone. The search resumes at the same place, which now reads FALSE and cannot match
  // again, so the loop ends.
  for (size_t at = text.find("\nTRUE\t"); at != std::string::npos; at = text.find("\nTRUE\t", at)) text.replace(at, 6, "\nFALSE\t");
  return text;
}
std::string WithoutTheDefaultCar(const std::string& shipped) {
  std::string text = shipped;
  const size_t row = text.find("\nTRUE\t3\t");
  // Only the six characters up to the first tab are replaced, so the id survives: TRUE, 3 becomes
  // FALSE, 3.
  return row == std::string::npos ? text : text.replace(row, 6, "\nFALSE\t");
}

class DefinitionLoadUnfitCacheTest : public DefinitionLoadTest, public ::testing::WithParamInterface<UnfitCase> {};

TEST_P(DefinitionLoadUnfitCacheTest, IsRejectedAndTheShippedTablesLoad) {
  const UnfitCase& c = GetParam();
  const std::string shipped = *engine::Resources::LoadText(DefinitionLoad::DefinitionsFilepath(c.table));
  const std::string unfit = c.make(shipped);
  ASSERT_NE(unfit, shipped);
  Cache(c.table, unfit);
  // Named after the same address that `Cache` used; the set-aside name is derived from it below.
  const fs::path file = CacheFolder() / WWWCached::SHA1(DefinitionLoad::UpdateUrl(c.table));

  // Each table parses by itself here, so the rejection can only come from the check of the whole
  // set after parsing.
  ASSERT_EQ(Load(), nullptr);
  TableSet reference;
  reference.ParseAll([](std::string_view name) { return engine::Resources::LoadText("Definitions/" + std::string(name)); });
  EXPECT_EQ(tables.cities.Defs.size(), reference.cities.Defs.size());
  EXPECT_EQ(tables.levels.Defs.size(), reference.levels.Defs.size());
  EXPECT_EQ(tables.cars.Defs.size(), reference.cars.Defs.size());
  EXPECT_FALSE(fs::exists(file)) << "not trusted again at the next start";
  fs::path aside = file;
  aside += WWWCached::REJECTED_SUFFIX;
  EXPECT_EQ(testing_support::ReadFile(aside), unfit);
  // Only the start of the problem is compared, because details such as the level concerned may
  // follow it.
  EXPECT_TRUE(log.HasFragment(std::string("#DefinitionLoad# The tables do not fit together (") + c.why)) << c.why;
  EXPECT_TRUE(log.HasFragment("rejected " + std::string(c.table) + " (cache) and using the shipped tables"));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DefinitionLoadUnfitCacheTest,
    ::testing::Values(UnfitCase{"CitiesCutAtARowEnd", "Cities", CitiesCutAtARowEnd, "Cities: error: level definition "},
                      UnfitCase{"EveryLevelSwitchedOff", "LevelsCONTROL", EveryLevelSwitchedOff,
                                "LevelsCONTROL: error: no enabled level definition"},
                      UnfitCase{"WithoutTheDefaultCar", "PlayerCars", WithoutTheDefaultCar,
                                "PlayerCars: error: no enabled car with id 3"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(DefinitionLoadTest, ADownloadIsCachedOnlyWhenCompleteAndFittingTheSet) {
  testing_support::LocalHttpServer server;
  ASSERT_TRUE(DefinitionLoad::SetEndpoint(server.Url("")));
  const std::string shipped = *engine::Resources::LoadText("Definitions/Cities");
  const std::string path = "/googleproxy/gapdrive.php?sheet=";
  // Cut at a row end: a whole response of its own length, but the set lacks a city.
  server.Serve(path + "Cities", 200, CitiesCutAtARowEnd(shipped));
  // Cut mid-transfer: fewer bytes than the announced length.
  const std::string levels = *engine::Resources::LoadText("Definitions/LevelsCONTROL");
  // Sends four lines but announces the size of the full text, so the fetch can tell that the
  // transfer broke off.
  server.ServeCut(path + "LevelsCONTROL", FirstLines(levels, 4), levels.size());
  ASSERT_EQ(Load(true), nullptr);
  EXPECT_EQ(tables.cities.Defs.size(), 4u);
  // The cut text holds at most two level rows, so more than two can only have come from another
  // source.
  EXPECT_GT(tables.levels.Defs.size(), 2u);
  for (std::string_view table : {"Cities", "LevelsCONTROL"}) {
    EXPECT_FALSE(fs::exists(CacheFolder() / WWWCached::SHA1(DefinitionLoad::UpdateUrl(table)))) << table;
  }
  EXPECT_TRUE(log.HasFragment("rejected Cities (download) and using the shipped tables"));
}

TEST_F(DefinitionLoadTest, AnEndpointThatNeverAnswersCostsOneDeadlineForTheWholeFetch) {
  testing_support::LocalHttpServer server;
  ASSERT_TRUE(DefinitionLoad::SetEndpoint(server.Url("")));
  const std::string path = "/googleproxy/gapdrive.php?sheet=";
  for (std::string_view name : TableSet::TABLE_NAMES) server.Hang(path + std::string(name));
  const double started = engine::Time::RealtimeSinceStartup();
  // The 20 s limit in `Load` has to stay above the fetch deadline, or the helper would give up
  // first.
  ASSERT_EQ(Load(true), nullptr);
  const double took = engine::Time::RealtimeSinceStartup() - started;
  // The lower bound shows that the load did wait for the server. The upper one leaves a second of
  // slack, which waits added up table by table would overrun.
  EXPECT_GE(took, DefinitionLoad::FETCH_DEADLINE_SECONDS);
  EXPECT_LT(took, DefinitionLoad::FETCH_DEADLINE_SECONDS + 1.0) << "the engine's seconds, not a time limit per table";
  // These three are requested together as the first group, so each has one hit although none is
  // ever answered.
  for (std::string_view name : {"Cities", "Roads", "LevelsCONTROL"}) EXPECT_EQ(server.Hits(path + std::string(name)), 1) << name;
  for (std::string_view name : {"Prices", "PlayerCars", "Obstacles"}) {
    EXPECT_EQ(server.Hits(path + std::string(name)), 0) << name << ": no download starts after the deadline";
  }
  EXPECT_EQ(tables.cities.Defs.size(), 4u);
  EXPECT_FALSE(tables.levels.Defs.empty());
}

TEST_F(DefinitionLoadTest, AReloadReplacesEveryTablesRows) {
  ASSERT_EQ(Load(), nullptr);
  const size_t cars = tables.cars.Defs.size();
  const int levels = tables.levels.NumberOfLevels();
  ASSERT_EQ(Load(), nullptr);
  // Rows that were appended instead of replaced would double the count.
  EXPECT_EQ(tables.cars.Defs.size(), cars);
  EXPECT_EQ(tables.levels.NumberOfLevels(), levels);
}

TEST_F(DefinitionLoadTest, WithDownloadsOnTablesComeFromTheEndpointAndAreCached) {
  testing_support::LocalHttpServer server;
  ASSERT_TRUE(DefinitionLoad::SetEndpoint(server.Url("")));
  server.Serve("/googleproxy/gapdrive.php?sheet=Cities", 200, OTHER_CITIES);
  ASSERT_EQ(Load(true), nullptr);
  EXPECT_EQ(FirstScene(tables), "TestCityA");
  EXPECT_GT(tables.roads.Defs.size(), 0u) << "a table the server does not have comes from the shipped copy";
  for (std::string_view name : TableSet::TABLE_NAMES) {
    // One hit each, even for the sheets the server does not have: a failed request is not
    // repeated.
    EXPECT_EQ(server.Hits("/googleproxy/gapdrive.php?sheet=" + std::string(name)), 1) << name;
  }

  // The next start reads the downloaded table from the cache, without the network.
  tables.cities.Defs.clear();
  // The city rows were cleared just before, so the scene checked next cannot be left over from the
  // first load.
  ASSERT_EQ(Load(false), nullptr);
  EXPECT_EQ(FirstScene(tables), "TestCityA");
}

TEST_F(DefinitionLoadTest, AGroupStartsOnlyAfterThePreviousOneHasFinished) {
  // Held by pointer so that the test can destroy the server while the load is still running.
  auto server = std::make_unique<testing_support::LocalHttpServer>();
  ASSERT_TRUE(DefinitionLoad::SetEndpoint(server->Url("")));
  const std::string path = "/googleproxy/gapdrive.php?sheet=";
  server->Hang(path + "Cities");
  bool done = false;
  std::exception_ptr error;
  // Started directly and not through `Load`, because the test has to look at the state halfway
  // through.
  engine::RunTask(Capture(DefinitionLoad::Run(tables, true), done, error));
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  // Waits until all three requests of the first group have arrived. Roads and LevelsCONTROL get
  // theirs although Cities hangs, so tables within a group do not wait for each other.
  while ((server->Hits(path + "Cities") == 0 || server->Hits(path + "Roads") == 0 ||
          server->Hits(path + "LevelsCONTROL") == 0) &&
         std::chrono::steady_clock::now() < deadline) {
    engine->Step(1.0f / 60.0f);
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  // Ten more frames give the next group time to start; without them, zero hits for Prices could
  // just mean that it was checked too early.
  Frames(10);
  EXPECT_EQ(server->Hits(path + "Roads"), 1);
  EXPECT_EQ(server->Hits(path + "LevelsCONTROL"), 1);
  EXPECT_EQ(server->Hits(path + "Prices"), 0) << "group 2 waits for the hanging table of group 1";
  EXPECT_FALSE(done);

  // Closing the server drops the hanging connection; every table then falls back to its
  // shipped copy.
  server.reset();
  const auto finish = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (!done && std::chrono::steady_clock::now() < finish) {
    engine->Step(1.0f / 60.0f);
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  // The error and the tables mean something only once the task has ended, so the test stops here
  // if it has not.
  ASSERT_TRUE(done);
  EXPECT_EQ(error, nullptr);
  EXPECT_EQ(tables.cities.Defs.size(), 4u);
}

}  // namespace
