/*
 * Assembles a playable city level as a node tree and wires its parts together. BuildGameScene
 * takes the city number from the scene's name, builds camera, environment, audio, player, pools
 * and HUD, then hands them to the Game component and attaches that to the controller's flow. The
 * camera comes before the environment because its field of view fixes where the sky's horizon is
 * drawn. PrepareCurrentLevelSky can run ahead of all this: it works out the same city and horizon,
 * so the later build finds the texture that BuildSkyTexture kept. Without a controller or its
 * model the scene is still built, with fallback pools and city type.
 */
#include "content/scenes/GameScene.h"

#include <memory>
#include <string>

#include "app/Controller.h"
#include "content/models/CityPalette.h"
#include "content/scenes/CityDressing.h"
#include "content/scenes/CityTuning.h"
#include "content/scenes/GamePools.h"
#include "content/scenes/SkyBackdrop.h"
#include "content/sounds/Sounds.h"
#include "content/templates/TemplateKit.h"
#include "content/ui/Hud.h"
#include "engine/anim/Animation.h"
#include "engine/anim/AnimationClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/core/Screen.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "game/Audio.h"
#include "game/EnviromentFX.h"
#include "game/FadeMaterial.h"
#include "game/Game.h"
#include "game/GameModel.h"
#include "game/Player.h"
#include "model/ControllerModel.h"
#include "services/AnalyticsManager.h"
#include "ui/hud/UI.h"
#include "utils/PoolerPart.h"

namespace content {

namespace {

using namespace Morvane::Gapdrive;
using engine::AnimatedProperty;
using engine::AnimationCurve;

// A knock of the car model: a tilt about `axis` and a shove along `shoveAxis`, settling in
// 0.35 s.
std::shared_ptr<engine::AnimationClip> BumpClip(const char* name, AnimatedProperty tilt, float degrees,
                                                AnimatedProperty shove, float distance) {
  auto clip = std::make_shared<engine::AnimationClip>(name);
  // The tilt peaks at 0.07 s, swings past rest to -30% of the peak, then settles: 6 degrees gives
  // 6, -1.8, 0. Both curves end at zero, so the model is back at rest when the clip ends. The path
  // must match the child's name in BuildPlayerCar.
  clip->SetCurve("ModelContainer", tilt, AnimationCurve::Lines({{0.0f, 0.0f}, {0.07f, degrees}, {0.2f, -0.3f * degrees}, {0.35f, 0.0f}}));
  // The shove has no rebound: it eases straight back from its peak.
  clip->SetCurve("ModelContainer", shove, AnimationCurve::Lines({{0.0f, 0.0f}, {0.07f, distance}, {0.35f, 0.0f}}));
  return clip;
}

// Forward is +z, so a knock at the front shoves the model back (-0.3) and one at the rear pushes
// it forward (0.3). The side knocks mirror each other, in tilt as well as shove.
void AddBumpClips(engine::Animation& animation) {
  animation.AddClip(BumpClip("BumpFront", AnimatedProperty::LOCAL_EULER_X, 6.0f, AnimatedProperty::LOCAL_POSITION_Z, -0.3f));
  animation.AddClip(BumpClip("BumpRight", AnimatedProperty::LOCAL_EULER_Z, 6.0f, AnimatedProperty::LOCAL_POSITION_X, -0.35f));
  animation.AddClip(BumpClip("BumpLeft", AnimatedProperty::LOCAL_EULER_Z, -6.0f, AnimatedProperty::LOCAL_POSITION_X, 0.35f));
  animation.AddClip(BumpClip("BumpRear", AnimatedProperty::LOCAL_EULER_X, -5.0f, AnimatedProperty::LOCAL_POSITION_Z, 0.3f));
}

engine::ParticleSystem* AddSmoke(engine::Node& car) {
  engine::Node* node = car.AddChild("Smoke");
  node->localPosition = {0.0f, 0.3f, -2.1f};
  // Out of the back and a little upwards.
  node->SetLocalEulerAngles({-12.0f, 180.0f, 0.0f});
  auto* smoke = node->AddComponent<engine::ParticleSystem>();
  smoke->looping = true;
  smoke->playOnAwake = true;
  smoke->duration = 1.0f;
  // At 28 particles a second living at most 0.7 s, about 20 are alive at once, so the cap leaves
  // room for roughly three times that rate.
  smoke->maxParticles = 60;
  smoke->rateOverTime = 28.0f;
  smoke->shape = engine::ParticleShape::CONE;
  smoke->coneAngle = 12.0f;
  smoke->shapeRadius = 0.15f;
  smoke->startLifetime = {0.35f, 0.7f};
  // The car multiplies speed by 10 to 30 and size by 1 to 4 as it goes faster.
  smoke->startSpeed = {0.08f, 0.14f};
  smoke->startSize = {0.1f, 0.16f};
  smoke->startColorMin = engine::Color(0.55f, 0.55f, 0.58f, 0.25f);
  smoke->startColorMax = engine::Color(0.75f, 0.75f, 0.78f, 0.35f);
  smoke->endSizeFactor = 2.2f;
  smoke->material = ParticleSmokeMaterial();
  return smoke;
}

// The quad's renderer and its fade both start disabled, and the transparency starts at zero, so a
// newly built car shows no glow. The caller gets the fade, not the renderer.
FadeMaterial* AddGlow(engine::Node& car) {
  engine::Node* node = car.AddChild("Glow");
  engine::MeshData halo;
  // Lifted slightly above y = 0 so that it does not lie in the same plane as a surface at the
  // car's base.
  halo.AddPlane({0.0f, 0.04f, 0.0f}, {2.6f, 5.4f}, engine::Color(1.0f, 1.0f, 1.0f, 1.0f));
  halo.Complete();
  // A soft ellipse of light on the road, faded in and out through "_Transparency".
  auto material = engine::Material::Create("Unlit", "PlayerGlow");
  // Additive blending only brightens what lies beneath, so black parts of the halo leave the road
  // unchanged.
  material->SetBlendMode(engine::BlendMode::ADDITIVE);
  material->SetRenderQueue(3000);
  material->SetMainColor(engine::Color(0.45f, 0.95f, 1.0f, 1.0f));
  material->SetTexture("_MainTex", ParticleDotTexture());
  material->SetFloat("_Transparency", 0.0f);
  auto* renderer = node->AddComponent<engine::MeshRenderer>(engine::Mesh::Create(std::move(halo), "PlayerGlow"), material);
  renderer->SetEnabled(false);
  auto* fade = node->AddComponent<FadeMaterial>();
  fade->ShaderTag = "_Transparency";
  fade->m_Curve = AnimationCurve::Lines({{0.0f, 0.0f}, {0.15f, 0.9f}, {1.0f, 0.0f}});
  fade->m_Duration = 0.5f;
  fade->SetEnabled(false);
  return fade;
}

// Effects, engine and ambience have a source each, so that looping, pitch and clip can be set on
// one without touching the others. The two loops get their clips here; the effects source gets
// none, and the one-shot clips wait in Audio's fields. Sounds::Get returns deferred clips, so this
// synthesises nothing yet, but a name absent from its recipes gives null and a logged warning.
Audio* BuildAudio(engine::Scene& scene) {
  engine::Node* node = scene.CreateNode("Audio");
  auto* audio = node->AddComponent<Audio>();
  audio->source = node->AddChild("Effects")->AddComponent<engine::AudioSource>();
  audio->engineNoiseAudioSource = node->AddChild("EngineNoise")->AddComponent<engine::AudioSource>();
  audio->engineNoiseAudioSource->clip = Sounds::Get("EngineLoop");
  audio->engineNoiseAudioSource->loop = true;
  audio->ambience = node->AddChild("Ambience")->AddComponent<engine::AudioSource>();
  audio->ambience->clip = Sounds::Get("CityAmbience");
  audio->ambience->loop = true;
  audio->tap = Sounds::Get("Tap");
  audio->nearMiss = Sounds::Get("NearMiss");
  audio->crash = Sounds::Get("Crash");
  audio->completed = Sounds::Get("LevelCompleted");
  audio->sparks = Sounds::Get("Sparks");
  audio->roulette = Sounds::Get("RouletteTick");
  audio->unlock = Sounds::Get("Unlock");
  audio->coin = Sounds::Get("Coin");
  // As playback rates, these take the loop's 50 Hz fundamental from 35 Hz up to 75 Hz.
  audio->minimumEngineNoisePitch = 0.7f;
  audio->maximumEngineNoisePitch = 1.5f;
  return audio;
}

EnviromentFX* BuildEnvironment(engine::Scene& scene, engine::Camera* camera, int city, const CityTuning& tuning) {
  const CityPalette& p = PaletteOf(city);
  auto* fx = scene.CreateNode("Environment")->AddComponent<EnviromentFX>();
  fx->mainCamera = camera;
  // Uses the camera's fitted field of view, not the constant, so the gradient starts at the
  // horizon this screen shows. The constant serves only when there is no camera.
  fx->backgroundTexture = BuildSkyTexture(city, CityHorizon(camera ? camera->fieldOfView : CAMERA_FOV));
  fx->drawBackground = true;
  fx->isWorldCurved = true;
  // Straight until the run bends it; y drops the far road towards the horizon.
  fx->_Curve = {0.0f, -1.5f, 0.0f, tuning.bendWobble};
  fx->m_ActiveFog = true;
  fx->m_FogColor = p.fog;
  fx->m_FogStart = p.fogStart;
  fx->m_FogEnd = p.fogEnd;
  return fx;
}

// The city table decides when it has a row for this scene name, and the first match wins.
// Otherwise the 1-based city number becomes a 0-based enum value: "City3" gives 2.
CityDef::CityType CityTypeOfScene(std::string_view sceneName, int city) {
  if (ControllerModel* model = Controller::Model()) {
    for (const auto& def : model->Cities().Defs) {
      if (def->scene == sceneName) return def->id;
    }
  }
  return static_cast<CityDef::CityType>(city - 1);
}

}  // namespace

std::shared_ptr<engine::Texture> PrepareCurrentLevelSky() {
  ControllerModel* model = Controller::Model();
  const auto& level = model ? model->CurrentLevel() : nullptr;
  const auto city = level ? model->Cities().Get(level->city) : nullptr;
  if (!city) return nullptr;
  // The horizon as the scene's camera will frame it on this screen.
  const int height = engine::Screen::Height();
  // A screen without height gives 0 instead of dividing by zero. A 1080 x 1920 screen gives
  // 0.5625, the framed shape, and so CAMERA_FOV.
  const float aspect = height > 0 ? static_cast<float>(engine::Screen::Width()) / static_cast<float>(height) : 0.0f;
  // BuildSkyTexture compares the horizon exactly and keeps one texture, so this must use the same
  // calculation as the scene's camera; any difference, or another city drawn in between, means
  // drawing the sky again.
  return BuildSkyTexture(CityOfScene(city->scene), CityHorizon(CityFieldOfView(aspect)));
}

Player* BuildPlayerCar(engine::Scene& scene, int city) {
  const CityTuning tuning = TuningOf(city);
  engine::Node* node = scene.CreateNode("Player");
  auto* body = node->AddComponent<engine::Rigidbody>();
  // A little wider than the cars, so coins a finger's width off the line still count; with the
  // coin's own volume it reaches to the lane divider from a car in the outer lane, not over it
  // into the next lane's coins.
  auto* pickUp = node->AddComponent<engine::BoxCollider>();
  // A trigger reports overlaps without pushing, so picking up a coin does not disturb the car's
  // motion.
  pickUp->isTrigger = true;
  pickUp->center = {0.0f, 0.6f, 0.0f};
  // Spans 0.9 to each side, 2.3 ahead and behind, and from the ground up to 1.2.
  pickUp->size = {1.8f, 1.2f, 4.6f};
  auto* animation = node->AddComponent<engine::Animation>();
  AddBumpClips(*animation);
  // Left empty here: no car model is added. The bump clips move this node and not the root, so a
  // knock leaves the body and pick-up volume in place.
  engine::Node* container = node->AddChild("ModelContainer");

  auto* player = node->AddComponent<Player>();
  player->rigidbody = body;
  player->animations = animation;
  player->modelTransform = container;
  player->modelContainer = container;
  player->smoke = AddSmoke(*node);
  player->glow = AddGlow(*node);
  // TuningOf leaves these three at CityTuning's defaults, so the car currently handles alike in
  // all four cities.
  player->steeringSensitivity = tuning.steeringSensitivity;
  player->acceleratorSensitivity = tuning.acceleratorSensitivity;
  player->flashDuration = tuning.flashDuration;
  return player;
}

Game* BuildGameScene(engine::Scene& scene) {
  const int city = CityOfScene(scene.Name());
  const CityTuning tuning = TuningOf(city);
  engine::Camera* camera = BuildCityCamera(scene, city);
  EnviromentFX* fx = BuildEnvironment(scene, camera, city, tuning);
  auto* model = scene.CreateNode("GameModel")->AddComponent<GameModel>();
  Audio* audio = BuildAudio(scene);

  engine::Node* world = scene.CreateNode("World");
  engine::Node* stage = scene.CreateNode("Stage");
  Player* player = BuildPlayerCar(scene, city);

  ControllerModel* tables = Controller::Model();
  auto* pools = scene.CreateNode("Pools")->AddComponent<Morvane::Utils::PoolerPart>();
  pools->id = "World";
  // Null tables are allowed and give unwarmed pools for the world templates.
  pools->PoolDefinitions = GamePoolDefinitions(tables ? &tables->Tables() : nullptr, CityTypeOfScene(scene.Name(), city));

  UI* hud = BuildHud(scene);

  auto* game = scene.CreateNode("Game")->AddComponent<Game>();
  game->display.Set(hud);
  Controller* controller = Controller::Instance();
  if (controller) game->analytics = controller->Analytics();
  game->model = model;
  game->gameCamera = camera;
  game->audio = audio;
  game->player = player;
  game->stageHolder = stage;
  game->enviromentFx = fx;
  // Roads, buildings, cars, obstacles and coins each get their own parent under "World", while the
  // stage stays a separate root.
  game->roadContainer = world->AddChild("Roads");
  game->leftBuildingsContainer = world->AddChild("LeftBuildings");
  game->rightBuildingsContainer = world->AddChild("RightBuildings");
  game->carsContainer = world->AddChild("Cars");
  game->obstacleContainer = world->AddChild("Obstacles");
  game->rewardCoinsContainer = world->AddChild("RewardCoins");
  game->coinsCurveLow = tuning.coinsCurveLow;
  game->coinsCurveHigh = tuning.coinsCurveHigh;
  game->bendCurveLow = tuning.bendCurveLow;
  game->bendCurveHigh = tuning.bendCurveHigh;
  game->sparksDelay = tuning.sparksDelay;
  // Kept last so that the flow receives a game whose fields are already filled in.
  if (controller) controller->Flow().Attach(*game, hud);
  return game;
}

}  // namespace content
