// Spawning and returning pooled objects, as the run loop recycles road pieces, buildings and
// traffic every few frames. Reports the time per spawn/return pair and the heap allocations
// made by spawning and returning from a warm pool (counted by the game's allocator),
// which must be 0.

#include <benchmark/benchmark.h>

#include <vector>

#include "bench/AllocationCounter.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "utils/Poolable.h"
#include "utils/Pooler.h"
#include "utils/PoolerPart.h"

namespace {

using Morvane::Utils::Pooler;
using Morvane::Utils::PoolerPart;

class RoadPiece : public Morvane::Utils::Poolable {
 public:
  void OnUpdate() override {}
};

/// One road unit's worth of pieces per batch: the 27 pieces that exist at any time.
constexpr int BATCH = 27;

void BM_SpawnDespawnWarmPool(benchmark::State& state) {
  engine::Log::SetConsoleEnabled(false);
  engine::Engine engine;
  engine.GetTemplates().Register("Roads/Road_Straight", [](engine::Node& root) { root.AddComponent<RoadPiece>(); });
  engine.RegisterScene("Bench", [](engine::Scene& scene) {
    engine::Node* pools = scene.CreateNode("Pools");
    auto* part = pools->AddComponent<PoolerPart>();
    Morvane::Utils::PoolDefinition road;
    road.templateObject = "Roads/Road_Straight";
    road.initialInstanceCount = BATCH;
    road.maxInstanceCount = BATCH;
    part->PoolDefinitions.push_back(road);
    scene.CreateNode("RoadContainer");
  });
  engine::Scene* scene = engine.LoadSceneNow("Bench");
  engine::Node* container = scene->FindRoot("RoadContainer");
  std::vector<RoadPiece*> roads;
  roads.reserve(BATCH);

  auto spawnAll = [&] {
    for (int i = 0; i < BATCH; ++i) roads.push_back(Pooler::Spawn<RoadPiece>("Road_Straight", container));
  };
  auto cycle = [&] {
    spawnAll();
    Pooler::DestroyPoolable(roads);
  };
  // Warm up as a level does: the copies are out for a few frames (so the engine has started
  // them) and every list the engine and the pool keep reaches its working size.
  for (int i = 0; i < 8; ++i) {
    spawnAll();
    engine.Step(1.0f / 60.0f);
    Pooler::DestroyPoolable(roads);
    engine.Step(1.0f / 60.0f);
  }

  long long counted = 0;
  long long pairs = 0;
  for (auto _ : state) {
    const long long before = bench::Allocations();
    cycle();
    counted += bench::Allocations() - before;
    pairs += BATCH;
    // A frame passes between recycles, as in the game; it is not part of the measurement.
    state.PauseTiming();
    engine.Step(1.0f / 60.0f);
    state.ResumeTiming();
  }
  state.SetItemsProcessed(pairs);
  state.counters["allocs_per_pair"] = pairs ? static_cast<double>(counted) / static_cast<double>(pairs) : 0.0;
  if (!bench::Counted()) state.SkipWithError("this build does not count allocations");
  if (counted != 0) state.SkipWithError("spawn/despawn from a warm pool allocated");
}
BENCHMARK(BM_SpawnDespawnWarmPool);

}  // namespace

BENCHMARK_MAIN();
