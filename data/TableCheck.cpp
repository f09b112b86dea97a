/*
 * Takes each table through fetching, linting and the real parse into `tables`, and gathers the
 * findings in one list. A table that is missing, empty, fails to parse or has a lint error is
 * remembered as failed but does not stop the others. The registries are initialised after the last
 * parse, and one failed table is enough to skip the cross-table checks.
 */
#include "data/TableCheck.h"

#include <algorithm>
#include <set>

#include "data/TableError.h"
#include "data/TableLint.h"
#include "data/TableSchema.h"
#include "data/TableSet.h"
#include "data/TableSetCheck.h"

std::vector<TableProblem> TableCheck::Check(const TextSource& source, const PlaceOf& placeOf, TableSet& tables) {
  std::vector<TableProblem> problems;
  std::set<std::string_view> failed;
  for (std::string_view name : TableSet::TABLE_NAMES) {
    auto text = source(name);
    if (!text) {
      problems.push_back({TableProblem::Severity::ERROR, std::string(name), 0, "", "file is missing: " + placeOf(name)});
      failed.insert(name);
      continue;
    }
    if (text->empty()) {
      problems.push_back({TableProblem::Severity::ERROR, std::string(name), 0, "", "file is empty"});
      failed.insert(name);
      continue;
    }
    std::vector<TableProblem> lint;
    TableLint::Lint(*TableSchema::For(name), *text, lint);
    // Marks where this table's findings begin, so that the lint results can go in front of its
    // parse error.
    const size_t before = problems.size();
    try {
      tables.ParseTable(name, *text);
    } catch (const TableError& error) {
      failed.insert(name);
      TableProblem problem{TableProblem::Severity::ERROR, std::string(name), error.Line(), error.Column(), error.Message()};
      // The parse may stop at a cell the lint has already reported. The same table and column,
      // plus either the same line or the same wording, count as one error, which is then listed
      // once.
      const bool known = std::any_of(lint.begin(), lint.end(), [&](const TableProblem& p) {
        return p.severity == TableProblem::Severity::ERROR && p.table == problem.table && p.column == problem.column &&
               (p.line == problem.line || p.message == problem.message);
      });
      if (!known) problems.push_back(problem);
    } catch (const std::exception& error) {
      failed.insert(name);
      problems.push_back({TableProblem::Severity::ERROR, std::string(name), 0, "", error.what()});
    }
    problems.insert(problems.begin() + static_cast<long>(before), lint.begin(), lint.end());
    // Lint warnings leave the table usable; a lint error fails it even if the parse went through.
    if (std::any_of(lint.begin(), lint.end(), [](const TableProblem& p) { return p.severity == TableProblem::Severity::ERROR; })) {
      failed.insert(name);
    }
  }
  tables.InitAll();
  // Cross-table checks on half-read tables would only repeat the errors above.
  if (failed.empty()) TableSetCheck::Check(tables, problems);
  return problems;
}

bool TableCheck::HasError(const std::vector<TableProblem>& problems) {
  return std::any_of(problems.begin(), problems.end(),
                     [](const TableProblem& p) { return p.severity == TableProblem::Severity::ERROR; });
}
