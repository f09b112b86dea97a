// One frame of engine overhead: Engine::Step with many active components, running routines and
// running tweens, each alone and all together; and the physics step of a busy road (40 cars,
// 100 coins, 30 obstacles) with the traffic probes' ray casts. "Time" is the time of one frame.
// Budget: BM_FrameAll (1,000 of each) within 0.3 ms on a desktop release build.
//
//   bench_EngineFrameBench --benchmark_filter=BM_Frame

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/task/Routine.h"
#include "engine/tween/Tweens.h"
#include "game/RoadGeometry.h"

using namespace engine;

namespace {

constexpr float DT = 1.0f / 60.0f;

struct Ticker : Component {
  int ticks = 0;
  void OnUpdate() override { ++ticks; }
};

Routine EveryFrame(int* counter) {
  for (;;) {
    co_await NextFrame();
    ++*counter;
  }
}

struct World {
  std::unique_ptr<Engine> engine;
  Node* root = nullptr;
  std::vector<float> values;
  int routineTicks = 0;

  World(int components, int routines, int tweens) {
    Log::SetConsoleEnabled(false);
    engine = std::make_unique<Engine>();
    engine->RegisterScene("Bench", [](Scene& s) { s.CreateNode("Root"); });
    root = engine->LoadSceneNow("Bench")->Root(0);
    for (int i = 0; i < components; ++i) root->AddChild("C")->AddComponent<Ticker>();
    Component* owner = root->AddComponent<Component>();
    for (int i = 0; i < routines; ++i) StartRoutine(owner, EveryFrame(&routineTicks));
    values.assign(static_cast<size_t>(tweens), 0.0f);
    for (int i = 0; i < tweens; ++i) {
      if (i % 2 == 0) {
        TweenTo(nullptr, &values[static_cast<size_t>(i)], 1.0f, 2.0f).SetLoops(-1, LoopType::YOYO);
      } else {
        TweenLocalScale(root->AddChild("T"), 2.0f, 2.0f).SetLoops(-1, LoopType::YOYO).SetEase(Ease::OUT_BACK);
      }
    }
    engine->Step(DT);  // let everything start
  }
};

void RunFrames(benchmark::State& state, int components, int routines, int tweens) {
  World world(components, routines, tweens);
  for (auto _ : state) world.engine->Step(DT);
}

void BM_FrameEmpty(benchmark::State& state) { RunFrames(state, 0, 0, 0); }
void BM_Frame1000Components(benchmark::State& state) { RunFrames(state, 1000, 0, 0); }
void BM_Frame1000Routines(benchmark::State& state) { RunFrames(state, 0, 1000, 0); }
void BM_Frame1000Tweens(benchmark::State& state) { RunFrames(state, 0, 0, 1000); }
void BM_FrameAll(benchmark::State& state) { RunFrames(state, 1000, 1000, 1000); }

BENCHMARK(BM_FrameEmpty);
BENCHMARK(BM_Frame1000Components);
BENCHMARK(BM_Frame1000Routines);
BENCHMARK(BM_Frame1000Tweens);
BENCHMARK(BM_FrameAll);

// A road: cars with bodies in four lanes, coins as triggers, obstacles as static boxes, all
// scrolling towards the player each frame as the run loop does; each car casts its two probes.
void BM_PhysicsRoad(benchmark::State& state) {
  Log::SetConsoleEnabled(false);
  Engine engine;
  engine.RegisterScene("Road", [](Scene& s) { s.CreateNode("Stage"); });
  Node* stage = engine.LoadSceneNow("Road")->Root(0);
  Random::InitState(7);
  const auto& lanes = Morvane::Gapdrive::Road::LANE_X;
  std::vector<Node*> moving;
  auto add = [&](const char* name, glm::vec3 position, glm::vec3 size, bool body, bool trigger) {
    Node* n = stage->AddChild(name);
    n->localPosition = position;
    if (body) n->AddComponent<Rigidbody>()->isKinematic = true;
    Node* model = n->AddChild("Model");
    auto* box = model->AddComponent<BoxCollider>();
    box->size = size;
    box->isTrigger = trigger;
    moving.push_back(n);
  };
  for (int i = 0; i < 40; ++i) add("Car", {lanes[static_cast<size_t>(i % Morvane::Gapdrive::Road::LANE_COUNT)], 0, 10.0f + i * 5.0f}, {1.2f, 1, 2.4f}, true, false);
  for (int i = 0; i < 100; ++i) add("Coin", {Random::Range(-2.9f, 2.9f), 0.5f, i * 2.2f}, {0.5f, 0.5f, 0.5f}, false, true);
  for (int i = 0; i < 30; ++i) add("Obstacle", {0, 0, 20.0f + i * 7.0f}, {7, 1, 0.5f}, false, false);
  add("Player", {0, 0, 1}, {1.2f, 1, 2.4f}, true, false);
  engine.Step(DT);
  int hits = 0;
  for (auto _ : state) {
    for (Node* n : moving) {
      n->localPosition.z -= 0.3f;
      if (n->localPosition.z < -20.0f) n->localPosition.z += 220.0f;
    }
    engine.Step(DT);
    RaycastHit hit;
    for (int i = 0; i < 40; ++i) {
      glm::vec3 p = moving[static_cast<size_t>(i)]->Position();
      hits += Physics::Raycast(p + glm::vec3(-0.25f, 0.25f, 1.2f), {0, 0, 1}, 3.0f, hit) ? 1 : 0;
      hits += Physics::Raycast(p + glm::vec3(0.25f, 0.25f, 1.2f), {0, 0, 1}, 3.0f, hit) ? 1 : 0;
    }
  }
  benchmark::DoNotOptimize(hits);
}
BENCHMARK(BM_PhysicsRoad);

}  // namespace

BENCHMARK_MAIN();
