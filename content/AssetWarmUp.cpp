#include "content/AssetWarmUp.h"

#include <memory>
#include <string>
#include <vector>

#include "content/scenes/GameScene.h"
#include "content/sounds/Sounds.h"
#include "content/ui/LevelEndMedia.h"
#include "content/ui/UiSprites.h"
#include "engine/audio/AudioClip.h"
#include "engine/render/GraphicsContext.h"
#include "engine/render/Shader.h"

namespace content {

namespace {

// The world's shaders as a level draws them, with its bend and its fog on: their compiles run
// in the browser's GPU process while the splash is up instead of stalling the level's first
// frame.
void WarmWorldShaders() {
  const std::vector<std::string> levelKeywords = {"CURVE_ON", "FOG_ON"};
  for (const char* name : {"World", "Unlit", "Particle", "ParticleAlpha"}) {
    if (const std::shared_ptr<engine::Shader> shader = engine::Shader::Find(name)) shader->Warm(shader->VariantMask(levelKeywords));
  }
}

}  // namespace

AssetWarmUp::AssetWarmUp() {
  // A driver in this process compiles in the call, so started early or not, the time is spent
  // in one of the game's frames.
  if (engine::GraphicsContext::DriverInAnotherProcess()) {
    jobs_.emplace_back(WarmWorldShaders);
    // A phone's slow core would otherwise draw it in the frame that builds the level.
    jobs_.emplace_back(PrepareCurrentLevelSky);
  }
  // Every level plays every sound, and the level end's dialog is built at start-up.
  for (const std::string& name : Sounds::Names()) jobs_.emplace_back([name] { Sounds::Prepare(name); });
  // The music is the largest of them: a part a frame.
  for (int part = 0; part < LevelEndMedia::MusicSynthesis::PARTS; ++part) jobs_.emplace_back([] { LevelEndMedia::MakeMusicPart(); });
  jobs_.emplace_back([] { LevelEndMedia::Music()->MakeSamples(); });
}

bool AssetWarmUp::Step() {
  // The sprites the interface has asked for come first: the start screen shows them as soon
  // as the splash goes.
  if (UiSprites::PrepareNext()) return true;
  if (next_ >= jobs_.size()) {
    // The start-up's rush is over: a sprite asked for later (the HUD, as a level loads) is
    // drawn there and then, rather than in the first frames of the run that shows it.
    UiSprites::SetDeferred(false);
    return false;
  }
  jobs_[next_++]();
  return true;
}

void AssetWarmUp::OnRender() {
  for (int i = 0; i < ASSETS_PER_FRAME && Step(); ++i) {
  }
}

}  // namespace content
