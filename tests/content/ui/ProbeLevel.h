#pragma once
// The level scene's gameplay controller for interface tests, reduced to what the interface
// talks to: it keeps its model and audio and builds and steps no world. Each test binary that
// uses it compiles ProbeLevelImpl.h in one source of its own, one that draws no images.

#include <memory>

namespace engine {
class AudioClip;
class Scene;
}  // namespace engine

namespace Morvane::Gapdrive {
class Audio;
class UI;
}  // namespace Morvane::Gapdrive

namespace ui_testing {

/// Adds to `scene` a "Game" node with a game state model, the game's audio (a counting source
/// playing `tap` and `coin`) and the reduced controller. Returns the audio.
Morvane::Gapdrive::Audio* BuildProbeLevel(engine::Scene& scene, std::shared_ptr<engine::AudioClip> tap,
                                          std::shared_ptr<engine::AudioClip> coin);
/// Wires the level BuildProbeLevel built last to `hud` and to the running controller's flow, as
/// the content does for a real level.
void AttachProbeLevel(Morvane::Gapdrive::UI* hud);
/// Raises the loaded level's near-miss event, as a reward coin picked up does.
void RaiseNearMiss();
/// Raises both near-miss events, as a close pass of a traffic car does.
void RaiseTrafficNearMiss();

}  // namespace ui_testing
