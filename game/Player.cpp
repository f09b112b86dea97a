#include "game/Player.h"

#include <algorithm>

#include <glm/gtc/quaternion.hpp>

#include "data/CarData.h"
#include "data/LevelDef.h"
#include "engine/anim/Animation.h"
#include "engine/core/Engine.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/tween/Tweens.h"
#include "game/FadeMaterial.h"
#include "game/Game.h"
#include "game/GameModel.h"
#include "game/ResetPlayerFX.h"
#include "game/RewardCoin.h"
#include "game/RoadGeometry.h"
#include "model/ControllerModel.h"
#include "utils/Lerp.h"

namespace Morvane::Gapdrive {

using Morvane::Utils::Lerp;

namespace {

// A level starts with the car a little above the level's slowest speed.
constexpr float START_SPEED_SHARE = 1.1f;
// A vertical drag over this fraction of the screen's height spans the level's speed range, and
// a horizontal drag over the whole width moves the car this many times its steering gain.
constexpr float SPEED_DRAG_SPAN = 0.2f;
constexpr float STEERING_SPAN = 1.75f;
// A step at least this share of a lean sample's time keeps a sample.
constexpr float LEAN_SAMPLE_SHARE = 0.999f;
// Degrees of lean per world unit the car is off its recent average position.
constexpr float LEAN_DEGREES_PER_UNIT = 10.0f;
// Exhaust smoke's speed and size multipliers from the slowest to the fastest speed.
constexpr float SMOKE_SPEED_SLOW = 10.0f;
constexpr float SMOKE_SPEED_FAST = 30.0f;
constexpr float SMOKE_SIZE_SLOW = 1.0f;
constexpr float SMOKE_SIZE_FAST = 4.0f;
// Model widths below this mean the level does not stretch the car.
constexpr float LEAST_MODEL_WIDTH = 0.001f;

}  // namespace

glm::vec3 Player::Position() const { return GetNode()->Position(); }

const LevelDef* Player::Level() const {
  Game* game = Game::Instance();
  return game ? game->Level() : nullptr;
}

engine::Material* Player::ModelMaterial() const {
  engine::MeshRenderer* renderer = model.Get();
  return renderer ? renderer->GetMaterial() : nullptr;
}

void Player::SetModelColor(const engine::Color& color) {
  if (engine::Material* material = ModelMaterial()) material->SetMainColor(color);
}

void Player::Init() {
  engine::Log::Info("Player.Init");
  Game* game = Game::Instance();
  ControllerModel* playerModel = game ? game->PlayerModel() : nullptr;
  if (playerModel) {
    playerModel->PlayerCars().OnCarSelected.Add(this, &Player::OnCarSelected);
    subscribedCars = playerModel;
    OnCarSelected(playerModel->PlayerCars().CarSelected());
  }
  if (game) {
    game->OnNearMiss.Add(this, &Player::OnNearMiss);
    subscribedGame = game;
    if (GameModel* m = game->model.Get()) {
      m->OnImmortalChanged.Add(this, &Player::OnImmortalChanged);
      m->OnGameStateChanged.Add(this, &Player::OnGameStateChanged);
      subscribedModel = m;
    }
  }
  if (engine::Material* material = ModelMaterial()) originalColor = material->GetMainColor();
  if (engine::BoxCollider* c = collider.Get()) c->SetEnabled(true);
  GetNode()->SetPosition({0.0f, 0.0f, 0.0f});
  if (engine::Rigidbody* body = rigidbody.Get()) body->SetPosition({0.0f, 0.0f, 1.0f});
  previousTouch = glm::vec2(NO_TOUCH);
  const LevelDef* level = Level();
  speed = level ? static_cast<float>(level->minSpeed) * START_SPEED_SHARE : 0.0f;
  if (engine::Node* m = modelTransform.Get()) {
    m->SetActive(true);
    m->localScale = glm::vec3(1.0f);
  }
  if (engine::ParticleSystem* s = smoke.Get()) s->GetNode()->SetActive(true);
}

void Player::BeginRun() {
  const LevelDef* level = Level();
  if (!level) return;
  const float minSpeed = static_cast<float>(level->minSpeed);
  speed = std::clamp(speed, minSpeed, std::max(minSpeed, static_cast<float>(level->maxSpeed)));
}

void Player::Unsubscribe() {
  // Each source is left through its own reference: the player model outlives the scene, so a
  // handler left behind there would outlive this car.
  if (ControllerModel* cars = subscribedCars.Get()) cars->PlayerCars().OnCarSelected.Remove(this, &Player::OnCarSelected);
  if (Game* game = subscribedGame.Get()) game->OnNearMiss.Remove(this, &Player::OnNearMiss);
  if (GameModel* m = subscribedModel.Get()) {
    m->OnImmortalChanged.Remove(this, &Player::OnImmortalChanged);
    m->OnGameStateChanged.Remove(this, &Player::OnGameStateChanged);
  }
  // Emptied so that a second call does nothing, as when OnDestroy follows Destroy.
  subscribedGame.Reset();
  subscribedModel.Reset();
  subscribedCars.Reset();
}

void Player::Destroy() { Unsubscribe(); }

void Player::OnDestroy() { Unsubscribe(); }

void Player::ManualUpdate() {
  const LevelDef* level = Level();
  if (!level) return;
  Game* game = Game::Instance();
  engine::Node* node = GetNode();
  if (engine::Rigidbody* body = rigidbody.Get()) body->velocity = glm::vec3(0.0f);
  glm::vec3 pos = node->Position();
  const float startX = pos.x;
  const float minSpeed = static_cast<float>(level->minSpeed);
  const float maxSpeed = static_cast<float>(level->maxSpeed);
  const bool running = game && game->model && game->model->State() == GameState::RUNNING;

  if (engine::Input::TouchCount() == 0) {
    previousTouch = glm::vec2(NO_TOUCH);
  } else {
    const engine::Touch touch = engine::Input::GetTouch(0);
    const glm::vec2 s = touch.position;
    // A press is a new drag even when the last one was never seen to end (released and pressed
    // again between two steps, or another finger now first): it only sets the reference.
    const bool newDrag = previousTouch.x == NO_TOUCH || touch.phase == engine::TouchPhase::BEGAN || touch.fingerId != dragFinger;
    if (newDrag || !running) {
      previousTouch = s;
      dragFinger = touch.fingerId;
    } else {
      const float dx = s.x - previousTouch.x;
      previousTouch.x = s.x;
      float dy = s.y - previousTouch.y;
      if (speed == maxSpeed && std::abs(dy) < TOP_SPEED_DEAD_ZONE) {
        dy = 0.0f;
      } else {
        previousTouch.y = s.y;
      }
      // Steering follows the screen's shorter side. On a phone held upright that is its width,
      // which the road fills; in a wide window the road takes only the middle, and a drag the
      // window's whole width would have been needed to cross it.
      const float across = static_cast<float>(std::max(1, std::min(engine::Screen::Width(), engine::Screen::Height())));
      const float height = static_cast<float>(std::max(1, engine::Screen::Height()));
      // While a bump's slowdown plays and the car picks up again, a drag must not lift the speed
      // straight back to the minimum, or a held finger would cancel the bump.
      const float lowest = bumpSlowdownLeft > 0.0f || bumpRecovery ? std::min(speed, minSpeed) : minSpeed;
      speed = std::clamp(speed + acceleratorSensitivity * (dy / height) * ((maxSpeed - minSpeed) / SPEED_DRAG_SPAN), lowest,
                         std::max(lowest, maxSpeed));
      // The player's own sensitivity setting scales the scene's value.
      const ControllerModel* playerModel = game ? game->PlayerModel() : nullptr;
      const float scale = playerModel ? playerModel->SteeringScale() : 1.0f;
      pos.x += steeringSensitivity * scale * (dx / across) * STEERING_SPAN;
    }
  }
  // Once the slowdown has played the car picks up to the minimum again, finger held or lifted
  // (or a bump would leave it crawling until the next drag), over a moment rather than in one
  // frame. It starts the frame after the slowdown ends, since the tween writes its last value
  // after this update.
  if (bumpSlowdownLeft > 0.0f) {
    bumpSlowdownLeft -= engine::Time::DeltaTime();
    bumpRecovery = bumpSlowdownLeft <= 0.0f;
    bumpRecoveryRate = 0.0f;
  } else if (bumpRecovery) {
    if (running && speed < minSpeed) {
      if (bumpRecoveryRate <= 0.0f) bumpRecoveryRate = (minSpeed - speed) / BUMP_RECOVERY_SECONDS;
      speed = std::min(minSpeed, speed + bumpRecoveryRate * engine::Time::DeltaTime());
    }
    if (!running || speed >= minSpeed) bumpRecovery = false;
  }
  pos.x = std::clamp(pos.x, -Road::CAR_MAX_X, Road::CAR_MAX_X);
  // The move is swept: a drag never carries the car through or into a body beside it.
  if (game && pos.x != startX) pos.x = game->SweepAcross(startX, pos.x);
  const float range = maxSpeed - minSpeed;
  const float t = range != 0.0f ? std::clamp((speed - minSpeed) / range, 0.0f, 1.0f) : 0.0f;

  const bool lap = game && game->VictoryLap();
  const float victory = game ? game->Victory() : 1.0f;
  const float base = lap ? pos.z : Lerp(level->minSpeedOffset, level->maxSpeedOffset, t);
  float forward = speed * engine::Time::DeltaTime() * (1.0f - victory);
  // In the lap no contact is judged: the car follows what stands or drives ahead of it.
  if (lap) forward = std::min(forward, game->LapRoomAhead());
  pos.z = base + forward;
  node->SetPosition(pos);

  // Lean by how far the car is from where it has been lately.
  float sum = 0.0f;
  for (int i = 0; i < leanCount; ++i) sum += previousPositions[static_cast<size_t>((leanHead + i) % LEAN_POSITIONS)].x;
  const glm::vec3 bodyPos = rigidbody ? rigidbody->Position() : pos;
  // A step a hair short of a sample's time (a rounded --fixed-dt) still keeps one; a long stall
  // fills the ring once, not over and over.
  leanClock = std::min(leanClock + engine::Time::DeltaTime(), static_cast<float>(LEAN_POSITIONS) * LEAN_SAMPLE_SECONDS);
  for (; leanClock >= LEAN_SAMPLE_SECONDS * LEAN_SAMPLE_SHARE; leanClock -= LEAN_SAMPLE_SECONDS) {
    if (leanCount < LEAN_POSITIONS) {
      previousPositions[static_cast<size_t>((leanHead + leanCount) % LEAN_POSITIONS)] = bodyPos;
      ++leanCount;
    } else {
      previousPositions[static_cast<size_t>(leanHead)] = bodyPos;
      leanHead = (leanHead + 1) % LEAN_POSITIONS;
    }
  }
  const float lean = LEAN_DEGREES_PER_UNIT * (pos.x - sum / static_cast<float>(LEAN_POSITIONS));
  node->SetRotation(glm::angleAxis(glm::radians(lean), glm::vec3(0.0f, 1.0f, 0.0f)));

  if (engine::ParticleSystem* s = smoke.Get()) {
    s->startSpeedMultiplier = Lerp(SMOKE_SPEED_SLOW, SMOKE_SPEED_FAST, t);
    s->startSizeMultiplier = Lerp(SMOKE_SIZE_SLOW, SMOKE_SIZE_FAST, t);
  }

  if (level->slowModelWidth >= LEAST_MODEL_WIDTH && level->fastModelWidth >= LEAST_MODEL_WIDTH) {
    if (engine::Node* m = modelTransform.Get()) {
      const float fastFrom = Lerp(minSpeed, maxSpeed, level->minimumWidthSpeed) - minSpeed;
      const float u = fastFrom != 0.0f ? std::clamp((speed - minSpeed) / fastFrom, 0.0f, 1.0f) : 1.0f;
      m->localScale = {Lerp(level->slowModelWidth, level->fastModelWidth, u), Lerp(level->minHeight, level->maxHeight, u),
                       1.0f};
    }
  }
}

// The comparisons are strict: 45 gives BumpFront and 120 BumpRight, while exactly 0, 90 or -90,
// and anything below -90, end at BumpRear.
const char* Player::BumpClipFor(float angle) {
  if (angle > 0.0f && angle < 90.0f) return "BumpFront";
  if (angle > 90.0f) return "BumpRight";
  if (angle < 0.0f && angle > -90.0f) return "BumpLeft";
  return "BumpRear";
}

void Player::Collide(float angle) {
  if (const LevelDef* level = Level()) {
    engine::KillTweensOf(this);
    engine::TweenTo(this, &speed, level->safeSpeed * static_cast<float>(level->minSpeed), BUMP_SLOWDOWN_SECONDS);
    bumpSlowdownLeft = BUMP_SLOWDOWN_SECONDS;
  }
  if (engine::Animation* a = animations.Get()) a->Play(BumpClipFor(angle));
}

void Player::OnCarSelected(std::shared_ptr<CarData> data) {
  if (!data) return;
  if (engine::MeshRenderer* old = model.Get()) {
    engine::Destroy(old->GetNode());
    resetFX.Reset();
    collider.Reset();
    model.Reset();
  }
  engine::Node* container = modelContainer.Get();
  if (!container || data->model.empty()) return;
  engine::Node* car = engine::Engine::Instance().GetTemplates().Instantiate(data->model, container);
  if (!car) return;
  model = car->GetComponent<engine::MeshRenderer>();
  collider = car->GetComponent<engine::BoxCollider>();
  // The model's own colour written back now, so that a near miss's flash finds it in place
  // while driving.
  if (engine::Material* material = ModelMaterial()) material->SetMainColor(material->GetMainColor());
  if (model && !resetFX) resetFX = car->AddComponent<ResetPlayerFX>();
}

void Player::OnNearMiss() {
  // The halo belongs to the protection: lit at every near miss and coin it flickered through
  // coin trails for no reason a player could see. A near miss flashes the body and pops up.
  flashFrom = ModelMaterial() ? ModelMaterial()->GetMainColor() : originalColor;
  flashPhase = 1;
  flashTimer = 0.0f;
  flashStartFrame = engine::Time::FrameCount();
  StepFlash(engine::Time::DeltaTime());
}

void Player::StepFlash(float dt) {
  const float duration = flashDuration;
  if (flashPhase == 1) {
    if (flashTimer < duration) {
      SetModelColor(Lerp(flashFrom, engine::Colors::WHITE, flashTimer / duration));
      flashTimer += dt;
      return;
    }
    SetModelColor(engine::Colors::WHITE);
    flashTimer = 0.0f;
    flashPhase = 2;
  }
  if (flashPhase == 2) {
    if (flashTimer < duration) {
      SetModelColor(Lerp(engine::Colors::WHITE, originalColor, flashTimer / duration));
      flashTimer += dt;
      return;
    }
    SetModelColor(originalColor);
    flashPhase = 0;
  }
}

void Player::OnUpdate() {
  // The frame that started the flash has stepped it already.
  if (flashPhase != 0 && engine::Time::FrameCount() != flashStartFrame) StepFlash(engine::Time::DeltaTime());
}

void Player::OnImmortalChanged(bool immortal) {
  if (ResetPlayerFX* fx = resetFX.Get()) fx->SetEnabled(immortal);
  // The halo pulses for as long as the car cannot crash.
  if (FadeMaterial* g = glow.Get()) {
    g->loop = immortal;
    g->SetEnabled(immortal);
  }
}

void Player::OnGameStateChanged(GameState /*state*/) {
  // The loop does not step the car while paused or crashed, so it never saw the finger that
  // pressed pause go up: whatever touch comes next starts a new drag.
  previousTouch = glm::vec2(NO_TOUCH);
  Game* game = Game::Instance();
  const bool running = game && game->model && game->model->State() == GameState::RUNNING;
  if (engine::ParticleSystem* s = smoke.Get()) s->GetNode()->SetActive(running);
}

void Player::OnCollisionEnter(const engine::Collision& collision) {
  if (Game* game = Game::Instance()) game->AddCollision(collision);
}

void Player::OnTriggerEnter(engine::Collider& other) {
  // Triggers other than reward coins are dropped here; whether the coin still counts is decided in
  // PickedUpRewardCoin.
  if (!other.GetNode() || !other.GetNode()->GetComponentInParent<RewardCoin>()) return;
  if (Game* game = Game::Instance()) game->PickedUpRewardCoin(other);
}

}  // namespace Morvane::Gapdrive
