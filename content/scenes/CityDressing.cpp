/*
 * Dresses a city scene with camera, light, sky, fog and a still stretch of road with buildings,
 * traffic, coins and the player's car. DressCityScene turns the scene name into a city number from
 * 1 to 4, and that number selects the palette, road pieces, building styles and traffic.
 * BuildCityLook builds the camera first, since the sky's horizon depends on its field of view.
 * Light colour, fog and bend go partly into the shared renderer and global shader values, so the
 * city built last decides them. Models come from the engine's templates by name, and a name that
 * yields no node leaves a gap.
 */
#include "content/scenes/CityDressing.h"

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "content/models/BuildingModels.h"
#include "content/models/CityPalette.h"
#include "content/models/RoadModels.h"
#include "content/scenes/SkyBackdrop.h"
#include "content/templates/WorldTemplates.h"
#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/core/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/CommandBuffer.h"
#include "engine/render/Light.h"
#include "engine/render/Renderer.h"
#include "engine/render/Shader.h"
#include "game/RoadBend.h"
#include "game/RoadGeometry.h"

namespace content {

namespace {

namespace Road = Morvane::Gapdrive::Road;

constexpr float UNIT = Road::UNIT_DISTANCE;
constexpr int PIECES = 27;

// The road and building sequence of the still stretch: mostly straights with a junction now
// and then, and buildings drawn from the city's own styles in a fixed pattern.
std::string RoadAt(int city, int index) {
  const std::string prefix = "Road_City" + std::to_string(city) + "_";
  // Pieces 6, 15 and 24 are junctions in every city. This test comes first, so a junction wins
  // wherever two patterns meet.
  if (index % 9 == 6) return prefix + "Junction";
  if (city == 1 && index % 9 == 2) return prefix + "Crosswalk";
  if (city == 2 && index % 11 == 9) return prefix + "Bridge";
  return index % 2 == 0 ? std::string("Road_Straight") : prefix + "Straight";
}

void PlaceBuildings(engine::Templates& templates, engine::Node& parent, int city, bool left) {
  // The list must not be empty, because the fallback below takes its first entry.
  std::vector<const BuildingStyle*> styles = CityBuildings(city);
  // The pick count runs on from slot to slot, and the two sides start it differently so that they
  // don't mirror each other.
  int slot = 0, pick = left ? 3 : 0;
  while (slot < PIECES) {
    // Never run a wide building across the next junction, as the game's own layout does.
    int untilJunction = 0;
    while (slot + untilJunction < PIECES && RoadAt(city, slot + untilJunction).find("Junction") == std::string::npos) ++untilJunction;
    const BuildingStyle* style = nullptr;
    for (size_t tries = 0; tries < styles.size() && style == nullptr; ++tries) {
      const BuildingStyle* candidate = styles[static_cast<size_t>(pick++ * 7 + (left ? 1 : 0)) % styles.size()];
      // From slot 3 the junction at piece 6 leaves three pieces, so only styles up to size 3 pass.
      if (untilJunction == 0 || candidate->size <= untilJunction) style = candidate;
    }
    // Every candidate tried was too wide, so the first style is used regardless and the row still
    // advances.
    if (style == nullptr) style = styles.front();
    int last = slot + style->size - 1;
    if (engine::Node* b = templates.Instantiate(style->name, &parent)) {
      // A building's origin belongs to the last unit it spans. One of size 3 from slot 0 has last
      // = 2 and stands at z = 0, and the next starts at slot 3.
      b->localPosition = {left ? -Road::BUILDING_X : Road::BUILDING_X, 0.0f, static_cast<float>(last - 2) * UNIT};
      if (left) b->SetLocalEulerAngles({0.0f, 180.0f, 0.0f});
    }
    slot = last + 1;
  }
}

const char* TrafficOf(int city, int i) {
  static const std::vector<std::vector<const char*>> byCity = {
      {"Traffic_Sedan", "Traffic_Taxi", "Traffic_Hatchback", "Traffic_Bus", "Traffic_Police"},
      {"Traffic_Truck", "Traffic_Sedan", "Traffic_Van", "Traffic_ContainerTruck", "Traffic_Police"},
      {"Traffic_Hatchback", "Traffic_Pickup", "Traffic_Sedan", "Traffic_Van", "Traffic_Police"},
      {"Traffic_SportsCar", "Traffic_Taxi", "Traffic_Limo", "Traffic_Sedan", "Traffic_Bus"},
  };
  // The city must be 1 to 4, as nothing here checks it; the car index may be any non-negative
  // number and wraps round the list.
  const auto& list = byCity[static_cast<size_t>(city - 1)];
  return list[static_cast<size_t>(i) % list.size()];
}

}  // namespace

// The pointers lead into the list held by BuildingStyles and own nothing. Shared styles ignore
// their own city field: gas stations go to cities 1 and 3, billboards to 2 and 4.
std::vector<const BuildingStyle*> CityBuildings(int city) {
  std::vector<const BuildingStyle*> out;
  for (const BuildingStyle& s : BuildingStyles()) {
    bool shared = s.name.find("_Shared_") != std::string::npos;
    bool sharedHere = shared && ((s.name.find("GasStation") != std::string::npos && (city == 1 || city == 3)) ||
                                 (s.name.find("Billboard") != std::string::npos && (city == 2 || city == 4)));
    if (s.city == city && !shared) out.push_back(&s);
    if (sharedHere) out.push_back(&s);
  }
  return out;
}

// "City3" gives 3, while "City", "City5" and "City12" all give 1. The length is tested first, so
// reading the fifth character stays in bounds.
int CityOfScene(std::string_view sceneName) {
  if (sceneName.size() == 5 && sceneName.substr(0, 4) == "City" && sceneName[4] >= '1' && sceneName[4] <= '4') {
    return sceneName[4] - '0';
  }
  return 1;
}

float CityFieldOfView(float aspect) {
  // Written as a negation so that NaN is caught along with zero and negative shapes. Wider screens
  // keep the vertical field and simply see more at the sides.
  if (!(aspect > 0.0f) || aspect >= CAMERA_ASPECT) return CAMERA_FOV;
  // Keep the horizontal field of the framed shape: tan(h / 2) = aspect x tan(v / 2).
  const float halfTan = std::tan(glm::radians(CAMERA_FOV * 0.5f)) * CAMERA_ASPECT / aspect;
  // At half the framed aspect the tangent doubles, so a field of 60 degrees would open to about
  // 98.
  return glm::degrees(2.0f * std::atan(halfTan));
}

// The result is a fraction of the screen height. A pitch of 0 gives 0.5, and a pitch of 10 with a
// field of 60 gives about 0.65; a wider field pulls it back towards the middle.
float CityHorizon(float fieldOfView) {
  // The horizon sits where a level line meets the screen for this pitch and field of view.
  return 0.5f + 0.5f * std::tan(glm::radians(CAMERA_PITCH)) / std::tan(glm::radians(fieldOfView * 0.5f));
}

engine::Camera* BuildCityCamera(engine::Scene& scene, int city) {
  const CityPalette& p = PaletteOf(city);
  engine::Node* cameraNode = scene.CreateNode("Main Camera");
  cameraNode->tag = "MainCamera";
  cameraNode->localPosition = {0.0f, CAMERA_HEIGHT, CAMERA_BACK};
  cameraNode->SetLocalEulerAngles({CAMERA_PITCH, 0.0f, 0.0f});
  auto* camera = cameraNode->AddComponent<engine::Camera>();
  const int height = engine::Screen::Height();
  // A screen without height passes 0, which selects the default field and avoids a division by
  // zero. The shape is read only here, so a later resize needs the field and the sky's horizon
  // worked out again.
  camera->fieldOfView = CityFieldOfView(height > 0 ? static_cast<float>(engine::Screen::Width()) / static_cast<float>(height) : 0.0f);
  camera->nearClipPlane = 0.5f;
  camera->farClipPlane = 400.0f;
  camera->backgroundColor = p.fog;

  engine::Node* sun = scene.CreateNode("Directional Light");
  sun->SetLocalEulerAngles({48.0f, 28.0f, 0.0f});
  auto* light = sun->AddComponent<engine::Light>();
  light->color = p.sun;
  light->intensity = p.sunIntensity;
  engine::Renderer& renderer = engine::Renderer::Get();
  renderer.ambientColor = p.ambient;
  renderer.drawnShift = std::make_shared<Morvane::Gapdrive::RoadBend>();
  return camera;
}

engine::Camera* BuildCityLook(engine::Scene& scene, int city) {
  const CityPalette& p = PaletteOf(city);
  engine::Camera* camera = BuildCityCamera(scene, city);
  auto backdrop = std::make_shared<engine::CommandBuffer>("Sky");
  backdrop->Blit(BuildSkyTexture(city, CityHorizon(camera->fieldOfView)));
  // The sky is drawn before the opaque geometry, so the world paints over it.
  camera->AddCommandBuffer(engine::CameraEvent::BEFORE_OPAQUE, backdrop);
  engine::Shader::EnableKeyword("FOG_ON");
  engine::Shader::SetGlobalColor("_FogColor", p.fog);
  engine::Shader::SetGlobalFloat("_FogStart", p.fogStart);
  engine::Shader::SetGlobalFloat("_FogEnd", p.fogEnd);
  engine::Shader::EnableKeyword("CURVE_ON");
  // Even cities bend the opposite way to odd ones.
  engine::Shader::SetGlobalVector("_Curve", {city % 2 == 0 ? -5.0f : 5.0f, -1.5f, 0.0f, 0.0f});
  return camera;
}

engine::Node* BuildStaticStretch(engine::Scene& scene, int city) {
  engine::Templates& templates = engine::Engine::Instance().GetTemplates();
  engine::Node* root = scene.CreateNode("StaticStretch");
  engine::Node* roads = root->AddChild("Roads");
  for (int i = 0; i < PIECES; ++i) {
    if (engine::Node* piece = templates.Instantiate(RoadAt(city, i), roads)) {
      // Two pieces lie behind the origin, where the player's car stands; buildings use the same
      // offset to stay level with their pieces.
      piece->localPosition = {0.0f, 0.0f, static_cast<float>(i - 2) * UNIT - 0.01f};
    }
  }
  PlaceBuildings(templates, *root->AddChild("LeftBuildings"), city, true);
  PlaceBuildings(templates, *root->AddChild("RightBuildings"), city, false);

  engine::Node* cars = root->AddChild("Cars");
  // Each row fills two different lanes and leaves two open. Rows are 30 apart from z = 18, with
  // the second car 4 further on.
  const int rowLanes[][2] = {{1, 3}, {0, 2}, {2, 3}, {0, 1}, {1, 2}, {0, 3}};
  for (int row = 0; row < 6; ++row) {
    for (int k = 0; k < 2; ++k) {
      if (engine::Node* car = templates.Instantiate(TrafficOf(city, row * 2 + k), cars)) {
        car->localPosition = {Road::LANE_X[static_cast<size_t>(rowLanes[row][k])], 0.0f, 18.0f + static_cast<float>(row) * 30.0f + static_cast<float>(k) * 4.0f};
      }
    }
  }
  engine::Node* coins = root->AddChild("Coins");
  for (int i = 0; i < 8; ++i) {
    if (engine::Node* coin = templates.Instantiate(REWARD_COIN, coins)) {
      float z = 8.0f + static_cast<float>(i) * 4.5f;
      // The coins follow a sine curve from z = 8 to 39.5, staying on one side of the road and
      // nearing the outer lane's centre around z = 31.
      coin->localPosition = {Road::LANE_X.back() * std::sin(z * 0.05f), 0.5f, z};
      coin->SetLocalEulerAngles({0.0f, static_cast<float>(i) * 20.0f, 0.0f});
    }
  }
  if (engine::Node* player = templates.Instantiate(std::string(CAR_MODEL_PREFIX) + "Car03_Rookie", root)) {
    player->SetName("PlayerCar");
    player->localPosition = {Road::LANE_X[2], 0.0f, 0.0f};
  }
  return root;
}

void DressCityScene(engine::Scene& scene) {
  int city = CityOfScene(scene.Name());
  BuildCityLook(scene, city);
  BuildStaticStretch(scene, city);
}

}  // namespace content
