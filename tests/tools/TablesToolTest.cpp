// End-to-end tests of the designers' tool: they run the real gapdrive-tables binary.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <sys/wait.h>

#include "tests/support/TempDir.h"

namespace fs = std::filesystem;

namespace {

// What one run of the tool left behind. The two streams are kept apart because the tests check
// which of them a message goes to.
struct Result {
  int exitCode = -1;
  std::string out;
  std::string err;
};

// Wraps an argument in single quotes so the shell passes it on unchanged, including the spaces,
// stars and brackets of formulas. A quote inside is closed, escaped and reopened, which formulas
// such as 'a' + 'b' depend on.
std::string Quote(const std::string& arg) {
  std::string quoted = "'";
  for (char c : arg) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return quoted + "'";
}

// Binary mode keeps bytes such as \r as they are. A file that cannot be opened gives an empty
// string, not an error.
std::string Slurp(const fs::path& path) {
  std::ifstream file(path, std::ios::binary);
  std::ostringstream text;
  text << file.rdbuf();
  return text.str();
}

// Runs the tool once through the shell, with its three standard streams redirected to files in a
// temporary folder. The environment text goes in front of the command unquoted, because quotes
// would stop the shell from reading NAME=value as an assignment. The output files are read before
// returning, since the folder disappears with io.
Result RunTool(const std::vector<std::string>& args, const std::string& input = "", const std::string& environment = "") {
  testing_support::TempDir io("gapdrive-tables-io");
  const fs::path in = io.Write("in", input);
  std::string command = environment + " " + Quote(GAPDRIVE_TABLES_EXE);
  for (const auto& arg : args) command += " " + Quote(arg);
  command += " <" + Quote(in.string()) + " >" + Quote((io.Path() / "out").string()) + " 2>" +
             Quote((io.Path() / "err").string());
  const int status = std::system(command.c_str());
  Result result;
  // A run ended by a signal is mapped to 128 plus its number, so an abort (signal 6) gives 134. A
  // crash can therefore not pass for the 0, 1 or 2 that the tests expect.
  result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  result.out = Slurp(io.Path() / "out");
  result.err = Slurp(io.Path() / "err");
  return result;
}

fs::path Shipped() { return fs::path(GAPDRIVE_RESOURCE_DIR) / "Definitions"; }

// A copy of the shipped tables in which `edit` may spoil some.
class TableCopy {
 public:
  // Each test spoils its own copy, so the shipped tables stay as they are and tests do not affect
  // one another.
  TableCopy() : dir("gapdrive-tables-copy") {
    for (const auto& entry : fs::directory_iterator(Shipped())) fs::copy(entry.path(), dir.Path() / entry.path().filename());
  }
  std::string Read(const std::string& table) const { return Slurp(dir.Path() / table); }
  void Write(const std::string& table, const std::string& text) const { dir.Write(table, text); }
  // Changes the first match only, so the search text must be long enough to pick out the intended
  // row. A text that is not found fails the test here, which shows when the shipped tables have
  // changed under a test. That failure leaves only this function: the caller carries on with the
  // table unchanged.
  void Replace(const std::string& table, const std::string& from, const std::string& to) const {
    std::string text = Read(table);
    const size_t at = text.find(from);
    ASSERT_NE(at, std::string::npos) << from;
    Write(table, text.replace(at, from.size(), to));
  }
  std::string Path() const { return dir.Path().string(); }

 private:
  testing_support::TempDir dir;
};

// Splits at \n. A final newline adds no empty last entry, but empty lines in between are kept.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream stream(text);
  for (std::string line; std::getline(stream, line);) lines.push_back(line);
  return lines;
}

// Fixes the contract for wrong usage: exit code 2 and nothing on standard output, so a script
// reading the output never takes an error text for a result. Asking for help is no error and
// returns 0, also after a command name.
TEST(TablesToolTest, HelpAndUsageErrors) {
  Result help = RunTool({"--help"});
  EXPECT_EQ(help.exitCode, 0);
  EXPECT_NE(help.out.find("usage: gapdrive-tables"), std::string::npos);
  EXPECT_EQ(RunTool({"eval", "--help"}).exitCode, 0);

  // The rows cover a missing or unknown command, unknown options, options without a value, values
  // of the wrong kind, a range that runs backwards, and formulas given together with "-" for
  // standard input.
  const std::vector<std::vector<std::string>> bad = {
      {},
      {"frobnicate"},
      {"check", "--bogus"},
      {"check", "a", "b"},
      {"levels", "--from"},
      {"levels", "--from", "x"},
      {"levels", "--from", "5", "--to", "1"},
      {"levels", "--sideways"},
      {"eval"},
      {"eval", "--level"},
      {"eval", "--level", "1.5", "LEVEL"},
      {"eval", "--frob", "1"},
      {"eval", "--culture", "xx-XX", "1"},
      {"eval", "-", "1"},
  };
  for (const auto& args : bad) {
    Result r = RunTool(args);
    std::string joined;
    for (const auto& a : args) joined += a + " ";
    EXPECT_EQ(r.exitCode, 2) << joined;
    EXPECT_TRUE(r.out.empty()) << joined;
  }
  EXPECT_NE(RunTool({"check", "--bogus"}).err.find("usage:"), std::string::npos);
}

// Runs the check without a folder and with the shipped folder named; both must pass.
TEST(TablesToolTest, CheckPassesTheShippedTables) {
  Result r = RunTool({"check"});
  EXPECT_EQ(r.exitCode, 0) << r.out;
  // The colon and space before the 0 matter: "10 errors" would otherwise match as well.
  EXPECT_NE(r.out.find(": 0 errors, 0 warnings"), std::string::npos) << r.out;
  EXPECT_EQ(RunTool({"check", Shipped().string()}).exitCode, 0);
}

// Puts five problems into one copy and expects all of them in a single run, so the check must
// carry on after the first one. Four are errors and the unknown city is a warning, which the
// closing count keeps apart.
TEST(TablesToolTest, CheckReportsEveryProblemWithTableLineAndColumn) {
  TableCopy copy;
  // Line 5 of the level table is the definition with id 3.
  copy.Replace("LevelsCONTROL", "TRUE\t3\tCITY\t31\t16\t52\t47\t1\t1.38\t1,1.15", "TRUE\t3\tCITY\t31\t16\t52\t47\t1\t1.38\t0.8");
  copy.Replace("LevelsCONTROL", "TRUE\t4\tCITY\t31\t17\t53\t47\t1\t1.36\t1,1.15\t0.5,2\t0.6\t1\t0.85\t0.8\t18-24",
               "TRUE\t4\tCITY\t31\t17\t53\t47\t1\t1.36\t1,1.15\t0.5,2\t0.6\t1\t0.85\t0.8\t18-x");
  copy.Replace("LevelsCONTROL", "LEVEL > 60", "LEVEL >> 60");
  // Adds a second ID column to the header. The header is the second line of a table, hence
  // "Prices:2" below.
  copy.Replace("Prices", "ID\tPRICE", "ID\tPRICE\tID");
  copy.Replace("TrafficCars", "CITY2,CITY3", "CITY2,CITY33");
  Result r = RunTool({"check", copy.Path()});
  EXPECT_EQ(r.exitCode, 1) << r.out;
  const std::string expected[] = {
      "LevelsCONTROL:5: error: HEIGHT: '0.8' has no comma; expected two numbers 'a,b'",
      "LevelsCONTROL:6: error: DistanceBetweenObstacles: '18-x' is not a whole number",
      "LevelsCONTROL:4: error: CONDITION: formula 'LEVEL >> 60' does not parse",
      "Prices:2: error: ID: duplicate column key in the header",
      "TrafficCars:3: warning: CITY: 'CITY33' is not a city",
  };
  for (const auto& line : expected) EXPECT_NE(r.out.find(line), std::string::npos) << line << "\n" << r.out;
  EXPECT_NE(r.out.find(" 4 errors, 1 warning"), std::string::npos) << r.out;
}

// Here each changed table can still be read on its own, and the problems show only when tables are
// compared. The messages therefore name a table but no line.
TEST(TablesToolTest, CheckFindsTablesThatDoNotFitTogether) {
  TableCopy copy;
  copy.Replace("PlayerCars", "TRUE\t3\t", "FALSE\t3\t");
  // The rule for levels above 60 now gives LEVEL + 100. The first level it applies to is 61, which
  // leads to id 161, and no definition has that id.
  copy.Replace("LevelsCONTROL", "RANDOM_GROUP(LEVEL, 61, 81, 5) - 20", "LEVEL + 100");
  // Rewrites the table with a line of notes, the header and three cities. CITY4 is left out
  // although a level definition still plays there.
  copy.Write("Cities", "notes\nENABLED\tID\tSCENE\nTRUE\tCITY\tCity1\nTRUE\tCITY2\tCity2\nTRUE\tCITY3\tCity3\n");
  Result r = RunTool({"check", copy.Path()});
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_NE(r.out.find("PlayerCars: error: no enabled car with id 3"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("LevelsCONTROL: error: level 61: the rules give id 161, which has no definition"),
            std::string::npos)
      << r.out;
  EXPECT_NE(r.out.find("Cities: error: level definition 16 plays in CITY4, which has no enabled row"), std::string::npos)
      << r.out;
}

// Scene names must match exactly: an extra space, a different case and an unknown name are each
// reported. Every name gets a fresh copy, so exactly one error is expected each time.
TEST(TablesToolTest, CheckReportsACitySceneTheGameDoesNotHave) {
  const std::pair<std::string, std::string> scenes[] = {
      {"City1 ", "'City1 '"},  // a trailing space is enough to never leave the loading screen
      {"city2", "'city2'"},
      {"Harbour", "'Harbour'"},
  };
  for (const auto& [scene, quoted] : scenes) {
    TableCopy copy;
    // The tabs on both sides make sure that the whole cell is replaced, which matters for the name
    // with the trailing space.
    copy.Replace("Cities", "TRUE\tCITY\tCity1\t", "TRUE\tCITY\t" + scene + "\t");
    Result r = RunTool({"check", copy.Path()});
    EXPECT_EQ(r.exitCode, 1) << scene;
    EXPECT_NE(r.out.find("Cities:3: error: SCENE: " + quoted + " is not a scene of the game (City1, City2, City3, City4)"),
              std::string::npos)
        << r.out;
    EXPECT_NE(r.out.find(" 1 error, 0 warnings"), std::string::npos) << r.out;
  }
}

TEST(TablesToolTest, CheckReportsACoinDistanceOfZeroOrBelow) {
  TableCopy copy;
  copy.Replace("LevelsCONTROL", "0\t100\t0\t8\t80\t0.5\tLEVEL <= 60", "0\t100\t0\t0\t80\t0.5\tLEVEL <= 60");
  copy.Replace("LevelsCONTROL", "0\t100\t0\t8\t80\t0.45\tLEVEL > 60", "0\t100\t0\t-1.5\t80\t0.45\tLEVEL > 60");
  Result r = RunTool({"check", copy.Path()});
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_NE(r.out.find("LevelsCONTROL:3: error: COINS_DISTANCE: must be above 0"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("LevelsCONTROL:4: error: COINS_DISTANCE: must be above 0"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find(" 2 errors, 0 warnings"), std::string::npos) << r.out;
}

// Covers a folder that does not exist, a folder with one file missing and one full of stray bytes,
// and a bad cell met by the levels command. Each must end with exit code 1 and a message; a crash
// would give a code of 128 or more.
TEST(TablesToolTest, BadFoldersGiveClearMessagesNotCrashes) {
  Result missing = RunTool({"check", "/nonexistent/tables"});
  EXPECT_EQ(missing.exitCode, 1);
  EXPECT_NE(missing.out.find("no such folder: /nonexistent/tables"), std::string::npos);
  EXPECT_EQ(RunTool({"levels", "/nonexistent/tables"}).exitCode, 1);

  TableCopy copy;
  fs::remove(fs::path(copy.Path()) / "Obstacles");
  copy.Write("Roads", "\x01\x02\tgarbage\r\n\t\t\t\n\xff\xfe");
  Result r = RunTool({"check", copy.Path()});
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_NE(r.out.find("Obstacles: error: file is missing"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("Roads:2: error: ENABLED: required column is missing"), std::string::npos) << r.out;

  TableCopy broken;
  broken.Replace("LevelsCONTROL", "1,1.15", "1.15");
  Result levels = RunTool({"levels", broken.Path(), "--from", "1", "--to", "2"});
  EXPECT_EQ(levels.exitCode, 1);
  // The levels command reports a broken table on standard error, while check lists its findings on
  // standard output.
  EXPECT_NE(levels.err.find("Table 'LevelsCONTROL', line 3, column 'HEIGHT'"), std::string::npos) << levels.err;
}

// Covers both ways a level finds its definition. Levels 1 to 3 play the ids 1 to 3, while level
// 1000 is above 60 and goes through the RANDOM_GROUP rule.
TEST(TablesToolTest, LevelsShowsTheDefinitionEachLevelPlays) {
  Result r = RunTool({"levels", "--from", "1", "--to", "3"});
  EXPECT_EQ(r.exitCode, 0);
  EXPECT_EQ(Lines(r.out), (std::vector<std::string>{"level 1: id 1, CITY (City1), speed 16-30, length 50",
                                                    "level 2: id 2, CITY (City1), speed 16-30, length 51",
                                                    "level 3: id 3, CITY (City1), speed 16-31, length 52"}));
  Result traced = RunTool({"levels", Shipped().string(), "--from", "1000", "--to", "1000", "--trace"});
  EXPECT_EQ(traced.exitCode, 0);
  auto lines = Lines(traced.out);
  // Tracing puts one line per evaluated formula before the level's own line: two conditions and
  // the formula of the rule that applied, then the result.
  ASSERT_EQ(lines.size(), 4u) << traced.out;
  EXPECT_EQ(lines[0], "  Evaluate: LEVEL <= 60 = False");
  EXPECT_EQ(lines[1], "  Evaluate: LEVEL > 60 = True");
  // rfind with position 0 tests whether the line starts with the text. The number after it is left
  // open, so the test does not depend on which id the group yields.
  EXPECT_EQ(lines[2].rfind("  Evaluate: RANDOM_GROUP(LEVEL, 61, 81, 5) - 20 = ", 0), 0u);
  EXPECT_EQ(lines[3].rfind("level 1000: id ", 0), 0u);
  EXPECT_EQ(lines[3].find("random"), std::string::npos);
}

// Level 60 still falls under the first rule and finds its definition. Levels 61 and 62 lead to the
// ids 161 and 162, which do not exist, so they are marked as random. This command still returns 0,
// whereas check reports the same table as an error.
TEST(TablesToolTest, LevelsMarksALevelWhoseRuleNamesAMissingIdAsRandom) {
  TableCopy copy;
  copy.Replace("LevelsCONTROL", "RANDOM_GROUP(LEVEL, 61, 81, 5) - 20", "LEVEL + 100");
  Result r = RunTool({"levels", copy.Path(), "--from", "60", "--to", "62"});
  EXPECT_EQ(r.exitCode, 0) << r.err;
  auto lines = Lines(r.out);
  ASSERT_EQ(lines.size(), 3u) << r.out;
  EXPECT_EQ(lines[0].find("random"), std::string::npos) << lines[0];
  for (size_t i = 1; i < lines.size(); ++i) {
    EXPECT_NE(lines[i].find("(random: no rule named a definition)"), std::string::npos) << lines[i];
  }
}

// Each formula gives one line: its kind, a tab and the value, or an entry starting with "!" when
// it fails. A failed formula makes the exit code 1.
TEST(TablesToolTest, EvalPrintsOneResultPerFormula) {
  struct Case {
    std::vector<std::string> args;
    std::vector<std::string> lines;
    int exitCode;
  };
  // The rows also pin down how arguments are read: "-1 + 2" is taken as a formula and not as an
  // option, with or without "--" before it. RANDOM_GROUP(37, 21, 41, 5) must give 27 on every run,
  // so its choice follows from its arguments.
  const Case cases[] = {
      {{"1 + 2 * 3", "(1 + 2) * 3"}, {"Number\t7", "Number\t9"}, 0},
      {{"--culture", "invariant", "1.5 + 1"}, {"Number\t2.5"}, 0},
      // Under de-DE the point is a group separator and results print with a comma.
      {{"--culture", "de-DE", "1.5 + 1", "3 / 2"}, {"Number\t16", "Number\t1,5"}, 0},
      {{"--culture", "de-DE", "Format(3 / 2, '0.00')"}, {"Text\t1,50"}, 0},
      {{"--level", "7", "LEVEL > 5 AND LEVEL < 10", "LEVEL * 2"}, {"Boolean\tTrue", "Number\t14"}, 0},
      {{"RANDOM_GROUP(37, 21, 41, 5)", "'a' + 'b'"}, {"Number\t27", "Text\tab"}, 0},
      {{"1 / 0"}, {"!dividebyzero\t0"}, 1},
      {{"LEVEL"}, {"!invalidoperation\tVariable LEVEL has not been set"}, 1},
      {{"--", "-1 + 2"}, {"Number\t1"}, 0},
      {{"-1 + 2"}, {"Number\t1"}, 0},
  };
  for (const auto& c : cases) {
    std::vector<std::string> args{"eval"};
    args.insert(args.end(), c.args.begin(), c.args.end());
    Result r = RunTool(args);
    EXPECT_EQ(Lines(r.out), c.lines) << c.args.back();
    EXPECT_EQ(r.exitCode, c.exitCode) << c.args.back();
  }
  // Four formulas that fail in different ways in one call. Four lines must come back, so one
  // failure does not keep the later formulas from being evaluated.
  Result kinds = RunTool({"eval", "'a' + 1", "SUM()", "1 +", "((((1"});
  auto lines = Lines(kinds.out);
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_EQ(lines[0].rfind("!invalidoperation\tAdd operator requires", 0), 0u);
  EXPECT_NE(lines[1].find("SUM has been supplied 0 arguments"), std::string::npos) << lines[1];
  for (const auto& line : lines) EXPECT_EQ(line.front(), '!');
  EXPECT_EQ(kinds.exitCode, 1);
}

TEST(TablesToolTest, EvalDefaultsToTheInvariantCultureTheGameUsesWhateverTheLocale) {
  const std::string german = "LC_ALL=de_DE.UTF-8 LANG=de_DE.UTF-8";
  EXPECT_EQ(Lines(RunTool({"eval", "--level", "10", "LEVEL * 1.5", "3 / 2"}, "", german).out),
            (std::vector<std::string>{"Number\t15.0", "Number\t1.5"}));
  EXPECT_EQ(Lines(RunTool({"eval", "--culture", "de-DE", "--level", "10", "LEVEL * 1.5"}, "", german).out),
            (std::vector<std::string>{"Number\t150"}))
      << "--culture still chooses another";
}

// The input mixes line endings: the \r of the first line must not become part of its formula. The
// newline at the very end adds no fifth formula, so four lines are expected.
TEST(TablesToolTest, EvalReadsFormulasFromStandardInput) {
  Result r = RunTool({"eval", "--culture", "invariant", "--level", "3", "-"}, "1+1\r\nLEVEL\n\nLEVEL * 0.5\n");
  auto lines = Lines(r.out);
  ASSERT_EQ(lines.size(), 4u) << r.out;
  EXPECT_EQ(lines[0], "Number\t2");
  EXPECT_EQ(lines[1], "Number\t3");
  EXPECT_EQ(lines[2].front(), '!');  // an empty line is an empty formula, reported in its place
  EXPECT_EQ(lines[3], "Number\t1.5");
}

}  // namespace

namespace {

// Each row has one mistake, and the message must name it. As for the other commands, wrong usage
// returns 2.
TEST(TablesToolTest, ProveExplainsBadArguments) {
  struct Case {
    std::vector<std::string> args;
    const char* says;
  };
  // The last row asks for 100000 levels with 10 seeds each, a million games, which is above the
  // limit of 100000.
  const Case cases[] = {
      {{"prove", "--seeds", "1", "--out", "x"}, "prove needs --levels"},
      {{"prove", "--levels", "1", "--out", "x"}, "prove needs --seeds"},
      {{"prove", "--levels", "1", "--seeds", "1"}, "prove needs --out"},
      {{"prove", "--levels", "5-1", "--seeds", "1", "--out", "x"}, "runs backwards"},
      {{"prove", "--levels", "0-3", "--seeds", "1", "--out", "x"}, "starts below 1"},
      {{"prove", "--levels", "1-x", "--seeds", "1", "--out", "x"}, "is not a range"},
      {{"prove", "--levels", "1-", "--seeds", "1", "--out", "x"}, "is not a range"},
      {{"prove", "--levels", "1", "--seeds", "-2", "--out", "x"}, "is not a range"},
      {{"prove", "--levels", "1", "--seeds", "1", "--out", "x", "--jobs", "0"}, "--jobs needs a whole number"},
      {{"prove", "--levels", "1", "--seeds", "1", "--out", "x", "--minutes", "ten"}, "--minutes needs a whole number"},
      {{"prove", "--levels", "1", "--seeds", "1", "--out"}, "--out needs a value"},
      {{"prove", "--levels", "1", "--seeds", "1", "--out", "x", "--colour", "red"}, "unknown option for prove"},
      {{"prove", "somewhere", "--levels", "1"}, "prove takes no folder"},
      {{"prove", "--levels", "1-100000", "--seeds", "1-10", "--out", "x"}, "more than 100000 games"},
  };
  for (const Case& c : cases) {
    Result r = RunTool(c.args);
    std::string joined;
    for (const auto& a : c.args) joined += a + " ";
    EXPECT_EQ(r.exitCode, 2) << joined;
    EXPECT_NE(r.err.find(c.says), std::string::npos) << joined << "\n" << r.err;
    // The tool runs in the test's own working directory, so a relative "x" would turn up here if
    // the output folder were created before the arguments were checked.
    EXPECT_FALSE(fs::exists("x")) << joined;
  }
  testing_support::TempDir out("gapdrive-prove");
  // These arguments are well formed and only the game binary is missing, so the exit code is 1 and
  // not 2.
  Result missing = RunTool({"prove", "--levels", "1", "--seeds", "1", "--out", out.Path().string(), "--game", "/no/such/gapdrive"});
  EXPECT_EQ(missing.exitCode, 1);
  EXPECT_NE(missing.err.find("no game binary at /no/such/gapdrive"), std::string::npos) << missing.err;
}

// Plays one real game from start to finish, which makes this test depend on the game binary as
// well as the tool. One level and one seed give a table of a header and a single row.
TEST(TablesToolTest, ProvePlaysALevelAndWritesItsTableAndChart) {
  testing_support::TempDir out("gapdrive-prove");
  // The game is found beside the tool, as in the build folder.
  Result r = RunTool({"prove", "--levels", "1", "--seeds", "2", "--out", out.Path().string(), "--jobs", "1"});
  // Asserted rather than expected, because the files read below exist only after a successful run.
  ASSERT_EQ(r.exitCode, 0) << r.err;
  const auto table = Lines(Slurp(out.Path() / "prove.tsv"));
  ASSERT_EQ(table.size(), 2u);
  EXPECT_EQ(table[0], "level\tseed\tfinished\tattempts\tdeaths\tseconds\tcoins");
  // Level 1 is gentle: the autopilot finishes it at the first attempt, in about half a minute
  // (the start screen and the reward included), with coins picked up on the way.
  std::istringstream row(table[1]);
  int level = 0, seed = 0, finished = 0, attempts = 0, deaths = 0, coins = 0;
  double seconds = 0.0;
  // The columns are separated by tabs, which >> skips like other white space, so the variables
  // must be listed in the order of the header.
  row >> level >> seed >> finished >> attempts >> deaths >> seconds >> coins;
  EXPECT_EQ(level, 1);
  EXPECT_EQ(seed, 2);
  EXPECT_EQ(finished, 1);
  EXPECT_EQ(attempts, 1);
  EXPECT_EQ(deaths, 0);
  EXPECT_GT(seconds, 15.0);
  EXPECT_LT(seconds, 60.0);
  EXPECT_GT(coins, 0);
  EXPECT_NE(r.out.find("1\t1/1\t0\t"), std::string::npos) << r.out;
  EXPECT_FALSE(fs::exists(out.Path() / "runs")) << "the games' data folders are cleared away";

  const std::string png = Slurp(out.Path() / "prove.png");
  // Guards the reads below, which go up to byte 23 of the file.
  ASSERT_GT(png.size(), 24u);
  EXPECT_EQ(png.substr(1, 3), "PNG");
  // Reads four bytes with the highest first, as PNG stores its numbers. The casts to unsigned char
  // keep bytes of 128 and above from turning negative and spoiling the sum.
  auto bigEndian = [&](size_t at) {
    return (static_cast<unsigned char>(png[at]) << 24) | (static_cast<unsigned char>(png[at + 1]) << 16) |
           (static_cast<unsigned char>(png[at + 2]) << 8) | static_cast<unsigned char>(png[at + 3]);
  };
  // A PNG starts with an 8-byte signature, then the length and type of its first chunk, 4 bytes
  // each. The image width therefore stands at byte 16 and the height at byte 20.
  EXPECT_EQ(bigEndian(16), 1200u);
  EXPECT_EQ(bigEndian(20), 640u);
}

}  // namespace
