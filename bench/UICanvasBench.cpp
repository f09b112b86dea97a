// A HUD-sized interface canvas at 1080 x 1920: a progress bar, a speedometer, four buttons with
// captions, a coin counter whose text changes every frame, a nine-sliced panel with a grid of
// 27 shop slots, and a paging view. Without a GL context, so it times the toolkit alone.
//
//   BM_CanvasUpdate      one frame of the canvas update (fit, layout pass, positions, dirty
//                        meshes, draw order) plus batching into screen-space vertices;
//                        aim <= 0.5 ms.
//   BM_CanvasUpdateIdle  the same with nothing changing (only the layout pass and batching).

#include <benchmark/benchmark.h>

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/render/Texture.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasBatcher.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UISystem.h"

using namespace engine;

namespace {

struct Hud {
  std::unique_ptr<Engine> engine;
  Text* coins = nullptr;
  CanvasBatcher batcher;

  Hud() {
    Log::SetConsoleEnabled(false);
    engine = std::make_unique<Engine>();
    engine->GetDevice().width = 1080;
    engine->GetDevice().height = 1920;
    engine->RegisterScene("Bench", [](Scene& s) { s.CreateNode("Root"); });
    Node* root = engine->LoadSceneNow("Bench")->Root(0);
    Node* canvasNode = root->AddChild("Canvas");
    canvasNode->AddComponent<Canvas>();
    auto sheet = Texture::Solid(64, 64, Colors::WHITE);
    auto frame = Sprite::Create(sheet, glm::vec4(16.0f));
    auto add = [](Node* parent, glm::vec2 pos, glm::vec2 size) {
      Node* n = parent->AddChild("Item");
      RectTransform& r = RectTransform::Of(*n);
      r.SetAnchors(glm::vec2(0.0f), glm::vec2(0.0f));
      r.SetSizeDelta(size);
      r.SetAnchoredPosition(pos);
      return n;
    };
    auto* bar = add(canvasNode, {540, 1800}, {900, 40})->AddComponent<Image>();
    bar->SetType(Image::Type::FILLED);
    bar->SetFillMethod(Image::FillMethod::HORIZONTAL);
    auto* gauge = add(canvasNode, {900, 200}, {200, 200})->AddComponent<Image>();
    gauge->SetType(Image::Type::FILLED);
    for (int i = 0; i < 4; ++i) {
      Node* b = add(canvasNode, {150.0f + 250.0f * static_cast<float>(i), 1650}, {200, 120});
      b->AddComponent<Image>()->SetSprite(frame);
      b->AddComponent<Button>();
      Node* caption = add(b, {100, 60}, {180, 100});
      caption->AddComponent<Text>()->SetText("Button");
    }
    coins = add(canvasNode, {900, 1750}, {300, 80})->AddComponent<Text>();
    coins->SetFontSize(48);
    Node* panel = add(canvasNode, {540, 900}, {1000, 1100});
    auto* back = panel->AddComponent<Image>();
    back->SetSprite(frame);
    back->SetType(Image::Type::SLICED);
    auto* grid = panel->AddComponent<GridLayoutGroup>();
    grid->cellSize = {300, 110};
    for (int i = 0; i < 27; ++i) {
      Node* slot = add(panel, {0, 0}, {10, 10});
      slot->AddComponent<Image>()->SetSprite(frame);
      add(slot, {150, 55}, {100, 80})->AddComponent<Image>();
    }
    engine->Run(3);
  }

  void Frame(int n) {
    coins->SetText(std::to_string(n));
    engine->GetSystem<UISystem>().UpdateCanvases();
    batcher.Build(engine->GetSystem<UISystem>());
  }
};

void BM_CanvasUpdate(benchmark::State& state) {
  Hud hud;
  int n = 0;
  for (auto _ : state) {
    hud.Frame(++n);
    benchmark::DoNotOptimize(hud.batcher.Vertices().data());
  }
  state.counters["batches"] = static_cast<double>(hud.batcher.Batches().size());
  state.counters["vertices"] = static_cast<double>(hud.batcher.Vertices().size());
}
BENCHMARK(BM_CanvasUpdate)->Unit(benchmark::kMicrosecond);

void BM_CanvasUpdateIdle(benchmark::State& state) {
  Hud hud;
  for (auto _ : state) {
    hud.engine->GetSystem<UISystem>().UpdateCanvases();
    hud.batcher.Build(hud.engine->GetSystem<UISystem>());
    benchmark::DoNotOptimize(hud.batcher.Vertices().data());
  }
}
BENCHMARK(BM_CanvasUpdateIdle)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
