#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "data/CellConversion.h"
#include "data/TSVParser.h"

/// One row of the table "Cities": a city and the scene that holds its levels.
class CityDef {
 public:
  /// The cities of the game.
  enum class CityType : int32_t { CITY = 0, CITY2 = 1, CITY3 = 2, CITY4 = 3 };

  CityType id = CityType::CITY;
  /// Name of the scene that the application loads for this city's levels.
  std::string scene;

  /// Row parser: drops rows whose ENABLED is not true; reads ID (default CITY) and SCENE.
  static std::shared_ptr<const CityDef> Parse(const TSVParser::Line& line, const TSVParser::HeaderDict& headerDict,
                                              const TSVParser::Header& dict, void* payload,
                                              const TSVParser::List<const CityDef>& previous);

  /// The member name of a city type ("CITY2"); "?" for a value that is no member.
  static std::string_view CityTypeName(CityType type);
  /// Parses a member name (exact case, white space around ignored) or a member's decimal value;
  /// `fallback` for anything else.
  static CityType ParseCityType(const TSVParser::Cell& cell, CityType fallback = CityType::CITY);
};

template <>
struct Morvane::Utils::EnumNames<CityDef::CityType> {
  static const std::array<std::pair<std::string_view, CityDef::CityType>, 4>& Members() {
    static const std::array<std::pair<std::string_view, CityDef::CityType>, 4> members{{
        {"CITY", CityDef::CityType::CITY},
        {"CITY2", CityDef::CityType::CITY2},
        {"CITY3", CityDef::CityType::CITY3},
        {"CITY4", CityDef::CityType::CITY4},
    }};
    return members;
  }
};
