/*
 * Prints which definition each level number of a range plays. Run parses the tables, asks Levels
 * for each number, and reads from the captured log which id the rules gave, to tell a rule's
 * choice from a random one.
 */
#include "tools/LevelsCommand.h"

#include <optional>
#include <ostream>
#include <string>

#include "data/TableSet.h"
#include "tools/LogCollector.h"

int LevelsCommand::Run(const TableFolder& folder, const Options& options, std::ostream& out, std::ostream& err) {
  if (!folder.Exists()) {
    err << "gapdrive-tables: no such folder: " << folder.Path().string() << "\n";
    return 1;
  }
  TableSet tables;
  LogCollector log;
  try {
    tables.ParseAll([&](std::string_view name) { return folder.Read(name); });
  } catch (const std::exception& error) {
    err << "gapdrive-tables: " << error.what() << " (run 'gapdrive-tables check' for every problem)\n";
    return 1;
  }
  // Has to come before the loop, which dereferences the result of Get without a null check.
  if (tables.levels.Defs.empty()) {
    err << "gapdrive-tables: " << folder.PathOf(Levels::TABLE_NAME).string() << " has no level definition\n";
    return 1;
  }
  // The counter is wider than int so that a range ending at 2147483647 can step past its end and
  // stop. If from is above to, nothing is printed and the result is 0.
  for (long long number = options.from; number <= options.to; ++number) {
    const int level = static_cast<int>(number);
    log.Clear();
    auto def = tables.levels.Get(level);
    // The id the rules named, read from the resolve's "Evaluate:" line; a definition other
    // than the first one with that id was drawn at random.
    std::optional<long long> resolvedId;
    for (const auto& entry : log.Entries()) {
      const bool evaluate = entry.message.rfind("Evaluate: ", 0) == 0;
      if (evaluate && !entry.message.ends_with(" = True") && !entry.message.ends_with(" = False")) {
        resolvedId = std::stoll(entry.message.substr(entry.message.rfind(" = ") + 3));
      }
      if (options.trace && (evaluate || entry.level == engine::LogLevel::EXCEPTION)) out << "  " << entry.message << "\n";
    }
    auto city = tables.cities.Get(def->city);
    out << "level " << level << ": id " << def->id << ", " << CityDef::CityTypeName(def->city) << " ("
        << (city ? city->scene : std::string("no scene")) << "), speed " << def->minSpeed << "-" << def->maxSpeed
        << ", length " << def->length;
    // Three cases count as random: no resolve was logged, the resolve gave another id (7 named, 3
    // played), or def shares the id but isn't the one GetById returns.
    if (!resolvedId || *resolvedId != def->id || tables.levels.GetById(def->id) != def) {
      out << " (random: no rule named a definition)";
    }
    out << "\n";
  }
  return 0;
}
