/*
 * Joins a problem's known parts into one line, such as "Roads:3: warning: LENGTH: empty".
 */
#include "data/TableProblem.h"

std::string TableProblem::Format() const {
  std::string text = table;
  if (line > 0) text += ":" + std::to_string(line);
  text += severity == Severity::ERROR ? ": error: " : ": warning: ";
  if (!column.empty()) text += column + ": ";
  text += message;
  return text;
}
