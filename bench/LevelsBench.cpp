// Level lookup through the mapping rules (called on every level change) and parsing of all ten
// shipped tables (boot and every reload). Targets: Levels::Get <= 25 ns for a designed level and
// <= 150 ns past the table (RANDOM_GROUP), with no allocation (counter allocsPerLookup); all
// tables < 2 ms.

#include <benchmark/benchmark.h>

#include <map>
#include <stdexcept>
#include <string>

#include "bench/AllocationCounter.h"
#include "data/TableSet.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"

namespace {

long long AllocationsSoFar() { return bench::Allocations(); }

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
  // One round first: the rules' LEVEL numbers are allocated by the first lookup only.
  for (int i = 0; i < count; ++i) benchmark::DoNotOptimize(tables.levels.Get(first + i));
  const long long allocationsBefore = AllocationsSoFar();
  for (auto _ : state) {
    benchmark::DoNotOptimize(tables.levels.Get(level));
    if (++level >= first + count) level = first;
  }
  const long long allocations = AllocationsSoFar() - allocationsBefore;
  state.counters["allocsPerLookup"] = static_cast<double>(allocations) / static_cast<double>(state.iterations());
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
