/*
 * Checks the dressed street scenery of the four cities by inspecting what was built instead of
 * comparing pictures. The scene tests register a scene that calls DressCityScene, load it, then
 * look up nodes by name and read the global shader values it left behind. The style and scene-name
 * tests need no engine fixture and query the content functions directly. The framing tests dress
 * no city: they place a bare camera from the shared camera constants and project the corners of a
 * car through it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include <glm/glm.hpp>

#include "content/models/BuildingModels.h"
#include "content/models/CarModels.h"
#include "content/models/CityPalette.h"
#include "content/models/RoadModels.h"
#include "content/scenes/CityDressing.h"
#include "content/templates/CarIconBaker.h"
#include "content/templates/WorldTemplates.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Renderer.h"
#include "engine/render/Shader.h"
#include "engine/render/Sprite.h"
#include "game/RoadGeometry.h"
#include "tests/support/EngineFixture.h"

namespace {

class CityDressingTest : public testing_support::EngineFixture {
 protected:
  // The base fixture is constructed first, so the engine already exists here, and the templates
  // are in place before a test body builds a scene.
  CityDressingTest() { content::RegisterWorldTemplates(*engine); }
};

TEST(CityOfSceneTest, ReadsTheCityNumberFromTheSceneName) {
  // City5, Boot and a bare City all give 1, so a name without a known city still yields a usable
  // number. City12 gives 1 and not 2, so the last digit alone does not decide.
  const std::vector<std::pair<std::string, int>> cases = {
      {"City1", 1}, {"City2", 2}, {"City3", 3}, {"City4", 4}, {"City5", 1}, {"Boot", 1}, {"City", 1}, {"City12", 1}};
  for (const auto& [name, city] : cases) EXPECT_EQ(content::CityOfScene(name), city) << name;
}

// Each city's streets use all of its own styles and exactly one shared one, which the gallery
// relies on to show the same buildings.
TEST(CityBuildingsTest, EachCityGetsItsOwnStylesAndOneSharedOne) {
  // The empty entry at index 0 lets the city number index the array directly; city 3 reads
  // "GasStation".
  const char* sharedOf[] = {"", "GasStation", "Billboard", "GasStation", "Billboard"};
  for (int city = 1; city <= 4; ++city) {
    size_t own = 0;
    for (const content::BuildingStyle& s : content::BuildingStyles()) {
      // Shared styles are left out by name even when their city field matches, so this counts the
      // city's own styles only.
      if (s.city == city && s.name.find("_Shared_") == std::string::npos) ++own;
    }
    ASSERT_GT(own, 0u) << city;
    size_t listedOwn = 0;
    std::vector<std::string> shared;
    for (const content::BuildingStyle* s : content::CityBuildings(city)) {
      if (s->name.find("_Shared_") != std::string::npos) {
        shared.push_back(s->name);
      } else {
        EXPECT_EQ(s->city, city) << s->name;
        ++listedOwn;
      }
    }
    EXPECT_EQ(listedOwn, own) << city;
    // Has to stop the test on failure, because the next check reads the first element.
    ASSERT_EQ(shared.size(), 1u) << city;
    EXPECT_NE(shared[0].find(sharedOf[city]), std::string::npos) << city << " " << shared[0];
  }
}

TEST_F(CityDressingTest, EveryCityGetsCameraSunFogAndAStretchOfRoad) {
  for (int city = 1; city <= 4; ++city) {
    const std::string name = "City" + std::to_string(city);
    // The builder receives the scene alone and captures no city number, so which city to dress
    // must come from the scene itself.
    engine->RegisterScene(name, [](engine::Scene& scene) { content::DressCityScene(scene); });
    engine::Scene* scene = engine->LoadSceneNow(name);
    ASSERT_NE(scene, nullptr);
    engine::Node* cameraNode = scene->FindRoot("Main Camera");
    ASSERT_NE(cameraNode, nullptr) << name;
    EXPECT_EQ(cameraNode->tag, "MainCamera");
    auto* camera = cameraNode->GetComponent<engine::Camera>();
    ASSERT_NE(camera, nullptr);
    // Behind and above the player's car, looking down the road.
    EXPECT_LT(cameraNode->Position().z, 0.0f);
    EXPECT_GT(cameraNode->Position().y, 2.0f);
    EXPECT_EQ(camera->CommandBufferCount(engine::CameraEvent::BEFORE_OPAQUE), 1u) << "sky backdrop";
    ASSERT_NE(scene->FindRoot("Directional Light"), nullptr);
    EXPECT_NE(scene->FindRoot("Directional Light")->GetComponent<engine::Light>(), nullptr);
    EXPECT_TRUE(engine::Shader::IsKeywordEnabled("FOG_ON"));
    EXPECT_TRUE(engine::Shader::IsKeywordEnabled("CURVE_ON"));
    // Shader globals outlive a scene, so each city has to set its own fog distance; a value left
    // by the previous pass of the loop fails here wherever the two palettes differ.
    EXPECT_FLOAT_EQ(engine::Shader::GetGlobalFloat("_FogEnd"), content::PaletteOf(city).fogEnd);
    // The fog fades into the colour the camera clears to, so the horizon has no seam.
    EXPECT_EQ(camera->backgroundColor, content::PaletteOf(city).fog);

    engine::Node* stretch = scene->FindRoot("StaticStretch");
    ASSERT_NE(stretch, nullptr);
    engine::Node* roads = stretch->Find("Roads");
    ASSERT_NE(roads, nullptr);
    EXPECT_EQ(roads->ChildCount(), 27u) << name;
    EXPECT_FLOAT_EQ(roads->Child(0)->Position().z, -16.01f);
    EXPECT_GT(stretch->Find("LeftBuildings")->ChildCount(), 5u);
    EXPECT_GT(stretch->Find("RightBuildings")->ChildCount(), 5u);
    EXPECT_GT(stretch->Find("Cars")->ChildCount(), 0u);
    EXPECT_NE(stretch->Find("PlayerCar"), nullptr);
  }
  // Looked at once after the loop, so a warning from any of the four cities fails the test.
  EXPECT_TRUE(log.Of(engine::LogLevel::WARNING).empty());
}

TEST_F(CityDressingTest, LeftBuildingsFaceTheRoad) {
  engine->RegisterScene("City1", [](engine::Scene& scene) { content::DressCityScene(scene); });
  engine::Scene* scene = engine->LoadSceneNow("City1");
  engine::Node* left = scene->FindRoot("StaticStretch")->Find("LeftBuildings");
  ASSERT_GT(left->ChildCount(), 0u);
  for (size_t i = 0; i < left->ChildCount(); ++i) {
    engine::Node* b = left->Child(i);
    EXPECT_FLOAT_EQ(b->Position().x, -Morvane::Gapdrive::Road::BUILDING_X);
    // Turned half a turn: its local -x (the street front) points to +x, the road.
    glm::vec3 front = b->TransformPoint({-1, 0, 0}) - b->Position();
    // Subtracting the position leaves only the direction. Half a turn about the vertical takes
    // (-1, 0, 0) to (1, 0, 0), so x is about 1; an unturned building would give -1.
    EXPECT_GT(front.x, 0.9f);
  }
}

TEST_F(CityDressingTest, CarIconsAreRegisteredForEveryPlayerCarBeforeAnyRendering) {
  // Constructing the baker is enough to register the icon sprites. The bake then fails for lack of
  // a graphics context, yet each sprite must already exist with a texture of the final size.
  content::CarIconBaker baker;
  EXPECT_FALSE(baker.BakeNow()) << "no graphics context in tests";
  EXPECT_FALSE(baker.Baked());
  for (const content::CarStyle& s : content::PlayerCarStyles()) {
    auto sprite = engine::Renderer::Get().LoadSprite(std::string(content::CAR_ICON_PREFIX) + s.name);
    ASSERT_NE(sprite, nullptr) << s.name;
    EXPECT_EQ(sprite->GetTexture()->Width(), content::CAR_ICON_SIZE);
    // The sprite and the baker must share one texture object, so that pixels baked later appear in
    // sprites already handed out.
    EXPECT_EQ(baker.IconTexture(s.name), sprite->GetTexture());
  }
}

}  // namespace

namespace {

// The player's car steered to either limit, at either end of its range along the road, sits on
// the asphalt inside the edge lines, whole on the screen (tail included), on the 9:16 screen
// the city is framed for and on taller and wider ones.
class CityFramingTest : public testing_support::EngineFixture {};

TEST_F(CityFramingTest, ACarAtTheSteeringLimitIsOnTheRoadAndWholeOnScreen) {
  // Width and length are maximised separately, so the resulting box may match no single car, but
  // no player car exceeds it.
  float halfWidth = 0.0f, halfLength = 0.0f;
  for (const content::CarStyle& s : content::PlayerCarStyles()) {
    halfWidth = std::max(halfWidth, s.width / 2.0f);
    halfLength = std::max(halfLength, s.length / 2.0f);
  }
  // CAR_MAX_X limits the car's centre, so half the greatest width is added to reach its outer
  // side.
  const float edge = Morvane::Gapdrive::Road::CAR_MAX_X + halfWidth;
  EXPECT_LE(edge, Morvane::Gapdrive::Road::EDGE_LINE_X) << "the car's side crosses the edge line";

  engine::Node* node = MakeRoot();
  node->localPosition = {0.0f, content::CAMERA_HEIGHT, content::CAMERA_BACK};
  node->SetLocalEulerAngles({content::CAMERA_PITCH, 0.0f, 0.0f});
  auto* camera = node->AddComponent<engine::Camera>();
  // The aspects run from 0.45 (1080x2400) through 0.5625 (9:16, at two sizes) to about 1.78
  // (1280x720), covering screens narrower and wider than the framed one.
  for (const auto& [width, height] : std::vector<std::pair<int, int>>{{540, 960}, {1080, 2400}, {1080, 1920}, {390, 844}, {1280, 720}}) {
    SCOPED_TRACE(std::to_string(width) + "x" + std::to_string(height));
    const float aspect = static_cast<float>(width) / static_cast<float>(height);
    camera->SetAspect(aspect);
    // The field of view depends on the aspect, so both must be set again for every screen size
    // before projecting.
    camera->fieldOfView = content::CityFieldOfView(aspect);
    // The car's place along the road runs from 0.5 (slowest) to 2 (fastest) in the level table.
    for (float side : {-1.0f, 1.0f}) {
      for (float z : {0.5f, 2.0f}) {
        for (float along : {-halfLength, halfLength}) {
          // Corners lie at ground level. The one nearest the camera is the tail of the slowest
          // car, at 0.5 minus half the length.
          const glm::vec3 corner(side * edge, 0.0f, z + along);
          const glm::vec3 seen = camera->WorldToViewportPoint(corner);
          EXPECT_GT(seen.x, 0.0f) << "corner " << corner.x << ", " << corner.z;
          EXPECT_LT(seen.x, 1.0f) << "corner " << corner.x << ", " << corner.z;
          EXPECT_GT(seen.y, 0.0f) << "corner " << corner.x << ", " << corner.z;
        }
      }
    }
  }
}

TEST(CityFieldOfViewTest, TallerScreensWidenTheViewToKeepTheRoadsWidth) {
  EXPECT_FLOAT_EQ(content::CityFieldOfView(9.0f / 16.0f), content::CAMERA_FOV);
  // Screens wider than 9:16 keep the same vertical field, so they simply show more at the sides.
  EXPECT_FLOAT_EQ(content::CityFieldOfView(16.0f / 9.0f), content::CAMERA_FOV);
  const float tall = content::CityFieldOfView(1080.0f / 2400.0f);
  EXPECT_GT(tall, content::CAMERA_FOV);
  // The horizontal field is the framed one.
  const auto halfTan = [](float degrees) { return std::tan(glm::radians(degrees) / 2.0f); };
  // The tangent of half the horizontal field is that of half the vertical field times the aspect.
  // Going from 0.5625 to 0.45 therefore needs the vertical tangent to grow by 0.5625 / 0.45 =
  // 1.25.
  EXPECT_NEAR(halfTan(tall) * 1080.0f / 2400.0f, halfTan(content::CAMERA_FOV) * 9.0f / 16.0f, 1e-5f);
  EXPECT_LT(content::CityHorizon(tall), content::CityHorizon(content::CAMERA_FOV)) << "the horizon comes down with it";
}

}  // namespace
