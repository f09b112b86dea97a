/*
 * Turns an enabled row into an ObstacleDef whose WEIGHT feeds the weighted draw in Obstacles;
 * disabled rows yield null.
 */
#include "data/ObstacleDef.h"

using Morvane::Utils::CellConversion;

std::shared_ptr<const ObstacleDef> ObstacleDef::Parse(const TSVParser::Line& line,
                                                      const TSVParser::HeaderDict& headerDict,
                                                      const TSVParser::Header&, void*,
                                                      const TSVParser::List<const ObstacleDef>&) {
  if (!CellConversion::ToBool(TSVParser::Column(line, headerDict, "ENABLED"), false)) return nullptr;
  auto def = std::make_shared<ObstacleDef>();
  def->id = CellConversion::ToInt(TSVParser::Column(line, headerDict, "ID"), 0);
  def->name = std::string(TSVParser::Column(line, headerDict, "NAME").value_or(""));
  def->templateName = std::string(TSVParser::Column(line, headerDict, "TEMPLATE").value_or(""));
  // The default of 1 keeps a row without a weight in the draw. With weights 1 and 3, the first row
  // has a chance of 1 in 4.
  def->Chance = CellConversion::ToInt(TSVParser::Column(line, headerDict, "WEIGHT"), 1);
  return def;
}
