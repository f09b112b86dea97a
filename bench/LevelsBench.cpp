// Level lookup through the mapping rules (called on every level change) and parsing of all ten
// shipped tables (boot and every reload). Targets: Levels::Get <= 2 us per call, all tables
// < 2 ms.

#include <benchmark/benchmark.h>

#include <map>
#include <stdexcept>
#include <string>

#include "data/TableSet.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"

namespace {

const std::map<std::string, std::string>& ShippedTexts() {
  static const std::map<std::string, std::string> texts = [] {
    std::map<std::string, std::string> loaded;
    for (std::string_view name : TableSet::TABLE_NAMES) {
      auto text = engine::Resources::LoadText("Definitions/" + std::string(name));
      if (!text) throw std::runtime_error("shipped table missing: " + std::string(name));
      loaded.emplace(name, std::move(*text));
    }
    return loaded;
  }();
  return texts;
}

TableSet::TextSource Source() {
  return [](std::string_view name) -> std::optional<std::string> { return ShippedTexts().at(std::string(name)); };
}

void BM_LevelsGet(benchmark::State& state) {
  engine::Log::SetConsoleEnabled(false);
  TableSet tables;
  tables.ParseAll(Source());
  // Levels 1-30 stop at the first rule; later ones evaluate both rules and RANDOM_GROUP.
  const int first = static_cast<int>(state.range(0));
  const int count = static_cast<int>(state.range(1));
  int level = first;
  for (auto _ : state) {
    benchmark::DoNotOptimize(tables.levels.Get(level));
    if (++level >= first + count) level = first;
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_LevelsGet)->Args({1, 30})->Args({31, 1000})->Args({100000, 1000});

void BM_ParseAllShippedTables(benchmark::State& state) {
  engine::Log::SetConsoleEnabled(false);
  auto source = Source();
  for (auto _ : state) {
    TableSet tables;
    tables.ParseAll(source);
    benchmark::DoNotOptimize(tables.levels.NumberOfLevels());
  }
}
BENCHMARK(BM_ParseAllShippedTables)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
