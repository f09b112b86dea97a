// libFuzzer target: any text handed to any registry's parser must either parse or raise a
// TableError; nothing else may escape, and nothing may crash. The lookups the game makes right
// after loading run on whatever parsed.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "data/TableSet.h"
#include "engine/core/Log.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool quiet = [] {
    engine::Log::SetConsoleEnabled(false);
    return true;
  }();
  (void)quiet;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  TableSet tables;
  for (std::string_view name : TableSet::TABLE_NAMES) {
    try {
      tables.ParseTable(name, text);
    } catch (const TableError&) {
      // A table that cannot be read is reported, not a crash.
    }
  }
  tables.InitAll();
  for (int level : {-1, 1, 2, 21, 1000}) tables.levels.Get(level);
  for (int city = 0; city < 4; ++city) {
    const auto type = static_cast<CityDef::CityType>(city);
    tables.cities.Get(type);
    tables.trafficCars.GetRandomFromCity(type);
    tables.buildings.GetRandomBySizeFromCity(2, type);
    tables.buildings.GetRandomBySizeFromCity(-1, type);
  }
  tables.roads.GetRandom();
  tables.obstacles.GetRandom();
  tables.buildings.GetRandom();
  tables.placeables.Get(0);
  tables.prices.GetCarPriceDef(1);
  tables.adRewards.GetAdRewardDef(0);
  tables.cars.SetOwnedCars({3, 1, 3});
  tables.cars.SetCarSelected(3);
  return 0;
}
