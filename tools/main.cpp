// gapdrive-tables: designer tools for the definition tables, without a window.
//   check [DIR]                                  lint and load the ten tables
//   levels [DIR] [--from A] [--to B] [--trace]   which definition each level number plays
//   eval [--culture NAME] [--level N] EXPR...    evaluate formulas (eval - reads stdin)
//   prove --levels A-B --seeds A-B --out DIR      the autopilot over each level: deaths, time

#include <charconv>
#include <filesystem>
#include <iostream>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "tools/CheckCommand.h"
#include "tools/EvalCommand.h"
#include "tools/LevelsCommand.h"
#include "tools/ProveCommand.h"
#include "tools/TableFolder.h"

namespace {

// Kept apart from 1, which stands for problems found or bad input, so a script can tell a wrong
// call from a bad table.
constexpr int USAGE_ERROR = 2;

// The caller picks the stream: standard output for help that was asked for, standard error after a
// mistake. The shipped folder is looked up each time the text is printed.
void PrintUsage(std::ostream& out) {
  out << "usage: gapdrive-tables <command> [options]\n"
         "\n"
         "commands:\n"
         "  check [DIR]\n"
         "      Read the ten definition tables of DIR exactly as the game does and report every\n"
         "      problem as TABLE:LINE: error|warning: COLUMN: message. Exit 1 on any error.\n"
         "  levels [DIR] [--from A] [--to B] [--trace]\n"
         "      For each level number A..B (default 1..30), the definition it plays through the\n"
         "      mapping rules: id, city, speeds, length. --trace shows the rules' Evaluate lines.\n"
         "  eval [--culture NAME] [--level N] EXPR...\n"
         "  eval [--culture NAME] [--level N] -\n"
         "      Evaluate formulas (one per argument, or one per line on stdin with '-'). Prints\n"
         "      Type<TAB>text or !kind<TAB>message per formula; exit 1 when any failed.\n"
         "      NAME: invariant, en-US or de-DE (default: invariant, as the game evaluates level\n"
         "      rules). N sets LEVEL.\n"
         "      Options end at the first formula or at '--'.\n"
         "  prove --levels A-B --seeds A-B --out DIR [--game PATH] [--jobs N] [--minutes M]\n"
         "      The game's autopilot plays each level A..B once per seed, headless, from a fresh\n"
         "      data folder (gapdrive --level), N games at a time (default: one per core), each\n"
         "      level given M minutes of game time (default 6). Writes DIR/prove.tsv (level,\n"
         "      seed, finished, attempts, deaths, seconds, coins) and DIR/prove.png (deaths and\n"
         "      time to finish per level) and prints a line per level. PATH defaults to the\n"
         "      gapdrive binary beside this tool. Exit 1 when a game failed to run.\n"
         "\n"
         "DIR defaults to the shipped tables (" << TableFolder::Shipped().string() << ").\n"
         "Exit status: 0 success, 1 problems found or bad input, 2 bad usage.\n";
}

// Returns the status as well as printing, so a handler can leave with a single return statement
// before its command has started.
int UsageError(std::string_view message) {
  std::cerr << "gapdrive-tables: " << message << "\n\n";
  PrintUsage(std::cerr);
  return USAGE_ERROR;
}

// Gives no value unless the whole text is one number that fits an int: -5 is read, while 5x, +5,
// an empty text and 99999999999 are refused. Limits such as "at least 1" are left to the callers.
std::optional<int> ParseInt(std::string_view text) {
  int value = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size() || text.empty()) return std::nullopt;
  return value;
}

// A single dash does not make an option, so a formula such as -5+3 passes as a plain word. A bare
// -- does count, which is why RunEval tests for it first, and callers that refuse a lone - have to
// name it themselves.
bool IsOption(std::string_view arg) { return arg.size() > 1 && arg.rfind("--", 0) == 0; }

// Accepts at most one folder. A word with one leading dash, such as -x, is taken as a folder name;
// only - alone and words starting with -- are refused.
int RunCheck(const std::vector<std::string_view>& args) {
  std::optional<std::string> dir;
  for (std::string_view arg : args) {
    if (IsOption(arg) || arg == "-") return UsageError("unknown option for check: " + std::string(arg));
    if (dir) return UsageError("check takes one folder");
    dir = std::string(arg);
  }
  return CheckCommand::Run(TableFolder(dir ? std::filesystem::path(*dir) : TableFolder::Shipped()), std::cout);
}

int RunLevels(const std::vector<std::string_view>& args) {
  std::optional<std::string> dir;
  LevelsCommand::Options options;
  for (size_t i = 0; i < args.size(); ++i) {
    std::string_view arg = args[i];
    if (arg == "--trace") {
      options.trace = true;
    } else if (arg == "--from" || arg == "--to") {
      if (i + 1 >= args.size()) return UsageError(std::string(arg) + " needs a level number");
      auto value = ParseInt(args[++i]);
      if (!value) return UsageError(std::string(arg) + " needs a level number, not '" + std::string(args[i]) + "'");
      (arg == "--from" ? options.from : options.to) = *value;
    } else if (IsOption(arg) || arg == "-") {
      return UsageError("unknown option for levels: " + std::string(arg));
    } else if (dir) {
      return UsageError("levels takes one folder");
    } else {
      dir = std::string(arg);
    }
  }
  // Tested after the loop, since the two options may come in either order and one may be left at
  // its default: --from 40 alone is refused when the range ends at 30.
  if (options.from > options.to) return UsageError("--from must not be above --to");
  return LevelsCommand::Run(TableFolder(dir ? std::filesystem::path(*dir) : TableFolder::Shipped()), options, std::cout, std::cerr);
}

// Two loops share i: the first reads options up to the first word that is not one, the second
// takes everything from there on as formulas. In --level 3 LEVEL+1 --level, the second --level is
// therefore a formula.
int RunEval(const std::vector<std::string_view>& args) {
  EvalCommand::Options options;
  size_t i = 0;
  for (; i < args.size(); ++i) {
    std::string_view arg = args[i];
    // The marker itself is skipped, so a formula that begins with two dashes can follow it.
    if (arg == "--") {
      ++i;
      break;
    }
    if (arg == "--culture") {
      if (i + 1 >= args.size()) return UsageError("--culture needs a culture name");
      options.culture = std::string(args[++i]);
    } else if (arg == "--level") {
      if (i + 1 >= args.size()) return UsageError("--level needs a level number");
      auto value = ParseInt(args[++i]);
      if (!value) return UsageError("--level needs a level number, not '" + std::string(args[i]) + "'");
      options.level = *value;
    } else if (IsOption(arg)) {
      return UsageError("unknown option for eval: " + std::string(arg));
    } else {
      break;
    }
  }
  for (; i < args.size(); ++i) options.expressions.emplace_back(args[i]);
  if (options.expressions.empty()) return UsageError("eval needs a formula or '-'");
  // A lone - passes as the only expression; next to other formulas it is refused, wherever it
  // stands in the list.
  if (options.expressions.size() > 1) {
    for (const auto& e : options.expressions) {
      if (e == "-") return UsageError("'-' reads formulas from stdin and takes no others");
    }
  }
  return EvalCommand::Run(options, std::cin, std::cout, std::cerr);
}

// Reads pairs of option and value over a set of defaults, so a repeated option keeps its last
// value. The two ranges stay empty until given, which tells a missing option from the default
// range 1 to 1.
int RunProve(const std::vector<std::string_view>& args) {
  ProveCommand::Options options;
  options.game = ProveCommand::GameBesideTool();
  // The library may report 0 cores when it cannot tell; the maximum still leaves one game at a
  // time.
  options.jobs = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
  std::optional<ProveCommand::Range> levels, seeds;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string_view arg = args[i];
    if (!IsOption(arg)) return UsageError("prove takes no folder or word '" + std::string(arg) + "'; name the output with --out");
    if (i + 1 >= args.size()) return UsageError(std::string(arg) + " needs a value");
    // Any text is taken as the value: with --out --jobs 4 the folder is named --jobs, and the 4 is
    // then refused as a stray word.
    const std::string_view value = args[++i];
    std::string problem;
    if (arg == "--levels" || arg == "--seeds") {
      auto range = ProveCommand::ParseRange(value, arg == "--levels" ? 1 : 0, problem);
      if (!range) return UsageError(std::string(arg) + ": " + problem);
      (arg == "--levels" ? levels : seeds) = range;
    } else if (arg == "--out") {
      options.out = std::string(value);
    } else if (arg == "--game") {
      options.game = std::string(value);
    } else if (arg == "--jobs" || arg == "--minutes") {
      auto number = ParseInt(value);
      if (!number || *number < 1) return UsageError(std::string(arg) + " needs a whole number of at least 1, not '" + std::string(value) + "'");
      if (arg == "--jobs") {
        options.jobs = *number;
      } else {
        options.secondsPerLevel = *number * 60;
      }
    } else {
      return UsageError("unknown option for prove: " + std::string(arg));
    }
  }
  if (!levels) return UsageError("prove needs --levels A-B");
  if (!seeds) return UsageError("prove needs --seeds A-B");
  if (options.out.empty()) return UsageError("prove needs --out DIR");
  // A typing slip should not start hours of games.
  if (static_cast<long long>(levels->Count()) * seeds->Count() > 100000) return UsageError("prove: more than 100000 games asked for");
  // Exactly 100000 games are still accepted, for example levels 1-1000 with seeds 1-100; seeds
  // 1-101 would make 101000 and be refused.
  options.levels = *levels;
  options.seeds = *seeds;
  return ProveCommand::Run(options, std::cout, std::cerr);
}

}  // namespace

int main(int argc, char** argv) {
  // These are views into argv, which lives as long as the program, so the handlers can pass them
  // around without copying.
  std::vector<std::string_view> args(argv + 1, argv + argc);
  if (args.empty()) return UsageError("no command");
  const std::string_view command = args.front();
  if (command == "--help" || command == "-h" || command == "help") {
    PrintUsage(std::cout);
    return 0;
  }
  const std::vector<std::string_view> rest(args.begin() + 1, args.end());
  // Help wins over all other arguments, even in the place of a value or after an unknown command.
  // For eval the search stops at --, because a --help behind it is a formula.
  for (std::string_view arg : rest) {
    if (arg == "--help") {
      PrintUsage(std::cout);
      return 0;
    }
    if (command == "eval" && arg == "--") break;
  }
  // A handler's return value becomes the exit status. An exception that reaches this point ends as
  // a message and status 1, not as bad usage.
  try {
    if (command == "check") return RunCheck(rest);
    if (command == "levels") return RunLevels(rest);
    if (command == "eval") return RunEval(rest);
    if (command == "prove") return RunProve(rest);
  } catch (const std::exception& error) {
    // A last line of defence: a tool for tables that may come from anywhere must never crash.
    std::cerr << "gapdrive-tables: " << error.what() << "\n";
    return 1;
  }
  return UsageError("unknown command: " + std::string(command));
}
