#pragma once

#include <iosfwd>
#include <vector>

#include "data/TableProblem.h"
#include "tools/TableFolder.h"

class TableSet;

/// `check [DIR]`: reads the ten tables of a folder exactly as the game does, lints every cell
/// (a city's SCENE must be a scene the game has, COINS_DISTANCE above 0), and checks that the
/// tables fit together (every level's city has a scene, traffic and buildings; the mapping rules
/// give a definition for every level number; the default car and a first price exist).
class CheckCommand {
 public:
  /// Prints every problem and a summary to `out`; returns 1 when there is an error, else 0.
  static int Run(const TableFolder& folder, std::ostream& out);

  /// The problems of the tables in `folder` (the folder must exist).
  static std::vector<TableProblem> Check(const TableFolder& folder);

  /// Cross-table problems of tables that parsed; `levelsParsed` etc. say which did.
  static void CheckTogether(TableSet& tables, std::vector<TableProblem>& problems);
};
