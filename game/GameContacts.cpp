// The contacts of the player's car with the other bodies on the road: the contacts the physics
// reports, judged as crash or bump; the frame's steering swept across the road so that it stops
// at the first body in its way; slow touches parted so that no two bodies stay in each other;
// and, in the victory lap, where nothing is judged, the player's car kept clear of the traffic.
// Nothing here allocates.

#include <algorithm>
#include <limits>
#include <vector>

#include "data/LevelDef.h"
#include "engine/core/Node.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "game/Car.h"
#include "game/ContactResponse.h"
#include "game/Game.h"
#include "game/GameModel.h"
#include "game/Obstacle.h"
#include "game/Player.h"
#include "game/rules/CarContact.h"

namespace Morvane::Gapdrive {

namespace {

// Calls `visit` with the footprint of every solid of `obstacles` (their pick-up volumes aside).
template <typename Visit>
void EachObstacleSolid(const std::vector<Obstacle*>& obstacles, Visit&& visit) {
  for (const Obstacle* obstacle : obstacles) {
    for (const engine::BoxCollider* solid : obstacle->Colliders()) {
      if (!solid->isTrigger) visit(Footprint::Of(solid->WorldShape()));
    }
  }
}

// Calls `visit` with the footprint of every body the player's car can meet on the road and the
// traffic car it belongs to (none for an obstacle's solid).
template <typename Cars, typename Visit>
void EachBodyOnRoad(const Cars& cars, const std::vector<Obstacle*>& obstacles, Visit&& visit) {
  for (Car* car : cars) {
    if (const engine::BoxCollider* body = car->collider.Get()) visit(Footprint::Of(body->WorldShape()), car);
  }
  EachObstacleSolid(obstacles, [&](const Footprint& solid) { visit(solid, nullptr); });
}

}  // namespace

void Game::AddCollision(const engine::Collision& contact) {
  Contact c;
  c.collider = contact.collider;
  c.point = contact.ContactCount() > 0 ? contact.GetContact(0).point : (contact.node ? contact.node->Position() : glm::vec3(0.0f));
  collisions.push_back(c);
}

bool Game::JudgeContacts(const LevelDef& level) {
  Morvane::Gapdrive::Player* p = player.Get();
  if (!p) return false;
  const float safe = SafeContactSpeed(static_cast<float>(level.minSpeed), static_cast<float>(level.maxSpeed), level.safeSpeed);
  for (const Contact& contact : collisions) {
    const engine::Collider* collider = contact.collider.Get();
    bool withObstacle = false;
    for (const Obstacle* obstacle : obstacles) withObstacle = withObstacle || (collider && obstacle->Owns(collider));
    if (JudgeContact(p->speed, safe, withObstacle) == ContactOutcome::CRASH) {
      Death(true, p->Position());
      return true;
    }
    Car* car = collider ? CarOf(collider->GetNode()) : nullptr;
    // A touch already bumped (the steering met the car, or the two were parted) bumps once.
    if (!car || !car->touchingPlayer) {
      const glm::vec3 body = p->rigidbody ? p->rigidbody->Position() : p->Position();
      p->Collide(BumpAngle(body, contact.point));
    }
    const engine::BoxCollider* mine = p->collider.Get();
    if (car && car->collider && mine) {
      if (!PushApart(*car, SeparationOf(Footprint::Of(mine->WorldShape()), Footprint::Of(car->collider->WorldShape()), SEPARATION_GAP))) {
        Death(true, p->Position());
        return true;
      }
      car->touchingPlayer = true;
    }
  }
  return false;
}

float Game::SweepAcross(float fromX, float toX) {
  swept = SweptContact{};
  Morvane::Gapdrive::Player* p = player.Get();
  const engine::BoxCollider* mine = p ? p->collider.Get() : nullptr;
  const GameModel* m = model.Get();
  if (!mine || !mine->IsActiveAndEnabled() || !m || m->State() != GameState::RUNNING || m->Immortal()) return toX;
  // The body as it stood before the move, upright: the lean only turns it, and a car that
  // glides past another with its turned corners over the line is no contact here (the physics
  // judges the turned body).
  const Footprint own = Footprint::Upright(mine->WorldShape()).Moved({fromX - p->Position().x, 0.0f});
  float move = toX - fromX;
  const auto meet = [&](const Footprint& other, Car* car) {
    const float allowed = SweptMove(own, other, move, SEPARATION_GAP);
    if (allowed == move) return;
    move = allowed;
    const float side = move > 0.0f ? other.minX : other.maxX;
    swept = {true, car, {side, 0.0f, (std::max(own.minZ, other.minZ) + std::min(own.maxZ, other.maxZ)) * 0.5f}};
  };
  EachBodyOnRoad(trafficCars, obstacles, meet);
  return fromX + move;
}

float Game::LapRoomAhead() const {
  const Morvane::Gapdrive::Player* p = player.Get();
  const engine::BoxCollider* mine = p ? p->collider.Get() : nullptr;
  float room = std::numeric_limits<float>::infinity();
  if (!mine) return room;
  const Footprint own = Footprint::Of(mine->WorldShape());
  EachBodyOnRoad(trafficCars, obstacles, [&](const Footprint& other, const Car*) {
    const bool inLine = std::min(own.maxX, other.maxX) - std::max(own.minX, other.minX) > 0.0f;
    if (inLine && other.maxZ > own.maxZ) room = std::min(room, std::max(0.0f, other.minZ - own.maxZ - SEPARATION_GAP));
  });
  return room;
}

void Game::KeepClearInLap() {
  Morvane::Gapdrive::Player* p = player.Get();
  const engine::BoxCollider* mine = p ? p->collider.Get() : nullptr;
  if (!mine) return;
  engine::Node* node = p->GetNode();
  for (const Car* car : trafficCars) {
    const engine::BoxCollider* body = car->collider.Get();
    if (!body) continue;
    const Footprint own = Footprint::Of(mine->WorldShape());
    const Footprint other = Footprint::Of(body->WorldShape());
    if (!own.Overlaps(other)) continue;
    glm::vec3 at = node->Position();
    at.z -= own.maxZ - other.minZ + SEPARATION_GAP;
    node->SetPosition(at);
  }
}

bool Game::JudgeSweptContact(const LevelDef& level) {
  if (!swept.met) return false;
  const SweptContact contact = swept;
  swept = SweptContact{};
  Morvane::Gapdrive::Player* p = player.Get();
  if (!p) return false;
  const float safe = SafeContactSpeed(static_cast<float>(level.minSpeed), static_cast<float>(level.maxSpeed), level.safeSpeed);
  if (JudgeContact(p->speed, safe, contact.car == nullptr) == ContactOutcome::CRASH) {
    Death(true, p->Position());
    return true;
  }
  // A car kept up against bumps once: the finger pressing on steers into it every frame.
  if (contact.car->touchingPlayer) return false;
  const glm::vec3 body = p->rigidbody ? p->rigidbody->Position() : p->Position();
  p->Collide(BumpAngle(body, contact.point));
  contact.car->touchingPlayer = true;
  return false;
}

bool Game::SeparateFromTraffic(const LevelDef& level) {
  Morvane::Gapdrive::Player* p = player.Get();
  const engine::BoxCollider* mine = p ? p->collider.Get() : nullptr;
  if (!mine || !mine->IsActiveAndEnabled()) return false;
  const float safe = SafeContactSpeed(static_cast<float>(level.minSpeed), static_cast<float>(level.maxSpeed), level.safeSpeed);
  for (Car* car : trafficCars) {
    const engine::BoxCollider* theirs = car->collider.Get();
    if (!theirs) continue;
    const Footprint own = Footprint::Of(mine->WorldShape());
    const Footprint other = Footprint::Of(theirs->WorldShape());
    // Too fast for a bump: the crash is judged from the contact the physics reports.
    const SlowTouch touch = JudgeOverlap(own, other, car->touchingPlayer, p->speed > safe);
    if (touch.bump) {
      const glm::vec3 body = p->rigidbody ? p->rigidbody->Position() : p->Position();
      p->Collide(BumpAngle(body, own.SharedCentre(other)));
    }
    if (touch.part && !PushApart(*car, SeparationOf(own, other, SEPARATION_GAP))) {
      Death(true, p->Position());
      return true;
    }
    car->touchingPlayer = touch.touching;
  }
  return false;
}

bool Game::OnObstacle(const Footprint& footprint) const {
  bool on = false;
  EachObstacleSolid(obstacles, [&](const Footprint& solid) { on = on || footprint.Overlaps(solid); });
  return on;
}

bool Game::PushApart(Car& car, glm::vec2 separation) {
  Morvane::Gapdrive::Player* p = player.Get();
  if (!p) return true;
  engine::Node* node = p->GetNode();
  glm::vec3 at = node->Position();
  const Parting parting = PartCars(at.x, separation);
  // A car that stands against a roadblock has nowhere to go: shoved, it would be pushed through
  // the roadblock.
  if (const engine::BoxCollider* body = car.collider.Get(); body && OnObstacle(Footprint::Of(body->WorldShape()).Moved(-parting.carBack))) {
    return false;
  }
  at.x = parting.playerX;
  node->SetPosition(at);
  car.GetNode()->localPosition.x -= parting.carBack.x;
  car.GetNode()->localPosition.z -= parting.carBack.y;
  return true;
}

}  // namespace Morvane::Gapdrive
