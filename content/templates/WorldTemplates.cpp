/*
 * Describes how every object of the world is built: roads, buildings, cars, obstacles, the coin,
 * the finish and the particle effects. Each kind has a function that takes a table entry and
 * returns a builder, or is a builder itself, and all of them are gathered once into an ordered
 * list of key and builder. Builders do their work when an object is made, so a piece without a
 * fixed city can take the active one at that moment. Models go through the shared mesh cache, so a
 * cache key must name everything that changes the geometry or colours.
 */
#include "content/templates/WorldTemplates.h"

#include "content/models/BuildingModels.h"
#include "content/models/CarModels.h"
#include "content/models/PropModels.h"
#include "content/models/RoadModels.h"
#include "content/templates/TemplateKit.h"
#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"

namespace content {

namespace {

using Builder = engine::Templates::Builder;
using engine::Color;

struct RoadEntry {
  const char* key;
  RoadKind kind;
  int city;  // 0: the city the piece is placed in
};

// Each key serves as the template's name and as the first half of its mesh cache key, so keys must
// be unique.
constexpr RoadEntry ROADS[] = {
    {"Road_City1_Straight", RoadKind::STRAIGHT, 1}, {"Road_City1_Junction", RoadKind::JUNCTION, 1},
    {"Road_City1_Crosswalk", RoadKind::CROSSWALK, 1}, {"Road_City2_Straight", RoadKind::STRAIGHT, 2},
    {"Road_City2_Junction", RoadKind::JUNCTION, 2}, {"Road_City2_Bridge", RoadKind::BRIDGE, 2},
    {"Road_City3_Straight", RoadKind::STRAIGHT, 3}, {"Road_City3_Junction", RoadKind::JUNCTION, 3},
    {"Road_City4_Straight", RoadKind::STRAIGHT, 4}, {"Road_City4_Junction", RoadKind::JUNCTION, 4},
    {"Road_Straight", RoadKind::STRAIGHT, 0},
};

// Fits one box to the mesh's bounds, so the collider follows any change to the model. The renderer
// must sit on the same root and already have its mesh.
void AddBodyCollider(engine::Node& root, engine::MeshRenderer& renderer) {
  const engine::Bounds& b = renderer.GetMesh()->GetBounds();
  auto* collider = root.AddComponent<engine::BoxCollider>();
  collider->center = b.center;
  collider->size = b.Size();
}

Builder RoadBuilder(const RoadEntry& e) {
  return [e](engine::Node& root) {
    // Resolved inside the builder, not at registration, because the active city changes between
    // levels.
    int city = e.city != 0 ? e.city : ActiveCity();
    // In city 3 the unbound straight piece becomes "Road_Straight@3". Without the suffix the first
    // city's mesh would be drawn in all the others.
    std::string key = std::string(e.key) + "@" + std::to_string(city);
    AttachModel(root, key, [e, city] { return BuildRoad(e.kind, city); });
  };
}

Builder BuildingBuilder(const BuildingStyle& style) {
  return [style](engine::Node& root) {
    // Works on a copy, since the captured style is reused for later instances that may stand in
    // another city.
    BuildingStyle placed = style;
    if (style.name.find("_Shared_") != std::string::npos) placed.city = ActiveCity();
    std::string key = placed.name + "@" + std::to_string(placed.city);
    AttachModel(root, key, [placed] { return BuildBuilding(placed); });
  };
}

Builder CarBuilder(const CarStyle& style) {
  return [style](engine::Node& root) {
    // Traffic and player cars both come through here, so a style name used in both lists would
    // share one cached mesh. The second part of the model stays empty.
    auto* renderer = AttachModel(root, "Car:" + style.name, [style] { return Model{BuildCar(style), {}}; });
    AddBodyCollider(root, *renderer);
  };
}

Builder ObstacleBuilder(const std::string& name) {
  return [name](engine::Node& root) {
    // Runs for every instance because the solid boxes are needed each time; only the mesh below
    // comes from the cache.
    ObstacleModel obstacle = BuildObstacle(name);
    AttachModel(root, name, [name] { return BuildObstacle(name).model; });
    for (const SolidBox& solid : obstacle.solids) {
      // One child for each box, left at its default placement, so the centres are read in the
      // root's coordinates.
      auto* collider = root.AddChild("Solid")->AddComponent<engine::BoxCollider>();
      collider->center = solid.center;
      collider->size = solid.size;
    }
  };
}

void BuildRewardCoinTemplate(engine::Node& root) {
  AttachModel(root, std::string(REWARD_COIN), [] { return BuildRewardCoin(); });
  auto* trigger = root.AddComponent<engine::BoxCollider>();
  // A trigger reports the overlap without blocking the car.
  trigger->isTrigger = true;
  // Matches the coin's pick-up radius of 0.6 in the placeables table.
  trigger->center = {0.0f, 0.45f, 0.0f};
  // The size is a full edge, twice the radius: the box reaches 0.6 to each side and from -0.15 to
  // 1.05 in height.
  trigger->size = glm::vec3(1.2f);
}

void BuildFinishTemplate(engine::Node& root) {
  AttachModel(root, std::string(FINISH_GATE), [] { return BuildFinishGate(); });
  // The posts are solid: nothing drives through them.
  for (float side : {-1.0f, 1.0f}) {
    auto* post = root.AddChild("Post")->AddComponent<engine::BoxCollider>();
    // Half of the 6.4 height, so each post stands on the ground at 0 and ends at 6.4.
    post->center = {side * FINISH_POST_X, 3.2f, 0.5f};
    post->size = {0.8f, 6.4f, 0.8f};
  }
}

// The node owns the particle system; callers use the returned pointer to set it up and reach its
// node.
engine::ParticleSystem* Emitter(engine::Node& parent, const std::string& name, glm::vec3 at) {
  engine::Node* node = parent.AddChild(name);
  node->localPosition = at;
  return node->AddComponent<engine::ParticleSystem>();
}

// The finish sparks: three pairs of golden fountains along the road edges of one road unit;
// the game plays them pair by pair.
void BuildRoadSparksTemplate(engine::Node& root) {
  for (int pair = 0; pair < 3; ++pair) {
    for (float side : {-1.0f, 1.0f}) {
      // Pairs stand at 1.5, 4.0 and 6.5 along the road, left before right. The two names repeat
      // for each pair, so a name alone does not identify a fountain.
      auto* ps = Emitter(root, side < 0 ? "SparksLeft" : "SparksRight", {side * 3.7f, 0.1f, 1.5f + static_cast<float>(pair) * 2.5f});
      // The second angle is +10 on the left and -10 on the right, which makes the two fountains
      // mirror each other.
      ps->GetNode()->SetLocalEulerAngles({-75.0f, side * -10.0f, 0.0f});
      ps->duration = 0.6f;
      ps->looping = false;
      // Stays quiet when spawned, unlike the explosion's emitters, until it is told to play.
      ps->playOnAwake = false;
      ps->maxParticles = 160;
      ps->startLifetime = {0.6f, 1.1f};
      ps->startSpeed = {8.0f, 12.0f};
      ps->startSize = {0.12f, 0.25f};
      ps->startColorMin = Color(1.0f, 0.75f, 0.2f, 1.0f);
      ps->startColorMax = Color(1.0f, 1.0f, 0.7f, 1.0f);
      ps->gravityModifier = 1.2f;
      ps->endSizeFactor = 0.3f;
      ps->shape = engine::ParticleShape::CONE;
      ps->coneAngle = 14.0f;
      ps->bursts = {{0.0f, 60}, {0.15f, 40}};
      // Over 0.6 seconds this adds 48 particles to the 100 from the bursts. The total of 148 stays
      // below the limit of 160; raise that limit too if you raise these.
      ps->rateOverTime = 80.0f;
      ps->material = ParticleAddMaterial();
    }
  }
}

// The crash: a flash of fire, flying sparks and a plume of dark smoke that keeps rising while
// the game over dialog is open.
void BuildExplosionTemplate(engine::Node& root) {
  auto* fire = Emitter(root, "Fire", {0, 0.5f, 0});
  fire->duration = 0.4f;
  fire->playOnAwake = true;
  fire->maxParticles = 120;
  fire->shape = engine::ParticleShape::SPHERE;
  fire->shapeRadius = 0.6f;
  fire->startLifetime = {0.35f, 0.8f};
  fire->startSpeed = {2.0f, 5.0f};
  fire->startSize = {0.9f, 1.8f};
  // Additive: a few soft, half-strength puffs read as fire; many saturate to a white blob.
  fire->startColorMin = Color(1.0f, 0.3f, 0.05f, 0.35f);
  fire->startColorMax = Color(1.0f, 0.7f, 0.2f, 0.5f);
  // Puffs swell as they age, whereas the finish sparks shrink to 0.3 of their size.
  fire->endSizeFactor = 1.8f;
  fire->bursts = {{0.0f, 36}, {0.1f, 16}};
  fire->material = ParticleAddMaterial();

  auto* sparks = Emitter(root, "Sparks", {0, 0.6f, 0});
  sparks->duration = 0.3f;
  sparks->playOnAwake = true;
  sparks->maxParticles = 80;
  sparks->shape = engine::ParticleShape::SPHERE;
  sparks->shapeRadius = 0.3f;
  sparks->startLifetime = {0.5f, 1.2f};
  sparks->startSpeed = {6.0f, 12.0f};
  sparks->startSize = {0.08f, 0.16f};
  sparks->startColorMin = Color(1.0f, 0.7f, 0.2f, 1.0f);
  sparks->startColorMax = Color(1.0f, 1.0f, 0.6f, 1.0f);
  sparks->gravityModifier = 1.0f;
  sparks->bursts = {{0.0f, 60}};
  sparks->material = ParticleAddMaterial();

  auto* smoke = Emitter(root, "Smoke", {0, 0.8f, 0});
  // Tips the cone so that the plume goes upwards.
  smoke->GetNode()->SetLocalEulerAngles({-90.0f, 0.0f, 0.0f});
  smoke->duration = 4.0f;
  smoke->looping = true;
  smoke->playOnAwake = true;
  // At 24 a second and at most 2.5 seconds of life about 60 puffs are alive, plus 10 from the
  // burst, so the limit leaves room.
  smoke->maxParticles = 120;
  smoke->shape = engine::ParticleShape::CONE;
  smoke->shapeRadius = 0.5f;
  smoke->coneAngle = 20.0f;
  smoke->startLifetime = {1.5f, 2.5f};
  smoke->startSpeed = {1.5f, 3.0f};
  smoke->startSize = {0.8f, 1.4f};
  smoke->startColorMin = Color(0.15f, 0.15f, 0.17f, 0.7f);
  smoke->startColorMax = Color(0.35f, 0.33f, 0.33f, 0.8f);
  smoke->endSizeFactor = 2.5f;
  smoke->rateOverTime = 24.0f;
  smoke->bursts = {{0.2f, 10}};  // after the flash, so the fire shows first
  smoke->material = ParticleSmokeMaterial();
}

// The style and name lists are read once, here, and each builder keeps its own copy of its entry.
// On a repeated key, FindWorldTemplate would return the earlier one.
std::vector<std::pair<std::string, Builder>> MakeTemplates() {
  std::vector<std::pair<std::string, Builder>> out;
  for (const RoadEntry& e : ROADS) out.emplace_back(e.key, RoadBuilder(e));
  for (const BuildingStyle& s : BuildingStyles()) out.emplace_back(s.name, BuildingBuilder(s));
  for (const CarStyle& s : TrafficCarStyles()) out.emplace_back(s.name, CarBuilder(s));
  for (const std::string& name : ObstacleNames()) out.emplace_back(name, ObstacleBuilder(name));
  out.emplace_back(std::string(REWARD_COIN), BuildRewardCoinTemplate);
  out.emplace_back(std::string(FINISH_GATE), BuildFinishTemplate);
  out.emplace_back(std::string(ROAD_SPARKS), BuildRoadSparksTemplate);
  out.emplace_back(std::string(EXPLOSION), BuildExplosionTemplate);
  // The prefix keeps player cars apart from traffic cars; CarIconBaker puts together the same key
  // to make the car it photographs.
  for (const CarStyle& s : PlayerCarStyles()) out.emplace_back(std::string(CAR_MODEL_PREFIX) + s.name, CarBuilder(s));
  return out;
}

}  // namespace

const std::vector<std::pair<std::string, engine::Templates::Builder>>& WorldTemplates() {
  // Built on the first call and never changed afterwards, so references to it stay valid while the
  // program runs.
  static const std::vector<std::pair<std::string, Builder>> templates = MakeTemplates();
  return templates;
}

// Searches the list in order and returns a copy of the builder. An unknown key gives an empty
// builder, which the wrappers in GameTemplates test for before calling it.
engine::Templates::Builder FindWorldTemplate(std::string_view key) {
  for (const auto& [name, builder] : WorldTemplates()) {
    if (name == key) return builder;
  }
  return {};
}

// Uses the plain keys, so these can live in the same store as the prefixed game templates.
void RegisterWorldTemplates(engine::Engine& engine) {
  for (const auto& [name, builder] : WorldTemplates()) engine.GetTemplates().Register(name, builder);
}

}  // namespace content
