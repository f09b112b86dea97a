#include "game/Car.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/anim/Animation.h"
#include "engine/core/Node.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Shader.h"
#include "game/FadeMaterial.h"
#include "game/FrameRate.h"
#include "game/Player.h"
#include "utils/Lerp.h"

namespace Morvane::Gapdrive {

using Morvane::Utils::Lerp;

namespace {

const int MAIN_TEX = engine::Shader::PropertyToID("_MainTex");

// Probes look through trigger volumes (coins, the player's pick-up volume): a car does not
// brake for a coin.
bool Probe(const glm::vec3& origin, const glm::vec3& direction, float distance, engine::RaycastHit& hit) {
  return engine::Physics::Raycast(origin, direction, distance, hit, engine::ALL_LAYERS, engine::QueryTriggers::IGNORE);
}

// The player's car carries its collider on the model two levels below the Player.
Player* PlayerOf(const engine::Node* node) {
  const engine::Node* up = node->Parent() ? node->Parent()->Parent() : nullptr;
  return up ? up->GetComponent<Player>() : nullptr;
}

}  // namespace

Car* CarOf(const engine::Node* node) { return node ? node->GetComponentInParent<Car>() : nullptr; }

Car* Car::Init(int horizontalPositionIndex, float offset, float initialSpeed) {
  passed = false;
  touchingPlayer = false;
  restarting = false;
  aiState = AIState::DRIVING;
  defaultSpeed = speed = initialSpeed;
  lane = targetLane = std::clamp(horizontalPositionIndex, 0, 3);
  // A car that went back to its pool mid-flash would come back looking near-missed.
  nearMissLeft = 0.0f;
  SetLook(false);
  const float jitter = (engine::Random::Value() - 0.5f) * 0.25f;
  GetNode()->localPosition = {lanes[static_cast<size_t>(lane)] + jitter, 0.0f, offset};
  return this;
}

engine::Node* Car::ObjectInFront(const engine::BoxCollider& box, float distance) {
  const engine::Node* node = box.GetNode();
  const float h = box.size.y;
  const float d = box.size.z;
  const glm::vec3 at = node->Position();
  engine::RaycastHit hit;
  if (Probe(at + glm::vec3(-h / 4.0f, h / 4.0f, d / 2.0f), {0, 0, 1}, distance, hit)) return hit.node;
  if (Probe(at + glm::vec3(h / 4.0f, h / 4.0f, d / 2.0f), {0, 0, 1}, distance, hit)) return hit.node;
  return nullptr;
}

bool Car::LaneTaken(float laneX, const engine::BoxCollider& box, float distance) {
  const float h = box.size.y;
  const float z = box.GetNode()->Position().z + distance / 2.0f;
  engine::RaycastHit hit;
  return Probe({laneX - 0.35f, h / 4.0f, z}, {0, 0, -1}, distance, hit) ||
         Probe({laneX + 0.35f, h / 4.0f, z}, {0, 0, -1}, distance, hit);
}

namespace {

// True when `hit` is something that stands on the road: neither a car nor the player's car.
bool Standing(const engine::RaycastHit& hit) { return hit.node && !CarOf(hit.node) && !PlayerOf(hit.node); }

}  // namespace

float Car::StandingObstacleAhead(const engine::BoxCollider& box, float distance) {
  const engine::Node* node = box.GetNode();
  const float h = box.size.y;
  const glm::vec3 at = node->Position() + glm::vec3(0.0f, h / 4.0f, box.size.z / 2.0f);
  // Across the whole width of the car, edges included: a roadblock that takes only a corner
  // still stops it.
  const float edge = box.size.x / 2.0f;
  float nearest = std::numeric_limits<float>::infinity();
  for (float side : {-1.0f, 0.0f, 1.0f}) {
    engine::RaycastHit hit;
    if (!Probe(at + glm::vec3(side * edge, 0.0f, 0.0f), {0, 0, 1}, distance, hit) || !hit.node) continue;
    // Whatever the first thing on the ray is: a car in front of a roadblock is followed, and
    // stops for the roadblock itself.
    if (!Standing(hit)) continue;
    nearest = std::min(nearest, hit.distance);
  }
  return nearest;
}

bool Car::StandingObstacleBeside(const engine::BoxCollider& box, float direction, float reach) {
  const engine::Node* node = box.GetNode();
  const glm::vec3 centre = node->Position() + glm::vec3(0.0f, box.size.y / 4.0f, 0.0f);
  const float along = std::max(0.0f, box.size.z / 2.0f - EDGE_INSET);
  // From inside the car's own body, which the rays therefore do not report, out past its side.
  for (float z : {-along, 0.0f, along}) {
    engine::RaycastHit hit;
    if (Probe(centre + glm::vec3(0.0f, 0.0f, z), {direction, 0.0f, 0.0f}, box.size.x / 2.0f + reach, hit) && Standing(hit)) {
      return true;
    }
  }
  return false;
}

float Car::StoppingSpeed(float gap, float braking) { return gap > 0.0f && braking > 0.0f ? std::sqrt(2.0f * braking * gap) : 0.0f; }

float Car::StoppingLookAhead(float speed) { return speed * speed / (2.0f * STANDING_BRAKING) + STOP_SHORT + 1.0f; }

void Car::ManualUpdate() {
  engine::BoxCollider* box = collider.Get();
  if (!box) return;
  const float dt = engine::Time::DeltaTime();
  // Something that does not move stands in the lane: brake to stop short of it (the gentle
  // slowing below is made for cars, which move on) and look for a free lane meanwhile.
  const float standingGap = StandingObstacleAhead(*box, StoppingLookAhead(speed));
  const bool blocked = std::isfinite(standingGap);
  if (blocked) {
    speed = std::min(speed, StoppingSpeed(standingGap - STOP_SHORT, STANDING_BRAKING));
    restarting = true;
    if (aiState != AIState::CHANGING_LANE) aiState = AIState::CHECK_MIRRORS;
  }
  engine::Node* front = ObjectInFront(*box, SafetyDistance(speed));
  const float ownZ = box->GetNode()->Position().z;
  switch (aiState) {
    case AIState::DRIVING:
      if (front) aiState = AIState::DECELERATING;
      break;
    case AIState::DECELERATING: {
      if (!front) {
        aiState = AIState::ACCELERATING;
        break;
      }
      const float frontZ = front->Position().z;
      Car* ahead = CarOf(front);
      if (frontZ - (ownZ + box->size.z) < 0.5f) {
        if (ahead) {
          speed = 0.9f * ahead->speed;
        } else if (Player* player = PlayerOf(front)) {
          speed = 0.9f * player->speed;
        }
        aiState = AIState::ACCELERATING;
      }
      speed *= PerTuningFrames(1.0f - Lerp(FAR_SLOWING_PER_FRAME, NEAR_SLOWING_PER_FRAME, (frontZ - ownZ) / SafetyDistance(speed)), dt);
      if (ahead && ahead->speed < speed) targetSpeed = ahead->speed;
      break;
    }
    case AIState::ACCELERATING:
      if (speed < targetSpeed) {
        speed *= PerTuningFrames(ACCELERATION_PER_FRAME, dt);
      } else {
        aiState = AIState::CHECK_MIRRORS;
      }
      break;
    case AIState::CHECK_MIRRORS:
      if (front) aiState = AIState::DECELERATING;
      targetLane = std::clamp(lane + engine::Random::Range(-1, 2), 0, 3);
      if (!LaneTaken(lanes[static_cast<size_t>(targetLane)], *box, 32.0f)) aiState = AIState::CHANGING_LANE;
      break;
    case AIState::CHANGING_LANE: {
      engine::Node* node = GetNode();
      if (std::abs(node->Position().x - lanes[static_cast<size_t>(targetLane)]) > 0.05f) {
        if (LaneTaken(lanes[static_cast<size_t>(targetLane)], *box, 1.0f)) std::swap(targetLane, lane);
        const float move = static_cast<float>(targetLane - lane) * LANE_CHANGE_PER_FRAME * TuningFrames(dt);
        // Never sideways into a roadblock: turn back instead, and move on the next frame.
        if (move != 0.0f && StandingObstacleBeside(*box, move > 0.0f ? 1.0f : -1.0f, std::abs(move) + EDGE_INSET)) {
          std::swap(targetLane, lane);
          break;
        }
        node->localPosition.x += move;
      } else {
        lane = targetLane;
        aiState = AIState::OVERTAKING;
      }
      break;
    }
    case AIState::OVERTAKING:
      if (front) aiState = AIState::DECELERATING;
      if (defaultSpeed > speed) {
        // Past a roadblock it braked for, a car pulls away as from a standstill: the gentle
        // overtaking rate would leave it crawling for a minute.
        speed = restarting ? speed + RESTART_ACCELERATION * dt : speed * PerTuningFrames(OVERTAKING_PER_FRAME, dt);
      } else {
        speed = defaultSpeed;
        restarting = false;
        aiState = AIState::DRIVING;
      }
      break;
    case AIState::TAILGAITING:
    case AIState::FOLLOWING:
    case AIState::WAITING_TO_CHANGE:
      break;
  }
  // A car stopped by a roadblock may stand still; otherwise traffic never drops below 1.
  speed = std::clamp(speed, blocked ? 0.0f : 1.0f, std::max(1.0f, defaultSpeed));
}

void Car::SetLook(bool nearMiss) {
  if (engine::MeshRenderer* renderer = model.Get()) {
    if (engine::Material* material = renderer->GetMaterial()) material->SetTexture(MAIN_TEX, nearMiss ? nearMissed : regular);
  }
  if (FadeMaterial* fade = glow.Get()) fade->SetEnabled(nearMiss);
}

void Car::ChangeTexture(float wait) {
  SetLook(true);
  nearMissLeft = std::max(wait, 1e-6f);
}

void Car::Pass() {
  ChangeTexture(1.0f);
  passed = true;
}

void Car::Bump(float /*direction*/) {
  if (engine::Animation* a = animation.Get()) a->Play("BumpFront");
}

void Car::OnUpdate() {
  if (nearMissLeft <= 0.0f) return;
  nearMissLeft -= engine::Time::DeltaTime();
  if (nearMissLeft <= 0.0f) {
    nearMissLeft = 0.0f;
    SetLook(false);
  }
}

void Car::OnCollisionEnter(const engine::Collision& /*collision*/) {
  engine::BoxCollider* box = collider.Get();
  if (!box) return;
  if (Car* ahead = CarOf(ObjectInFront(*box, SafetyDistance(speed))); ahead && ahead != this) speed = 0.9f * ahead->speed;
}

void Car::OnDestroy() { nearMissLeft = 0.0f; }

}  // namespace Morvane::Gapdrive
