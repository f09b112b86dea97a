/*
 * Loads the placeable rows through the shared registry parse step and finds them by a linear scan,
 * so of rows with equal ids the earliest is returned.
 */
#include "data/Placeables.h"

#include "data/RegistryParse.h"

bool Placeables::Parse(std::string_view text) {
  return RegistryParse::Run<const PlaceableDef>(text, TABLE_NAME, "#Pieces#", "#Obstacles#", Defs,
                                                &PlaceableDef::Parse);
}

std::shared_ptr<const PlaceableDef> Placeables::Get(int id) const {
  for (const auto& def : Defs) {
    if (def->id == id) return def;
  }
  return nullptr;
}
