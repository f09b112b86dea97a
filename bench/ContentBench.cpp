// The art and sounds the game makes in code while it starts and loads a level: on a phone's
// slower core every millisecond here is one the first frames wait for.
//
//   BM_DrawAllSprites   every interface sprite drawn and turned into texture pixels (what the
//                       dialogs and the HUD ask for at boot); aim <= 40 ms.
//   BM_DrawSprite/N     one sprite, by its place in UiSprites::Names() (the label names it).
//   BM_SkyTexture/C     the sky behind city C (1..4), drawn when a level of another city loads.
//   BM_SplashBackdrop   the splash's backdrop at a phone's 720 x 1440 pixels, drawn as the game
//                       starts.

#include <benchmark/benchmark.h>

#include <string>

#include "content/scenes/SkyBackdrop.h"
#include "content/ui/Splash.h"
#include "content/ui/SdfCanvas.h"
#include "content/ui/UiSprites.h"
#include "engine/core/Log.h"
#include "engine/render/Texture.h"

namespace {

std::vector<uint8_t> Draw(const std::string& name) {
  content::SdfCanvas canvas;
  glm::vec4 border(0.0f);
  content::UiSprites::Draw(name, canvas, border);
  return canvas.ToRGBA8();
}

void BM_DrawAllSprites(benchmark::State& state) {
  for (auto _ : state) {
    for (const std::string& name : content::UiSprites::Names()) benchmark::DoNotOptimize(Draw(name));
  }
}
BENCHMARK(BM_DrawAllSprites)->Unit(benchmark::kMillisecond);

void BM_DrawSprite(benchmark::State& state) {
  const std::string& name = content::UiSprites::Names()[static_cast<size_t>(state.range(0))];
  state.SetLabel(name);
  for (auto _ : state) benchmark::DoNotOptimize(Draw(name));
}
BENCHMARK(BM_DrawSprite)->DenseRange(0, static_cast<int>(content::UiSprites::Names().size()) - 1)->Unit(benchmark::kMillisecond);

void BM_SkyTexture(benchmark::State& state) {
  // The last sky is kept: a horizon that changes every time makes each one drawn anew.
  float horizon = 0.6f;
  for (auto _ : state) {
    horizon = horizon == 0.6f ? 0.61f : 0.6f;
    benchmark::DoNotOptimize(content::BuildSkyTexture(static_cast<int>(state.range(0)), horizon));
  }
}
BENCHMARK(BM_SkyTexture)->DenseRange(1, 4)->Unit(benchmark::kMillisecond);

void BM_SplashBackdrop(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(content::DrawSplashBackdrop(720, 1440));
}
BENCHMARK(BM_SplashBackdrop)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
