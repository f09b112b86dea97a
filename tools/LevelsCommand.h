#pragma once

#include <iosfwd>

#include "tools/TableFolder.h"

/// `levels [DIR] --from A --to B [--trace]`: for each level number, the definition it plays
/// through the mapping rules.
class LevelsCommand {
 public:
  struct Options {
    int from = 1;
    int to = 30;
    bool trace = false;
  };

  /// Prints one line per level ("level N: id I, CITY (scene), speed MIN-MAX, length L"), with
  /// the rules' "Evaluate:" lines before it when tracing. Returns 1 when the tables cannot be
  /// read, else 0.
  static int Run(const TableFolder& folder, const Options& options, std::ostream& out, std::ostream& err);
};
