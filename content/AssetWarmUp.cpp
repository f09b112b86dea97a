#include "content/AssetWarmUp.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "content/scenes/GameScene.h"
#include "content/sounds/Sounds.h"
#include "content/ui/Hud.h"
#include "content/ui/LevelEndMedia.h"
#include "content/ui/UiSprites.h"
#include "engine/audio/AudioClip.h"
#include "engine/render/GraphicsContext.h"
#include "engine/render/Shader.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"

namespace content {

namespace {

// The world's shaders and the sky's blit, in the variants a level draws (its bend and its fog
// on).
const char* const LEVEL_SHADERS[] = {"World", "Unlit", "Particle", "ParticleAlpha", "Blit"};

uint32_t LevelVariant(const engine::Shader& shader) { return shader.VariantMask({"CURVE_ON", "FOG_ON"}); }

// Their compiles run in the browser's GPU process while the splash is up instead of stalling
// the level's first frame.
void WarmLevelShaders() {
  for (const char* name : LEVEL_SHADERS) {
    if (const std::shared_ptr<engine::Shader> shader = engine::Shader::Find(name)) shader->Warm(LevelVariant(*shader));
  }
}

// Asking whether a program linked waits until the browser has compiled it, which it may leave
// until asked: one shader a frame keeps each wait short, where the level's first frame would
// wait for them all.
void FinishLevelShader(const char* name) {
  if (const std::shared_ptr<engine::Shader> shader = engine::Shader::Find(name)) shader->Program(LevelVariant(*shader));
}

void DrawSprite(std::string_view name) {
  if (const std::shared_ptr<engine::Sprite> sprite = UiSprites::Get(name)) sprite->GetTexture()->MakePixels();
}

}  // namespace

AssetWarmUp::AssetWarmUp() {
  // A driver in this process compiles in the call, so started early or not, the time is spent
  // in one of the game's frames.
  if (engine::GraphicsContext::DriverInAnotherProcess()) {
    framesToWait_ = FRAMES_BEFORE_WARMING_IN_ANOTHER_PROCESS;
    jobs_.emplace_back(WarmLevelShaders);
    // A phone's slow core would otherwise draw it in the frame that builds the level.
    jobs_.emplace_back(PrepareCurrentLevelSky);
  }
  // Every level plays every sound, and the level end's dialog is built at start-up.
  for (const std::string& name : Sounds::Names()) jobs_.emplace_back([name] { Sounds::Prepare(name); });
  // The music is the largest of them: a part a frame.
  for (int part = 0; part < LevelEndMedia::MusicSynthesis::PARTS; ++part) jobs_.emplace_back([] { LevelEndMedia::MakeMusicPart(); });
  jobs_.emplace_back([] { LevelEndMedia::Music()->MakeSamples(); });
  if (engine::GraphicsContext::DriverInAnotherProcess()) {
    // The HUD's sprites nothing at start-up asks for would be drawn in the frame that builds
    // the level (a sprite drawn already costs nothing here).
    for (std::string_view name : HudSpriteNames()) jobs_.emplace_back([name] { DrawSprite(name); });
    for (const char* name : LEVEL_SHADERS) jobs_.emplace_back([name] { FinishLevelShader(name); });
  }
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
  if (framesToWait_ > 0) {
    --framesToWait_;
    return;
  }
  for (int i = 0; i < ASSETS_PER_FRAME && Step(); ++i) {
  }
}

}  // namespace content
