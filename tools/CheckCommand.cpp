/*
 * Reads a folder's tables through the shared table checks, prints each problem with a closing
 * count of errors and warnings, and turns the result into an exit code.
 */
#include "tools/CheckCommand.h"

#include <ostream>
#include <string>

#include "data/TableCheck.h"
#include "data/TableSet.h"
#include "data/TableSetCheck.h"
#include "tools/LogCollector.h"

void CheckCommand::CheckTogether(TableSet& tables, std::vector<TableProblem>& problems) {
  TableSetCheck::Check(tables, problems);
}

std::vector<TableProblem> CheckCommand::Check(const TableFolder& folder) {
  TableSet tables;
  // Not read here; its lifetime alone keeps log entries made during the check off the console, so
  // they cannot mix with the report.
  LogCollector log;
  return TableCheck::Check([&folder](std::string_view name) { return folder.Read(name); },
                           [&folder](std::string_view name) { return folder.PathOf(name).string(); }, tables);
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
  // A missing folder also gives 1; warnings alone give 0.
  return errors > 0 ? 1 : 0;
}
