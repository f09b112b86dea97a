#include "content/AssetWarmUp.h"

#include <string>

#include "content/sounds/Sounds.h"
#include "content/ui/LevelEndMedia.h"
#include "content/ui/UiSprites.h"
#include "engine/audio/AudioClip.h"

namespace content {

AssetWarmUp::AssetWarmUp() {
  // Every level plays every sound, and the level end's dialog is built at start-up.
  for (const std::string& name : Sounds::Names()) jobs_.emplace_back([name] { Sounds::Prepare(name); });
  jobs_.emplace_back([] { LevelEndMedia::Music()->MakeSamples(); });
}

bool AssetWarmUp::Step() {
  // The sprites the interface has asked for come first: the start screen shows them as soon
  // as the splash goes.
  if (UiSprites::PrepareNext()) return true;
  if (next_ >= jobs_.size()) return false;
  jobs_[next_++]();
  return true;
}

void AssetWarmUp::OnRender() {
  for (int i = 0; i < ASSETS_PER_FRAME && Step(); ++i) {
  }
}

}  // namespace content
