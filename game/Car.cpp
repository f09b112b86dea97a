#include "game/Car.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/Node.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Shader.h"
#include "game/FadeMaterial.h"
#include "game/Player.h"
#include "game/RoadGeometry.h"
#include "game/rules/TrafficDriving.h"

namespace Morvane::Gapdrive {


namespace {

const int MAIN_TEX = engine::Shader::PropertyToID("_MainTex");
// A new car stands up to half of this off its lane's centre, so that rows do not look ruled.
constexpr float SPAWN_JITTER = 0.25f;
// The lane probes run this far either side of the lane's centre: a car's half width, about.
constexpr float LANE_PROBE_HALF_WIDTH = 0.35f;
// A lane probe looks past at most this many cars, stepping this far into each to go on from
// inside it.
constexpr int LANE_PROBE_BODIES = 4;
constexpr float LANE_PROBE_STEP_IN = 0.01f;
// The sideways roadblock probes lie no further apart than this along the car: less than the
// thinnest solid on the road (a barrier's or a gate post's 0.8) is deep.
constexpr float BESIDE_PROBE_SPACING = 0.4f;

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
  room = std::numeric_limits<float>::infinity();
  aiState = AIState::DRIVING;
  defaultSpeed = speed = initialSpeed;
  lane = targetLane = std::clamp(horizontalPositionIndex, 0, 3);
  // A car that went back to its pool mid-flash would come back looking near-missed.
  nearMissLeft = 0.0f;
  SetLook(false);
  const float jitter = (engine::Random::Value() - 0.5f) * SPAWN_JITTER;
  GetNode()->localPosition = {Road::LANE_X[static_cast<size_t>(lane)] + jitter, 0.0f, offset};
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
  const glm::vec3 centre = box.GetNode()->Position();
  const float z = centre.z + distance / 2.0f;
  engine::RaycastHit hit;
  for (float edge : {-LANE_PROBE_HALF_WIDTH, LANE_PROBE_HALF_WIDTH}) {
    if (Probe({laneX + edge, h / 4.0f, z}, {0, 0, -1}, distance, hit)) return true;
    // A ray does not see a body it starts in: a body longer than the look that lies alongside
    // (a car the lane change is swinging into) holds the ray's start, and only a ray across
    // from the car's own side finds it. The car's own body holds that ray's start, so the car
    // does not see itself.
    const float across = laneX + edge - centre.x;
    if (std::abs(across) > 0.0f && Probe({centre.x, h / 4.0f, z}, {across > 0.0f ? 1.0f : -1.0f, 0.0f, 0.0f}, std::abs(across), hit)) {
      return true;
    }
  }
  return false;
}

namespace {

// True when `hit` is something that stands on the road: not a car, and not the player's car
// unless `playerStands`.
bool Standing(const engine::RaycastHit& hit, bool playerStands) {
  return hit.node && !CarOf(hit.node) && (playerStands || !PlayerOf(hit.node));
}

}  // namespace

float Car::StandingObstacleAhead(const engine::BoxCollider& box, float distance, bool playerStands) {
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
    if (!Standing(hit, playerStands)) continue;
    nearest = std::min(nearest, hit.distance);
  }
  return nearest;
}

bool Car::StandingObstacleBeside(const engine::BoxCollider& box, float direction, float reach, float ahead, bool playerStands) {
  const engine::Node* node = box.GetNode();
  const glm::vec3 centre = node->Position() + glm::vec3(0.0f, box.size.y / 4.0f, 0.0f);
  // Out past its side from its centre line, closer together than the thinnest thing that
  // stands on the road is deep, from just behind its back to just ahead of where its front gets
  // to this step: a corner that reaches only the car's very front still turns it back. Inside
  // the car's own body the rays do not report it; outside it they run past its faces, never
  // through.
  const float back = -box.size.z / 2.0f - EDGE_INSET;
  const float span = box.size.z + 2.0f * EDGE_INSET + std::max(0.0f, ahead);
  const int rays = static_cast<int>(std::ceil(span / BESIDE_PROBE_SPACING));
  for (int i = 0; i <= rays; ++i) {
    const float z = back + span * static_cast<float>(i) / static_cast<float>(rays);
    engine::RaycastHit hit;
    if (Probe(centre + glm::vec3(0.0f, 0.0f, z), {direction, 0.0f, 0.0f}, box.size.x / 2.0f + reach, hit) && Standing(hit, playerStands)) {
      return true;
    }
  }
  return false;
}

bool Car::LaneClosedAhead(float laneX, const engine::BoxCollider& box, float distance, bool playerStands) {
  // From just behind the car's back, so that a roadblock already beside it counts.
  const float back = box.GetNode()->Position().z - box.size.z / 2.0f - EDGE_INSET;
  const float length = box.size.z + 2.0f * EDGE_INSET + std::max(0.0f, distance);
  for (float edge : {-LANE_PROBE_HALF_WIDTH, LANE_PROBE_HALF_WIDTH}) {
    // On past the traffic in the lane, the car itself included: a car waiting at a roadblock
    // does not open the lane. A ray that starts inside a body does not report it.
    glm::vec3 from{laneX + edge, box.size.y / 4.0f, back};
    float left = length;
    engine::RaycastHit hit;
    for (int bodies = 0; bodies < LANE_PROBE_BODIES && Probe(from, {0, 0, 1}, left, hit); ++bodies) {
      if (Standing(hit, playerStands)) return true;
      const float past = hit.distance + LANE_PROBE_STEP_IN;
      from.z += past;
      left -= past;
      if (left <= 0.0f) break;
    }
  }
  return false;
}

namespace {

// The car's own probes answer its driving mind's questions.
class ProbedSight final : public TrafficSight {
 public:
  ProbedSight(const engine::BoxCollider& box, bool playerStands) : box_(box), playerStands_(playerStands) {}

  float StandingObstacleAhead(float distance) const override { return Car::StandingObstacleAhead(box_, distance, playerStands_); }
  ThingAhead Ahead(float distance) const override {
    ThingAhead seen;
    const engine::Node* front = Car::ObjectInFront(box_, distance);
    if (!front) return seen;
    seen.z = front->Position().z;
    if (const Car* car = CarOf(front)) {
      seen.kind = ThingAhead::Kind::TRAFFIC_CAR;
      seen.speed = car->speed;
    } else if (const Player* player = PlayerOf(front)) {
      seen.kind = ThingAhead::Kind::PLAYER_CAR;
      seen.speed = player->speed;
    } else {
      seen.kind = ThingAhead::Kind::OTHER;
    }
    return seen;
  }
  bool LaneTaken(int lane, float distance) const override {
    return Car::LaneTaken(Road::LANE_X[static_cast<size_t>(lane)], box_, distance);
  }
  bool StandingObstacleBeside(float direction, float reach, float ahead) const override {
    return Car::StandingObstacleBeside(box_, direction, reach, ahead, playerStands_);
  }
  bool LaneClosedAhead(int lane, float distance) const override {
    return Car::LaneClosedAhead(Road::LANE_X[static_cast<size_t>(lane)], box_, distance, playerStands_);
  }
  int DrawLaneStep() override { return engine::Random::Range(-1, 2); }

 private:
  const engine::BoxCollider& box_;
  bool playerStands_;
};

}  // namespace

void Car::ManualUpdate(float carried, bool playerStands) {
  engine::BoxCollider* box = collider.Get();
  if (!box) return;
  TrafficDrive drive{aiState, lane, targetLane, defaultSpeed, speed, targetSpeed, restarting};
  ProbedSight sight(*box, playerStands);
  const TrafficPlace place{GetNode()->Position().x, box->GetNode()->Position().z, box->size.z, carried};
  if (const float sideways = StepTrafficCar(drive, sight, place, engine::Time::DeltaTime()); sideways != 0.0f) {
    GetNode()->localPosition.x += sideways;
  }
  aiState = drive.aiState;
  lane = drive.lane;
  targetLane = drive.targetLane;
  speed = drive.speed;
  targetSpeed = drive.targetSpeed;
  restarting = drive.restarting;
  room = drive.room;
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
  if (Car* ahead = CarOf(ObjectInFront(*box, SafetyDistance(speed))); ahead && ahead != this) speed = FOLLOW_SHARE * ahead->speed;
}

void Car::OnDestroy() { nearMissLeft = 0.0f; }

}  // namespace Morvane::Gapdrive
