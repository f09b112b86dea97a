// The run's outcomes: crash, continue with protection, finish with sparks and haptics, reward
// coin pick-ups, and pause handling.

#include <algorithm>
#include <cmath>

#include "data/LevelDef.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/platform/Haptics.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "game/Audio.h"
#include "game/Explosion.h"
#include "game/Game.h"
#include "game/GameModel.h"
#include "game/Player.h"
#include "game/RewardCoin.h"
#include "model/ControllerModel.h"
#include "services/AnalyticsManager.h"
#include "utils/Pooler.h"

namespace Morvane::Gapdrive {

using Morvane::Utils::Poolable;
using Morvane::Utils::Pooler;

namespace {
const char* TrueFalse(bool value) { return value ? "True" : "False"; }
}  // namespace

void Game::Death(bool canContinue, const glm::vec3& position) {
  engine::Log::Info(std::string("Death() ") + TrueFalse(canContinue));
  if (ControllerModel* m = PlayerModel()) m->Save();
  if (Morvane::Gapdrive::Player* p = player.Get(); p && p->collider) p->collider->SetEnabled(false);
  if (GameModel* m = model.Get()) m->SetState(GameState::DEATH);
  if (Morvane::Gapdrive::Audio* a = audio.Get()) {
    a->PlayAmbience(false);
    a->Crash();
  }
  engine::Haptics::HeavyImpact();
  // No bonus accrues on a wrecked car; the HUD is not told the speed again until the next run.
  display->EndSpeedBonus();
  Pooler::DestroyPoolable(explosion);
  if ((explosion = Pooler::Spawn<Explosion>(stageHolder.Get()))) explosion->Init(position);
  if (AnalyticsManager* report = Analytics()) report->OnLevelFailed(LevelCounter());
  engine::StopRoutine(crashShakeRoutine);
  crashShakeRoutine = engine::StartRoutine(this, ShakeCamera());
  engine::StopRoutine(gameOverRoutine);
  gameOverRoutine = engine::StartRoutine(this, RaiseCrashedAfter(CRASH_DIALOG_DELAY));
}

glm::vec3 Game::CrashShakeOffset(float time) {
  if (time < 0.0f || time >= CRASH_SHAKE_SECONDS) return glm::vec3(0.0f);
  // Two wobbles out of step, so the shake does not read as a straight line; it fades to rest.
  const float fade = 1.0f - time / CRASH_SHAKE_SECONDS;
  const float amplitude = CRASH_SHAKE_AMPLITUDE * fade * fade;
  return glm::vec3(amplitude * std::sin(time * 71.0f), amplitude * 0.6f * std::sin(time * 53.0f + 1.3f), 0.0f);
}

engine::Routine Game::ShakeCamera() {
  engine::Camera* camera = gameCamera.Get();
  engine::Node* node = camera ? camera->GetNode() : nullptr;
  if (!node) co_return;
  const glm::vec3 rest = node->localPosition;
  for (float time = 0.0f; time < CRASH_SHAKE_SECONDS; time += engine::Time::DeltaTime()) {
    node->localPosition = rest + CrashShakeOffset(time);
    co_await engine::NextFrame();
  }
  node->localPosition = rest;
}

engine::Routine Game::RaiseCrashedAfter(float seconds) {
  co_await engine::WaitForSeconds(seconds);
  GameModel* m = model.Get();
  // A continue or a new level in the meantime leaves nothing to decide.
  if (!m || m->State() != GameState::DEATH) co_return;
  Crashed.Invoke();
}

void Game::Continue() {
  victory = 1.0f;
  engine::Log::Info("Continue()");
  if (GameModel* m = model.Get()) m->SetState(GameState::RUNNING);
  engine::StopRoutine(immortalRoutine);
  immortalRoutine = engine::StartRoutine(this, Immortal(CONTINUE_PROTECTION));
  if (GameModel* m = model.Get()) m->Unpause();
  if (Morvane::Gapdrive::Audio* a = audio.Get()) a->PlayAmbience(true);
  Pooler::DestroyPoolable(explosion);
  if (AnalyticsManager* report = Analytics()) report->OnLevelContinue(LevelCounter());
}

engine::Routine Game::Immortal(float time) {
  if (GameModel* m = model.Get()) m->SetImmortal(true);
  co_await engine::WaitForSeconds(time);
  // Model and player are fetched again after the wait, because either may have gone while the
  // routine slept.
  if (GameModel* m = model.Get()) m->SetImmortal(false);
  if (Morvane::Gapdrive::Player* p = player.Get(); p && p->collider) p->collider->SetEnabled(true);
}

void Game::FinishLevel() {
  engine::Log::Info("FinishLevel()");
  distanceTraveledTotal = 0.0f;
  if (AnalyticsManager* report = Analytics()) report->OnLevelFinished(LevelCounter());
  engine::StartRoutine(this, FinishHaptic());
  if (Morvane::Gapdrive::Audio* a = audio.Get()) {
    a->PlayAmbience(false);
    a->Completed();
  }
  if (GameModel* m = model.Get()) m->SetState(GameState::FINISH);
  victoryLap = true;
  // The counter is raised already, so these are the next level's values.
  const LevelDef* level = Level();
  speedBonusReward = level ? static_cast<int>(std::ceil(speedBonusTime * level->speedReward)) : 0;
  // The level just finished is the one below the counter; a definition's id is not a level
  // number past the table's end.
  Finished.Invoke(LevelFinish{LevelCounter(), level ? level->finishReward : 0, speedBonusReward});
  engine::RunTask(TriggerSparks(sparksDelay), this);
}

// Sets off sparks along road pieces 4 to 8, one pair of particle systems after another, with
// `delay` milliseconds after each pair (250 waits 0.25 s). The previous set goes back to the pool
// first.
engine::Task<void> Game::TriggerSparks(int delay) {
  Pooler::DestroyPoolable(sparks);
  std::vector<engine::ParticleSystem*> found;
  std::vector<engine::Ref<engine::ParticleSystem>> effects;
  // The list is measured again on each pass because roads can change during the waits below. With
  // six pieces only indexes 4 and 5 get sparks.
  for (size_t index = 4; index <= 8 && index < roads.size(); ++index) {
    Poolable* road = roads[index];
    auto* spark = Pooler::Spawn<Poolable>("RoadSparks", road->GetNode());
    if (!spark) continue;
    sparks.push_back(spark);
    spark->GetNode()->SetPosition(road->GetNode()->Position());
    found.clear();
    spark->GetNode()->GetComponentsInChildren<engine::ParticleSystem>(found, false);
    // Copied into Refs because these are used again after a wait, when a system may be gone. The
    // raw pointers in `found` are not used past this line.
    effects.assign(found.begin(), found.end());
    // Each step plays systems i and i - 1 together: 0 and 1, then 2 and 3. With five systems the
    // last has no partner and is not played.
    for (size_t i = 1; i < effects.size(); i += 2) {
      engine::Haptics::LightImpact();
      if (engine::ParticleSystem* ps = effects[i].Get()) ps->Play();
      if (engine::ParticleSystem* ps = effects[i - 1].Get()) ps->Play();
      if (Morvane::Gapdrive::Audio* a = audio.Get()) a->Sparks();
      co_await engine::WaitForRealSeconds(static_cast<float>(delay) / 1000.0f);
    }
  }
}

engine::Routine Game::FinishHaptic() {
  // Three taps, at 0, 0.25 and 0.5 seconds.
  for (int i = 0; i < 3; ++i) {
    engine::Haptics::LightImpact();
    co_await engine::WaitForSeconds(0.25f);
  }
}

void Game::PickedUpRewardCoin(engine::Collider& collider) {
  GameModel* m = model.Get();
  if (!m || m->State() != GameState::RUNNING || victoryLap) return;
  RewardCoin* coin = collider.GetNode() ? collider.GetNode()->GetComponentInParent<RewardCoin>() : nullptr;
  auto it = std::find(rewardCoins.begin(), rewardCoins.end(), coin);
  // The car's body and its pick-up volume can both meet a coin in one frame: it pays once.
  if (!coin || it == rewardCoins.end()) return;
  if (ControllerModel* pm = PlayerModel(); pm && pm->ResCoins()) pm->ResCoins()->AddAmount(1);
  // Taken off the list before it returns to the pool, so a second contact with the same coin finds
  // no entry and pays nothing.
  rewardCoins.erase(it);
  coin->Destroy();
  // Player listens to this event too, so a picked-up coin makes the car flash.
  OnNearMiss.Invoke();
  if (Morvane::Gapdrive::Audio* a = audio.Get()) a->Coin();
}

// The event carries no value, so the new state is read from the model, which stores it before
// raising the event. After a crash nothing changes here, neither time scale nor ambience.
void Game::OnPauseChanged() {
  engine::Log::Info("OnPauseClick");
  GameModel* m = model.Get();
  if (!m || m->State() == GameState::DEATH) return;
  engine::Log::Info(GameStateName(m->State()));
  if (m->State() == GameState::RUNNING) {
    engine::Time::SetTimeScale(1.0f);
    if (Morvane::Gapdrive::Audio* a = audio.Get()) a->PlayAmbience(true);
  } else {
    if (Morvane::Gapdrive::Audio* a = audio.Get()) a->PlayAmbience(false);
    engine::Time::SetTimeScale(0.0f);
  }
}

void Game::OnApplicationPause(bool paused) {
  engine::Log::Info(std::string("OnApplicationPause ") + TrueFalse(paused));
  GameModel* m = model.Get();
  if (paused && m && m->State() == GameState::RUNNING) m->Pause();
  if (paused) SentAway.Invoke();
  // Sent away, the game may be killed without another word: the coins on the counter are kept
  // now. They are the player's resource already, so a later save at the crash or the finish
  // writes the same amount rather than paying them again.
  if (ControllerModel* pm = PlayerModel(); paused && pm) pm->Save();
}

}  // namespace Morvane::Gapdrive
