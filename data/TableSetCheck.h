#pragma once
// Whether ten tables that each parsed hold together as a game: every level's city has a row
// with a scene, traffic and buildings; what a level places exists; the mapping rules give a
// definition for every level number; the default car and a first price exist. The designers'
// check and the game's loading share it, so a table the tool passes is a table the game takes.

#include <vector>

#include "data/TableProblem.h"

class TableSet;

class TableSetCheck {
 public:
  /// Appends the problems of `tables` (parsed and initialised) to `problems`. Neither logs nor
  /// draws random numbers, so a check never changes a run.
  static void Check(TableSet& tables, std::vector<TableProblem>& problems);
  /// Only the errors: what would leave a level unplayable or the shop broken.
  static std::vector<TableProblem> Errors(TableSet& tables);
};
