#pragma once

#include <filesystem>
#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

/// `prove --levels A-B --seeds A-B --out DIR [--game PATH] [--jobs N]`: the autopilot plays each
/// level of the range once per seed, headless, from a fresh data folder, and the results go to
/// DIR/prove.tsv and DIR/prove.png (deaths and time per level).
class ProveCommand {
 public:
  struct Range {
    int first = 1;
    int last = 1;
    int Count() const { return last - first + 1; }
  };
  struct Options {
    Range levels;
    Range seeds;
    std::filesystem::path out;
    std::filesystem::path game;  // the gapdrive binary
    int jobs = 1;
    /// Game time one level may take, in seconds, attempts included; a level still not finished
    /// then counts as not finished.
    int secondsPerLevel = 360;
  };
  /// One level played with one seed.
  struct Result {
    int level = 0;
    int seed = 0;
    bool finished = false;
    int attempts = 0;
    int deaths = 0;
    double seconds = 0.0;  // game time from the launch until the finished level was saved
    int coins = 0;
  };

  /// "A-B" or "A", both at least `lowest` and A <= B; an explanation otherwise.
  static std::optional<Range> ParseRange(std::string_view text, int lowest, std::string& error);
  /// The gapdrive binary beside this tool's own binary.
  static std::filesystem::path GameBesideTool();

  /// Plays every level and seed, writes the table and the chart, prints a summary to `out`.
  /// Returns 1 when the game could not be run or the files not written, else 0 (a level the
  /// autopilot did not finish is a finding, not a failure).
  static int Run(const Options& options, std::ostream& out, std::ostream& err);

  /// The table's text: a header line, then one line per result in level and seed order.
  static std::string Table(const std::vector<Result>& results);
};
