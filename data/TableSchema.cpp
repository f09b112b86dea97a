/*
 * Describes the ten definition tables as fixed data: for each, the table name, which rows count
 * and what each column should hold. MakeAll builds the list, All builds it once and shares it, and
 * For searches that shared list by name. Nothing here reads a table or a cell.
 */
#include "data/TableSchema.h"

namespace {

// Short aliases keep the rows below readable. FLOAT_PAIR, INT_RANGE and FORMULA have none and are
// written out in full.
constexpr ColumnKind B = ColumnKind::BOOL;
constexpr ColumnKind I = ColumnKind::INT;
constexpr ColumnKind F = ColumnKind::FLOAT;
constexpr ColumnKind C = ColumnKind::CITY;
constexpr ColumnKind CL = ColumnKind::CITY_LIST;
constexpr ColumnKind T = ColumnKind::TEXT;

// The entries stand in the order of TableSet::TABLE_NAMES, with Roads before LevelsCONTROL, and
// not in PARSE_ORDER. A table whose filter tests ENABLED, ID or ADS_WATCHED must list that column
// too. For example, a row with ENABLED true and ID -1 counts under the filter of TrafficCars, but
// not under that of PlayerCars.
std::vector<TableSchema> MakeAll() {
  return {
      {"Cities", RowFilter::ENABLED, {{"ENABLED", B, true}, {"ID", C, true}, {"SCENE", T, true}}},
      {"Roads", RowFilter::ENABLED, {{"ENABLED", B, true}, {"CITY", C, true}, {"ID", I, true}, {"NAME", T, true}}},
      {"LevelsCONTROL",
       RowFilter::ENABLED_AND_ID,
       {{"ENABLED", B, true},
        {"ID", I, true},
        {"CITY", C, true},
        {"MaxSpeed", I, true},
        {"MinSpeed", I, true},
        {"LevelLength", I, true},
        {"TrafficSpacing", I, true},
        {"CoinReward", I, true},
        {"TrafficSpeed", F, true},
        {"HEIGHT", ColumnKind::FLOAT_PAIR, true},
        {"SPEED_OFFSET", ColumnKind::FLOAT_PAIR, true},
        {"MinimumWidthSpeed", F, true},
        {"SlowModelWidth", F, true},
        {"FastModelWidth", F, true},
        {"ShadowWidth", F, true},
        {"DistanceBetweenObstacles", ColumnKind::INT_RANGE, true},
        {"TrafficPercentage", F, true},
        {"SpeedDifferenceInPercent", F, true},
        {"SPEED_REWARD", F, true},
        {"SPEED_THRESHOLD", F, true},
        {"FINISH_REWARD", I, true},
        {"BENDS_AMP", F, true},
        {"BENDS_LOOP", F, true},
        {"BENDS_OFFSET", F, true},
        {"COINS_DISTANCE", F, true},
        {"COINS_LOOP", F, true},
        {"SAFE_SPEED", F, true},
        {"CONDITION", ColumnKind::FORMULA, false},
        {"RESOLVE", ColumnKind::FORMULA, false}}},
      {"Prices", RowFilter::ALL, {{"ID", I, true}, {"PRICE", I, true}}},
      {"AdRewards", RowFilter::ADS_WATCHED, {{"ADS_WATCHED", I, true}, {"ID", I, true}, {"REWARD", I, true}}},
      {"PlayerCars",
       RowFilter::ENABLED_AND_ID,
       {{"ENABLED", B, true}, {"ID", I, true}, {"NAME", T, true}, {"ICON", T, true}, {"MODEL", T, true}}},
      {"TrafficCars",
       RowFilter::ENABLED,
       {{"ENABLED", B, true}, {"CITY", CL, true}, {"ID", I, true}, {"TEMPLATE", T, true}, {"WEIGHT", I, true}}},
      {"Buildings",
       RowFilter::ALL,
       {{"ID", I, true}, {"NAME", T, true}, {"SIZE", I, true}, {"WEIGHT", I, true}, {"CITY", CL, true}}},
      {"Placeables",
       RowFilter::ENABLED,
       {{"ENABLED", B, true},
        {"ID", I, true},
        {"NAME", T, true},
        {"TEMPLATE", T, true},
        {"ROTATION_SPEED", F, true},
        {"VERTICAL_SPEED", F, true},
        {"VERTICAL_OFFSET", F, true},
        {"COLLIDER_RADIUS", F, true}}},
      {"Obstacles",
       RowFilter::ENABLED,
       {{"ENABLED", B, true}, {"ID", I, true}, {"NAME", T, true}, {"TEMPLATE", T, true}, {"WEIGHT", I, true}}},
  };
}

}  // namespace

const std::vector<TableSchema>& TableSchema::All() {
  // Built on the first call, and the language makes that first call thread-safe. The list is
  // const, so pointers to its entries stay valid until the program's static objects are destroyed.
  static const std::vector<TableSchema> all = MakeAll();
  return all;
}

// The comparison is exact and case-sensitive: "LevelsCONTROL" is found, "Levels" gives null. The
// result points into the shared list, so the caller must not delete it.
const TableSchema* TableSchema::For(std::string_view table) {
  for (const auto& schema : All()) {
    if (schema.table == table) return &schema;
  }
  return nullptr;
}
