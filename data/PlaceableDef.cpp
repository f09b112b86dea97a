/*
 * Turns an enabled row into a PlaceableDef with its template name, motion values and collider
 * radius; disabled rows yield null and columns that cannot be read fall back to defaults.
 */
#include "data/PlaceableDef.h"

using Morvane::Utils::CellConversion;

std::shared_ptr<const PlaceableDef> PlaceableDef::Parse(const TSVParser::Line& line,
                                                        const TSVParser::HeaderDict& headerDict,
                                                        const TSVParser::Header&, void*,
                                                        const TSVParser::List<const PlaceableDef>&) {
  if (!CellConversion::ToBool(TSVParser::Column(line, headerDict, "ENABLED"), false)) return nullptr;
  auto def = std::make_shared<PlaceableDef>();
  // A row without a usable ID is kept and gets 0, the id that marks the reward coin.
  def->id = CellConversion::ToInt(TSVParser::Column(line, headerDict, "ID"), 0);
  def->name = std::string(TSVParser::Column(line, headerDict, "NAME").value_or(""));
  def->templateName = std::string(TSVParser::Column(line, headerDict, "TEMPLATE").value_or(""));
  // With the default of 0 for these four columns, a prop gets no speed, offset or radius unless
  // its row gives one.
  def->rotationSpeed = CellConversion::ToFloat(TSVParser::Column(line, headerDict, "ROTATION_SPEED"), 0);
  def->verticalSpeed = CellConversion::ToFloat(TSVParser::Column(line, headerDict, "VERTICAL_SPEED"), 0);
  def->verticalOffset = CellConversion::ToFloat(TSVParser::Column(line, headerDict, "VERTICAL_OFFSET"), 0);
  def->colliderRadius = CellConversion::ToFloat(TSVParser::Column(line, headerDict, "COLLIDER_RADIUS"), 0);
  return def;
}
