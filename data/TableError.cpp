/*
 * Composes the message for what() from the known parts of a location and lets a later catcher
 * supply the rest. The location is also kept in separate fields, so WithContext can rebuild the
 * text.
 */
#include "data/TableError.h"

// The base class is initialized first, so Format reads the parameters before they are moved into
// the members.
TableError::TableError(std::string table, int line, std::string column, std::string message)
    : std::runtime_error(Format(table, line, column, message)),
      table(std::move(table)),
      line(line),
      column(std::move(column)),
      message(std::move(message)) {}

TableError TableError::WithContext(std::string_view table, int line) const {
  return TableError(this->table.empty() ? std::string(table) : this->table, this->line > 0 ? this->line : line,
                    column, message);
}

std::string TableError::Format(std::string_view table, int line, std::string_view column, std::string_view message) {
  std::string text;
  if (!table.empty()) {
    text += "Table '";
    text += table;
    text += "'";
  }
  if (line > 0) {
    if (!text.empty()) text += ", ";
    text += "line " + std::to_string(line);
  }
  if (!column.empty()) {
    if (!text.empty()) text += ", ";
    text += "column '";
    text += column;
    text += "'";
  }
  if (!text.empty()) text += ": ";
  text += message;
  return text;
}
