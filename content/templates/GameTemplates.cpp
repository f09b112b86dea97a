/*
 * Turns plain world models into objects the game can run by wrapping each world builder in another
 * builder. A wrapper runs the world builder on the new root first, then adds gameplay components
 * and connects them to what the model put there. Nothing is built at registration; the work
 * happens each time a template is built. An empty world builder is allowed and leaves an object
 * with components but no model.
 */
#include "content/templates/GameTemplates.h"

#include <memory>

#include "content/models/BuildingModels.h"
#include "content/models/CarModels.h"
#include "content/models/PropModels.h"
#include "content/templates/CarLooks.h"
#include "content/templates/WorldTemplates.h"
#include "engine/anim/Animation.h"
#include "engine/anim/AnimationClip.h"
#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Shader.h"
#include "game/Building.h"
#include "game/Car.h"
#include "game/Explosion.h"
#include "game/FadeMaterial.h"
#include "game/Obstacle.h"
#include "game/RewardCoin.h"
#include "game/Rotateable.h"
#include "utils/Poolable.h"

namespace content {

namespace {

using Builder = engine::Templates::Builder;
using namespace Morvane::Gapdrive;

// An additive shell in the glow colour; FadeMaterial fades it in and out through
// "_Transparency", which scales what the shell adds.
std::shared_ptr<engine::Material> MakeGlowMaterial(const engine::Color& glow) {
  auto material = engine::Material::Create("Unlit", "NearMissGlow");
  material->SetBlendMode(engine::BlendMode::ADDITIVE);
  material->SetRenderQueue(3000);
  material->SetMainColor(glow);
  // Starts at zero, so the shell adds no light until a fade raises it.
  material->SetFloat("_Transparency", 0.0f);
  return material;
}

// A short nose dip; the game asks for it by name.
std::shared_ptr<const engine::AnimationClip> BumpFrontClip() {
  // Made on the first call and shared by every traffic car afterwards, hence handed out as const.
  static const auto clip = [] {
    auto c = std::make_shared<engine::AnimationClip>("BumpFront");
    // Height falls to 0.9 at time 0.08 and is back to 1 at 0.3, so the car ends at its modelled
    // height.
    c->SetCurve("", engine::AnimatedProperty::LOCAL_SCALE_Y, engine::AnimationCurve::Lines({{0.0f, 1.0f}, {0.08f, 0.9f}, {0.3f, 1.0f}}));
    return c;
  }();
  return clip;
}

// Draws the body's own mesh a second time, slightly enlarged, so the body must already have a
// mesh.
void AddGlowShell(engine::Node& root, engine::MeshRenderer& body) {
  engine::Node* shell = root.AddChild("Glow");
  // Four percent larger, so that the shell's surface lies outside the paint instead of coinciding
  // with it.
  shell->localScale = glm::vec3(1.04f);
  auto* renderer = shell->AddComponent<engine::MeshRenderer>(body.GetMesh(), MakeGlowMaterial(engine::Color(1.0f, 0.7f, 0.2f, 1.0f)));
  // Its own material now rather than at the copy's first spawn, which comes while driving.
  renderer->GetMaterial();
  // Renderer and fade both start switched off; a freshly built car does not glow.
  renderer->SetEnabled(false);
  auto* fade = shell->AddComponent<FadeMaterial>();
  fade->ShaderTag = "_Transparency";
  // Begins and ends at zero with a peak of 0.45, so the glow swells quickly, dies away slowly and
  // leaves nothing behind.
  fade->m_Curve = engine::AnimationCurve::Lines({{0.0f, 0.0f}, {0.12f, 0.45f}, {1.0f, 0.0f}});
  fade->m_Duration = 0.8f;
  fade->SetEnabled(false);
}

}  // namespace

std::string GameTemplateKey(std::string_view key) { return std::string(GAME_TEMPLATE_PREFIX) + std::string(key); }

Builder PooledTemplate(Builder world) {
  // The world builder is captured by value because the returned builder outlives this call.
  return [world](engine::Node& root) {
    if (world) world(root);
    root.AddComponent<Morvane::Utils::Poolable>();
  };
}

Builder BuildingTemplate(Builder world, int size, int weight) {
  return [world, size, weight](engine::Node& root) {
    if (world) world(root);
    auto* building = root.AddComponent<Building>();
    building->size = size;
    building->weight = weight;
  };
}

// The world builder has to run first: the collider and renderer are looked up on the root right
// after it, and a missing one leaves a null pointer in Car.
Builder TrafficCarTemplate(Builder world) {
  return [world](engine::Node& root) {
    if (world) world(root);
    auto* body = root.AddComponent<engine::Rigidbody>();
    // Kinematic, so game code moves the car and physics forces do not.
    body->isKinematic = true;
    auto* car = root.AddComponent<Car>();
    car->collider = root.GetComponent<engine::BoxCollider>();
    car->model = root.GetComponent<engine::MeshRenderer>();
    car->regular = RegularCarTexture();
    car->nearMissed = NearMissCarTexture();
    // Its own material now, holding the texture the near-miss swap replaces, so the swap of one
    // car leaves the others alone and costs nothing while driving.
    if (engine::Material* material = car->model ? car->model->GetMaterial() : nullptr) {
      material->SetTexture("_MainTex", car->regular);
    }
    // Without a mesh there is nothing to enlarge, so the car gets no shell and its glow is left
    // unset.
    if (car->model && car->model->GetMesh()) {
      AddGlowShell(root, *car->model);
      // Relies on the child name given in AddGlowShell; rename both together.
      car->glow = root.Find("Glow")->GetComponent<FadeMaterial>();
    }
    auto* animation = root.AddComponent<engine::Animation>();
    animation->AddClip(BumpFrontClip());
    car->animation = animation;
  };
}

Builder ObstacleTemplate(Builder world) {
  return [world](engine::Node& root) {
    if (world) world(root);
    root.AddComponent<Obstacle>();
  };
}

// The world builder runs on the child, so the mesh and its trigger both sit below the root.
// Spinning the child leaves the root's own orientation alone.
Builder RewardCoinTemplate(Builder world) {
  return [world](engine::Node& root) {
    engine::Node* model = root.AddChild("Model");
    if (world) world(*model);
    root.AddComponent<RewardCoin>();
    auto* spinner = root.AddComponent<Rotateable>();
    spinner->modelTransfrom = model;
  };
}

Builder ExplosionTemplate(Builder world) {
  return [world](engine::Node& root) {
    if (world) world(root);
    root.AddComponent<Explosion>();
  };
}

void RegisterGameTemplates(engine::Engine& engine) {
  engine::Templates& templates = engine.GetTemplates();
  // Holds the template store by reference, which is fine only because the lambda is used within
  // this function.
  auto add = [&templates](std::string_view key, Builder builder) { templates.Register(GameTemplateKey(key), std::move(builder)); };
  for (const auto& [key, world] : WorldTemplates()) {
    // True only when the key starts with the prefix, so this loop passes over the other world
    // templates; those are added by name below.
    if (key.rfind("Road_", 0) == 0) add(key, PooledTemplate(world));
  }
  // Names come from the same style list that fills the world templates, so the lookup finds them.
  // Every building gets weight 1 here, while its size comes from the style.
  for (const BuildingStyle& s : BuildingStyles()) add(s.name, BuildingTemplate(FindWorldTemplate(s.name), s.size, 1));
  for (const CarStyle& s : TrafficCarStyles()) add(s.name, TrafficCarTemplate(FindWorldTemplate(s.name)));
  for (const std::string& name : ObstacleNames()) add(name, ObstacleTemplate(FindWorldTemplate(name)));
  add(REWARD_COIN, RewardCoinTemplate(FindWorldTemplate(REWARD_COIN)));
  add(FINISH_GATE, PooledTemplate(FindWorldTemplate(FINISH_GATE)));
  add(ROAD_SPARKS, PooledTemplate(FindWorldTemplate(ROAD_SPARKS)));
  add(EXPLOSION, ExplosionTemplate(FindWorldTemplate(EXPLOSION)));
}

}  // namespace content
