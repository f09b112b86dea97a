// A world frame as the game draws it: 27 road pieces, 54 buildings, 40 traffic cars and 100
// coins made of the low-poly shapes the content uses, plus a HUD-like batch of 60 quads drawn
// as a screen overlay. Reports draw calls and triangles per frame as counters.
//
//   BM_BuildFrame/1080x1920   the engine's CPU time to gather, cull, sort and batch the world
//                             for the camera (no GL calls); aim <= 1 ms.
//   BM_SubmitFrame/1080x1920  main-thread time of the whole render phase: the above plus the
//                             GL calls and the HUD overlay, <= 150 draw calls. On llvmpipe the
//                             driver shades vertices on this thread, so most of it is the
//                             driver's, not ours.
//   BM_FullFrame/WxH          the whole frame until llvmpipe has drawn it: frames per second.
//
// Needs a GL ES 3 context (headless: SDL's offscreen driver); without one the benchmarks skip.

#include <benchmark/benchmark.h>

#include <GLES3/gl3.h>

#include <atomic>
#include <memory>
#include <string>
#include <vector>

#include "bench/AllocationCounter.h"
#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/platform/sdl/Window.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawList.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/OverlayDrawer.h"
#include "engine/render/Renderer.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture.h"

using namespace engine;


namespace {

// The ground is 8 long and centred at z = 4, so it spans 0 to 8 from its node and pieces placed 8
// apart meet edge to edge.
std::shared_ptr<Mesh> RoadMesh(const Color& lane) {
  MeshData d;
  d.AddPlane({0, 0, 4}, {10, 8}, Color(0.25f, 0.25f, 0.28f, 1));
  // Lane marks at x = -2.4, 0 and 2.4. Centred at 0.01 with a height of 0.02, they rest on the
  // ground with their tops above it, so the two surfaces do not fight for depth.
  for (int i = -1; i <= 1; ++i) d.AddBox({i * 2.4f, 0.01f, 4}, {0.15f, 0.02f, 3}, lane);
  d.AddBox({-5.5f, 0.1f, 4}, {1, 0.2f, 8}, Color(0.6f, 0.6f, 0.6f, 1));
  d.AddBox({5.5f, 0.1f, 4}, {1, 0.2f, 8}, Color(0.6f, 0.6f, 0.6f, 1));
  return Mesh::Create(d, "Road");
}

std::shared_ptr<Mesh> BuildingMesh(int floors, const Color& wall) {
  MeshData d;
  // Centred at half its height so that it stands on the ground: 2 floors are 6 high with the
  // centre at 3.
  d.AddBox({0, floors * 1.5f, 4}, {6, floors * 3.0f, 7}, wall);
  for (int f = 0; f < floors; ++f) {
    // Windows on the -x wall alone, three per floor. The wall is at x = -3, and a pane 0.05 thick
    // centred at -3.01 sticks out just enough to be seen.
    for (int w = 0; w < 3; ++w) d.AddBox({-3.01f, f * 3.0f + 1.5f, 1.5f + w * 2.5f}, {0.05f, 1.2f, 1.2f}, Color(0.5f, 0.7f, 0.9f, 1));
  }
  d.AddBox({0, floors * 3.0f + 0.2f, 4}, {6.4f, 0.4f, 7.4f}, Color(0.3f, 0.3f, 0.3f, 1));
  return Mesh::Create(d, "Building");
}

std::shared_ptr<Mesh> CarMesh(const Color& body) {
  MeshData d;
  d.AddBox({0, 0.45f, 0}, {1.6f, 0.5f, 3.6f}, body);
  d.AddPrism({0, 0.7f, -0.2f}, {{-1.0f, 0.0f}, {1.0f, 0.0f}, {0.6f, 0.45f}, {-0.7f, 0.45f}}, 1.4f, body * 0.8f);
  for (int sx = -1; sx <= 1; sx += 2) {
    // The steps of 2 give -1 and 1, so four wheels; their centres are one radius (0.3) up, which
    // puts them on the ground.
    for (int sz = -1; sz <= 1; sz += 2) d.AddCylinder({sx * 0.8f, 0.3f, sz * 1.1f}, 0.3f, 0.25f, 10, Axis::X, Colors::BLACK);
  }
  return Mesh::Create(d, "Car");
}

std::shared_ptr<Mesh> CoinMesh() {
  MeshData d;
  d.AddCylinder({0, 0, 0}, 0.35f, 0.08f, 16, Axis::Z, Color(1.0f, 0.8f, 0.1f, 1));
  return Mesh::Create(d, "Coin");
}

// The HUD: 60 quads over one atlas (progress bar, coin counter digits, speedometer ticks).
class HudOverlay : public OverlayDrawer {
 public:
  // As a member of World this is built before the constructor's body opens the window, so creating
  // the atlas must not need a GL context.
  HudOverlay() : atlas_(Texture::Solid(64, 64, Colors::WHITE, "HudAtlas")) {}
  void DrawOverlay(OverlayContext& context) override {
    list_.Clear();
    float w = static_cast<float>(context.Width()), h = static_cast<float>(context.Height());
    for (int i = 0; i < 60; ++i) {
      // Three rows of 20. The row comes from an integer division: i = 25 is column 5, row 1, which
      // at 1080 wide gives x = 270 and y = h - 80. The quad is 50 wide in its 54 wide column, with
      // 2 left free on each side.
      float x = (i % 20) * w / 20.0f, y = h - 40.0f - (i / 20) * 40.0f;
      list_.AddQuad(atlas_.get(), Rect(x + 2, y, w / 20.0f - 4, 32), {0, 0, 1, 1}, Color(1, 1, 1, 0.8f));
    }
    context.Draw(list_);
  }

 private:
  std::shared_ptr<Texture> atlas_;
  DrawList list_;
};

// The scene all three benchmarks draw. The constructor opens the window first, then builds the
// engine and the nodes; check `ok` before using anything else, as the camera and the engine stay
// null when the window fails to open.
struct World {
  std::unique_ptr<Engine> engine;
  Window window;
  HudOverlay hud;
  std::vector<Node*> moving;
  Camera* camera = nullptr;
  bool ok = false;

  World(int width, int height) {
    WindowConfig config;
    config.headless = true;
    config.width = width;
    config.height = height;
    std::string error;
    if (!window.Open(config, error)) return;
    engine = std::make_unique<Engine>();
    // The size the window really got, which can differ from the size asked for.
    engine->GetDevice().width = window.DrawableWidth();
    engine->GetDevice().height = window.DrawableHeight();
    engine->RegisterScene("Bench", [](Scene& s) { s.CreateNode("World"); });
    Node* root = engine->LoadSceneNow("Bench")->Root(0);

    auto material = Material::Create("World", "City");
    // The keywords and values below are global shader state, not the material's, and ~World does
    // not set them back.
    Shader::EnableKeyword("CURVE_ON");
    Shader::EnableKeyword("FOG_ON");
    Shader::SetGlobalVector("_Curve", glm::vec4(3, 0, 0, 0));
    Shader::SetGlobalColor("_FogColor", Color(0.7f, 0.8f, 0.9f, 1));
    Shader::SetGlobalFloat("_FogStart", 60.0f);
    Shader::SetGlobalFloat("_FogEnd", 200.0f);

    Node* camNode = root->AddChild("Camera");
    camNode->localPosition = {0, 7, -9};
    camNode->SetLocalEulerAngles({18, 0, 0});
    camera = camNode->AddComponent<Camera>();
    camera->farClipPlane = 240.0f;
    root->AddChild("Sun")->AddComponent<Light>()->GetNode()->SetLocalEulerAngles({50, -30, 0});

    // Nodes share a few meshes, 9 road pieces to each of these three. The first and the last look
    // the same but are separate Mesh objects.
    std::shared_ptr<Mesh> roads[3] = {RoadMesh(Colors::WHITE), RoadMesh(Colors::YELLOW), RoadMesh(Colors::WHITE)};
    for (int i = 0; i < 27; ++i) {
      Node* n = root->AddChild("Road");
      // From z = -16 to 192 in steps of 8; 27 pieces of 8 make a ring of 216, the distance Scroll
      // moves a node back by.
      n->localPosition = {0, 0, (i - 2) * 8.0f};
      n->AddComponent<MeshRenderer>(roads[i % 3], material);
      moving.push_back(n);
    }
    std::vector<std::shared_ptr<Mesh>> buildings;
    // Heights run from 2 to 6 floors and then repeat: b = 5 has 2 floors again.
    for (int b = 0; b < 8; ++b) buildings.push_back(BuildingMesh(2 + b % 5, Color(0.5f + 0.05f * b, 0.45f, 0.4f, 1)));
    for (int i = 0; i < 54; ++i) {
      Node* n = root->AddChild("Building");
      // Even i stands left, odd i right, and i / 2 gives both of a pair the same z: 52 and 53 are
      // both at 192, level with the last road piece.
      n->localPosition = {(i % 2 ? 9.0f : -9.0f), 0, (i / 2 - 2) * 8.0f};
      n->AddComponent<MeshRenderer>(buildings[static_cast<size_t>(i) % buildings.size()], material);
      moving.push_back(n);
    }
    std::vector<std::shared_ptr<Mesh>> cars;
    for (int c = 0; c < 6; ++c) cars.push_back(CarMesh(Color(0.2f + 0.13f * c, 0.3f, 0.8f - 0.1f * c, 1)));
    for (int i = 0; i < 40; ++i) {
      Node* n = root->AddChild("Car");
      // Four lanes at x = -3.6, -1.2, 1.2 and 3.6, with the cars 5 apart from z = 16 to 211,
      // inside the ring that Scroll turns.
      n->localPosition = {-3.6f + (i % 4) * 2.4f, 0, 16.0f + i * 5.0f};
      n->AddComponent<MeshRenderer>(cars[static_cast<size_t>(i) % cars.size()], material);
      moving.push_back(n);
    }
    auto coin = CoinMesh();
    for (int i = 0; i < 100; ++i) {
      Node* n = root->AddChild("Coin");
      n->localPosition = {-1.2f + (i % 3) * 1.2f, 0.5f, 4.0f + i * 2.0f};
      n->AddComponent<MeshRenderer>(coin, material);
      moving.push_back(n);
    }
    // The renderer gets the address of a member, so the overlay has to be removed before this
    // World goes.
    Renderer::Get().AddOverlay(&hud);
    ok = true;
  }

  ~World() {
    // A non-null engine also tells that the overlay was added, as the constructor has no early
    // return after creating it.
    if (engine) Renderer::Get().RemoveOverlay(&hud);
    // Members are destroyed in reverse order of declaration, which would take the window down
    // before the engine; the reset lets the engine go while the window is still open.
    engine.reset();
  }

  // The world scrolls towards the player as in a run.
  void Scroll() {
    for (Node* n : moving) {
      n->localPosition.z -= 0.2f;
      // Adds the ring's length instead of setting a fixed z, so the overshoot is kept and the
      // spacing holds: -16.2 becomes 199.8, 8 past the last road piece at 191.8.
      if (n->localPosition.z < -16.0f) n->localPosition.z += 216.0f;
    }
  }
};

void Report(benchmark::State& state) {
  const RenderStats& stats = Renderer::Get().CurrentStats();
  state.counters["drawCalls"] = stats.drawCalls;
  state.counters["triangles"] = stats.triangles;
  state.counters["renderers"] = stats.renderers;
}

void BM_BuildFrame(benchmark::State& state) {
  World world(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
  if (!world.ok) {
    state.SkipWithError("no GL context");
    return;
  }
  Renderer& renderer = Renderer::Get();
  size_t groups = 0;
  // One collection before the count starts, so that lists growing to their working size are not
  // charged to the measured frames.
  renderer.CollectDraws(*world.camera);
  long long before = bench::Allocations();
  for (auto _ : state) {
    world.Scroll();
    groups = renderer.CollectDraws(*world.camera);
    benchmark::DoNotOptimize(groups);
  }
  // The max keeps the divisor from being zero.
  state.counters["allocsPerFrame"] =
      static_cast<double>(bench::Allocations() - before) / static_cast<double>(std::max<int64_t>(1, state.iterations()));
  state.counters["meshDrawCalls"] = static_cast<double>(renderer.DrawGroupCount());
}
BENCHMARK(BM_BuildFrame)->Args({1080, 1920})->Unit(benchmark::kMicrosecond);

void BM_SubmitFrame(benchmark::State& state) {
  World world(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
  if (!world.ok) {
    state.SkipWithError("no GL context");
    return;
  }
  Renderer& renderer = Renderer::Get();
  for (int i = 0; i < 3; ++i) renderer.OnRender();  // uploads and shader variants
  // Waits for the warm-up frames to be drawn, so that their work does not run on into the first
  // timed one.
  glFinish();
  long long before = bench::Allocations();
  for (auto _ : state) {
    world.Scroll();
    renderer.OnRender();
    // The wait is left out of the time but still made every frame, so that undrawn frames do not
    // pile up and stall later GL calls.
    state.PauseTiming();
    glFinish();  // the GPU's share is not this benchmark's
    state.ResumeTiming();
  }
  Report(state);
  // Includes the driver's own allocations.
  state.counters["allocsPerFrame"] =
      static_cast<double>(bench::Allocations() - before) / static_cast<double>(std::max<int64_t>(1, state.iterations()));
}
BENCHMARK(BM_SubmitFrame)->Args({1080, 1920})->Unit(benchmark::kMicrosecond);

void BM_FullFrame(benchmark::State& state) {
  World world(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
  if (!world.ok) {
    state.SkipWithError("no GL context");
    return;
  }
  Renderer& renderer = Renderer::Get();
  for (int i = 0; i < 3; ++i) renderer.OnRender();
  glFinish();
  for (auto _ : state) {
    world.Scroll();
    Window::ClearScreen(0.5f, 0.7f, 0.9f);
    renderer.OnRender();
    world.window.Swap();
    // Inside the timing here, unlike in BM_SubmitFrame: the frame counts as done when its drawing
    // is.
    glFinish();
  }
  Report(state);
  // kIsRate divides the frame count by the elapsed seconds.
  state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
// UseRealTime makes both the time and the fps rate go by the wall clock; this thread's CPU time
// would miss what llvmpipe draws on its worker threads.
BENCHMARK(BM_FullFrame)->Args({540, 960})->Args({1080, 1920})->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
