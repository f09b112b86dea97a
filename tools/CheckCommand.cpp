#include "tools/CheckCommand.h"

#include <algorithm>
#include <ostream>
#include <set>
#include <string>

#include "data/TableSchema.h"
#include "data/TableSet.h"
#include "data/TableSetCheck.h"
#include "tools/LogCollector.h"
#include "tools/TableLint.h"

void CheckCommand::CheckTogether(TableSet& tables, std::vector<TableProblem>& problems) {
  TableSetCheck::Check(tables, problems);
}

std::vector<TableProblem> CheckCommand::Check(const TableFolder& folder) {
  std::vector<TableProblem> problems;
  TableSet tables;
  std::set<std::string_view> failed;
  LogCollector log;
  for (std::string_view name : TableSet::TABLE_NAMES) {
    auto text = folder.Read(name);
    if (!text) {
      problems.push_back({TableProblem::Severity::ERROR, std::string(name), 0, "", "file is missing: " + folder.PathOf(name).string()});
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
    const size_t before = problems.size();
    try {
      tables.ParseTable(name, *text);
    } catch (const TableError& error) {
      failed.insert(name);
      TableProblem problem{TableProblem::Severity::ERROR, std::string(name), error.Line(), error.Column(), error.Message()};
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
    if (std::any_of(lint.begin(), lint.end(), [](const TableProblem& p) { return p.severity == TableProblem::Severity::ERROR; })) {
      failed.insert(name);
    }
  }
  tables.InitAll();
  // Cross-table checks on half-read tables would only repeat the errors above.
  if (failed.empty()) CheckTogether(tables, problems);
  return problems;
}

int CheckCommand::Run(const TableFolder& folder, std::ostream& out) {
  if (!folder.Exists()) {
    out << "gapdrive-tables: no such folder: " << folder.Path().string() << "\n";
    return 1;
  }
  const auto problems = Check(folder);
  int errors = 0, warnings = 0;
  for (const auto& problem : problems) {
    out << problem.Format() << "\n";
    (problem.severity == TableProblem::Severity::ERROR ? errors : warnings)++;
  }
  out << folder.Path().string() << ": " << errors << (errors == 1 ? " error, " : " errors, ") << warnings
      << (warnings == 1 ? " warning" : " warnings") << "\n";
  return errors > 0 ? 1 : 0;
}
