/*
 * Builds a car definition from one row, or returns null for a row that must not enter the
 * collection.
 */
#include "data/CarDef.h"

using Morvane::Utils::CellConversion;

std::shared_ptr<const CarDef> CarDef::Parse(const TSVParser::Line& line, const TSVParser::HeaderDict& headerDict,
                                            const TSVParser::Header&, void*, const TSVParser::List<const CarDef>&) {
  // Only the word "true", in any letter case, enables a row; an empty cell or "1" drops it before
  // its ID is read.
  if (!CellConversion::ToBool(TSVParser::Column(line, headerDict, "ENABLED"), false)) return nullptr;
  const int id = CellConversion::ToInt(TSVParser::Column(line, headerDict, "ID"), -1);
  if (id < 0) return nullptr;
  auto def = std::make_shared<CarDef>();
  def->id = id;
  def->carName = std::string(TSVParser::Column(line, headerDict, "NAME").value_or(""));
  def->iconName = std::string(TSVParser::Column(line, headerDict, "ICON").value_or(""));
  def->modelName = std::string(TSVParser::Column(line, headerDict, "MODEL").value_or(""));
  return def;
}
