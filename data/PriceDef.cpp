/*
 * Turns one price row into a PriceDef and never returns null, so no row is dropped; a header
 * without ID or PRICE throws TableError from Column.
 */
#include "data/PriceDef.h"

using Morvane::Utils::CellConversion;

std::shared_ptr<const PriceDef> PriceDef::Parse(const TSVParser::Line& line, const TSVParser::HeaderDict& headerDict,
                                                const TSVParser::Header&, void*, const TSVParser::List<const PriceDef>&) {
  auto def = std::make_shared<PriceDef>();
  def->id = CellConversion::ToInt(TSVParser::Column(line, headerDict, "ID"), 0);
  def->price = CellConversion::ToInt(TSVParser::Column(line, headerDict, "PRICE"), 0);
  return def;
}
