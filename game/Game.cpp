/*
 * Sets up, starts and tears down the run that OnUpdate steps, and gives the rest of the game
 * static access to it. OnCreate publishes the instance and Init builds the level behind the start
 * screen. StartPlaying then zeroes what the idle road has counted and lets the run go, and Destroy
 * empties the world again. The static getters return null while no instance is registered.
 */
#include "game/Game.h"

#include "data/LevelDef.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "game/Audio.h"
#include "game/Building.h"
#include "game/Car.h"
#include "game/Explosion.h"
#include "game/GameModel.h"
#include "game/Obstacle.h"
#include "game/Player.h"
#include "game/RewardCoin.h"
#include "model/ControllerModel.h"
#include "services/AnalyticsManager.h"
#include "utils/Pooler.h"

namespace Morvane::Gapdrive {

namespace {
engine::Ref<Game> current;
}

Game* Game::Instance() { return current.Get(); }
GameModel* Game::Model() { return current ? current->model.Get() : nullptr; }
Player* Game::Player() { return current ? current->player.Get() : nullptr; }
Audio* Game::Audio() { return current ? current->audio.Get() : nullptr; }
engine::Camera* Game::GameCamera() { return current ? current->gameCamera.Get() : nullptr; }

ControllerModel* Game::PlayerModel() const {
  if (ControllerModel* m = playerModel.Get()) return m;
  return ControllerModel::Current();
}

const LevelDef* Game::Level() const {
  ControllerModel* m = PlayerModel();
  return m ? m->CurrentLevel().get() : nullptr;
}

AnalyticsManager* Game::Analytics() const {
  if (AnalyticsManager* wired = analytics.Get()) return wired;
  return AnalyticsManager::Instance();
}

int Game::LevelCounter() const {
  ControllerModel* m = PlayerModel();
  return m && m->ResLevel() ? m->ResLevel()->amount : 0;
}

void Game::OnCreate() {
  current = this;
  // Sized once for a level in full flow, so the run never grows them.
  collisions.reserve(16);
  // 27 pieces plus 4 to spare, so 31.
  roads.reserve(ROAD_PIECES + 4);
  leftBuildings.reserve(ROAD_PIECES + 8);
  rightBuildings.reserve(ROAD_PIECES + 8);
  obstacles.reserve(16);
  trafficCars.reserve(96);
  rewardCoins.reserve(160);
  sparks.reserve(8);
}

// Leaves `current` alone if another Game has registered since, so a late teardown cannot
// unregister its successor.
void Game::OnDestroy() {
  if (current.Get() == this) current.Reset();
}

void Game::Init() {
  engine::Log::Info("Game Init()");
  if (!playerModel) playerModel = ControllerModel::Current();
  if (GameModel* m = model.Get()) {
    m->Init();
    m->OnPauseChanged().Add(this, &Game::OnPauseChanged);
  }
  display->Init();
  // Factor on the world's scroll: 1 is full speed, and only the victory lap decays it.
  victory = 1.0f;
  victoryLap = false;
  nearMisses = 0;
  LevelReady.Invoke();
  nextObstacle = 0;
  engine::Time::SetTimeScale(1.0f);
  distanceTraveledTotal = 0.0f;
  ControllerModel* m = PlayerModel();
  if (m) m->Save();
  if (AnalyticsManager* report = Analytics()) report->OnLevelStarted(LevelCounter());
  GenerateLevel();
}

// The start screen also adds distance and advances `roadPointer` through the idle sequence. Both
// restart before Unpause; otherwise idle distance would count towards the finish and the run would
// enter its own road sequence partway.
void Game::StartPlaying() {
  distanceTraveledTotal = 0.0f;
  roadPointer = 0;
  speedBonusTime = 0.0f;
  if (Morvane::Gapdrive::Player* p = player.Get()) p->BeginRun();
  if (GameModel* m = model.Get()) m->Unpause();
}

void Game::Destroy() {
  collisions.clear();
  if (GameModel* m = model.Get()) m->Destroy();
  display->Destroy();
  if (Morvane::Gapdrive::Player* p = player.Get()) p->Destroy();
  ClearWorld();
  // Listeners of these two must subscribe again for the next run; the other events are not cleared
  // here.
  OnNearMiss.Clear();
  OnTrafficNearMiss.Clear();
  using Morvane::Utils::Pooler;
  Pooler::DestroyPoolable(finish);
  Pooler::DestroyPoolable(explosion);
}

}  // namespace Morvane::Gapdrive
