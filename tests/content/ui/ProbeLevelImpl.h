/*
 * Builds a level scene's node with model, audio and a controller whose life-cycle methods do
 * nothing, then wires it to the interface in a second step. BuildProbeLevel must come first, since
 * AttachProbeLevel works on the probe it remembered. The raise functions go through Game::Instance
 * instead and do nothing when there is no game.
 */
#pragma once
// Definitions of ProbeLevel.h; include in exactly one source per test binary, one that draws
// no images.

#include "app/Controller.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "game/Audio.h"
#include "game/Game.h"
#include "game/GameModel.h"
#include "tests/content/ui/ProbeLevel.h"
#include "ui/hud/UI.h"

namespace ui_testing {

class ProbeGame : public Morvane::Gapdrive::Game {
 public:
  void Init() override {}
  void Destroy() override {}
  void OnStart() override {}
  void OnUpdate() override {}
  void OnLateUpdate() override {}
};

// Remembers the latest probe alone: building another level replaces it, so each level has to be
// attached before the next is built.
engine::Ref<ProbeGame> lastProbeGame;

Morvane::Gapdrive::Audio* BuildProbeLevel(engine::Scene& scene, std::shared_ptr<engine::AudioClip> tap,
                                          std::shared_ptr<engine::AudioClip> coin) {
  using namespace Morvane::Gapdrive;
  engine::Node* node = scene.CreateNode("Game");
  auto* model = node->AddComponent<GameModel>();
  auto* audio = node->AddComponent<Audio>();
  audio->source = node->AddComponent<engine::AudioSource>();
  audio->tap = std::move(tap);
  audio->coin = std::move(coin);
  auto* game = node->AddComponent<ProbeGame>();
  game->model = model;
  game->audio = audio;
  lastProbeGame = game;
  return audio;
}

void AttachProbeLevel(Morvane::Gapdrive::UI* hud) {
  ProbeGame* game = lastProbeGame.Get();
  if (!game) return;
  game->display.Set(hud);
  // Without a controller the display is set all the same and the flow is skipped.
  if (auto* controller = Morvane::Gapdrive::Controller::Instance()) controller->Flow().Attach(*game, hud);
}

void RaiseNearMiss() {
  if (Morvane::Gapdrive::Game* game = Morvane::Gapdrive::Game::Instance()) game->OnNearMiss.Invoke();
}

void RaiseTrafficNearMiss() {
  if (Morvane::Gapdrive::Game* game = Morvane::Gapdrive::Game::Instance()) {
    game->OnNearMiss.Invoke();
    game->OnTrafficNearMiss.Invoke();
  }
}

}  // namespace ui_testing
