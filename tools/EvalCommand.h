#pragma once

#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

/// `eval [--culture NAME] [--level N] EXPR...` and `eval -` (one formula per line on stdin):
/// evaluates formulas of the mapping rules' language.
class EvalCommand {
 public:
  struct Options {
    /// Culture to parse and print in; no value means the invariant culture, the one the game
    /// evaluates level rules under.
    std::optional<std::string> culture;
    /// Value of LEVEL; no value leaves LEVEL unset.
    std::optional<int> level;
    /// The formulas; a single "-" reads them from `in`, one per line.
    std::vector<std::string> expressions;
  };

  /// Prints "Type<TAB>text" or "!kind<TAB>message" per formula. Returns 1 when any formula
  /// failed, 2 for an unknown culture, else 0.
  static int Run(const Options& options, std::istream& in, std::ostream& out, std::ostream& err);

  /// The result line of one formula.
  static std::string Evaluate(const std::string& formula, const std::optional<int>& level);
};
