/*
 * Checks how objects under a holder node are framed by a dedicated camera and rendered to a
 * texture. DoPositionCamera places the camera and sets its clip planes from the content's bounds;
 * SnapshotInternal goes on to render and then puts layers and camera back. Most checks read the
 * state of nodes and camera, and the last test reads pixels. The static entry points go through
 * the one registered instance.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/platform/sdl/Window.h"
#include "engine/render/Camera.h"
#include "engine/render/LayerMask.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderTexture.h"
#include "tests/support/EngineFixture.h"
#include "ui/SnapshotFactory.h"

using namespace engine;

namespace {

class SnapshotFactoryTest : public testing_support::EngineFixture {
 protected:
  void SetUp() override {
    root = MakeRoot();
    // The camera and holder are assigned to the factory before EndConstruction closes the build of
    // the set.
    engine->BeginConstruction();
    Node* set = root->AddChild("SnapshotSet");
    Node* cameraNode = set->AddChild("Camera");
    camera = cameraNode->AddComponent<Camera>();
    camera->cullingMask = LayerMask::Bit(LayerMask::NameToLayer("Snapshot"));
    camera->backgroundColor = Colors::WHITE;
    holder = set->AddChild("Holder");
    factory = set->AddComponent<SnapshotFactory>();
    factory->cameraRender = camera;
    factory->holder = holder;
    engine->EndConstruction(set);
  }

  /// A cube of `size` under `parent` at `position`, drawn red.
  Node* AddCube(Node* parent, const glm::vec3& position, float size = 1.0f, const char* name = "Cube") {
    // The cubes are red and the camera clears to white, so a pixel tells content from background.
    MeshData data;
    data.AddBox(glm::vec3(0.0f), glm::vec3(size), Colors::WHITE);
    auto material = Material::Create("Unlit");
    material->SetMainColor(Colors::RED);
    Node* node = parent->AddChild(name);
    node->localPosition = position;
    node->AddComponent<MeshRenderer>(Mesh::Create(data), material);
    return node;
  }

  Node* root = nullptr;
  Node* holder = nullptr;
  Camera* camera = nullptr;
  SnapshotFactory* factory = nullptr;
};

TEST_F(SnapshotFactoryTest, CreationSetsInstanceAndDisablesCamera) {
  EXPECT_EQ(SnapshotFactory::Instance.Get(), factory);
  EXPECT_EQ(SnapshotFactory::Holder(), holder);
  EXPECT_FALSE(camera->Enabled());
  engine::Destroy(factory);
  EXPECT_EQ(SnapshotFactory::Holder(), nullptr);
  // With the factory gone, the static call returns null instead of reaching for a destroyed
  // instance.
  EXPECT_EQ(SnapshotFactory::Snapshot({64, 64}, {}, {}, ""), nullptr);
}

TEST_F(SnapshotFactoryTest, FramesUnitCubeByAspect) {
  AddCube(holder, {0, 0, 0});
  struct Case {
    glm::vec2 size;
    float cameraZ;
    float nearClip;
    float farClip;
  };
  // r is the radius of the sphere around a unit cube, half its diagonal: about 0.866. t is the
  // tangent of a 30 degree half angle, about 0.577, so the sphere fits at a distance of r / t =
  // 1.5.
  const float r = std::sqrt(0.75f);
  const float t = std::tan(glm::radians(30.0f));
  // The clip planes lie 2r before and behind the content's centre, with the near one held at 0.01
  // or more. At distance 1.5 the near plane would be 1.5 - 1.732, below zero, so 0.01 applies. The
  // tall image doubles the distance to 3, which gives 1.268.
  const Case cases[] = {
      {{256, 128}, -r / t, 0.01f, r / t + 2 * r},          // wide: f = 1
      {{256, 256}, -r / t, 0.01f, r / t + 2 * r},          // square
      {{128, 256}, -2 * r / t, 2 * r / t - 2 * r, 2 * r / t + 2 * r},  // tall: twice as far
  };
  for (const Case& c : cases) {
    factory->DoPositionCamera(c.size, glm::vec3(0.0f), glm::vec3(0.0f));
    SCOPED_TRACE(c.size.x / c.size.y);
    EXPECT_NEAR(camera->GetNode()->Position().z, c.cameraZ, 1e-4f);
    EXPECT_NEAR(camera->GetNode()->Position().x, 0.0f, 1e-5f);
    EXPECT_NEAR(camera->nearClipPlane, c.nearClip, 1e-4f);
    EXPECT_NEAR(camera->farClipPlane, c.farClip, 1e-4f);
    EXPECT_FLOAT_EQ(camera->Aspect(), c.size.x / c.size.y);
  }
  // The figures of the wide case written out.
  factory->DoPositionCamera({256, 128}, glm::vec3(0.0f), glm::vec3(0.0f));
  EXPECT_NEAR(camera->GetNode()->Position().z, -1.5f, 0.001f);
  EXPECT_NEAR(camera->farClipPlane, 3.232f, 0.001f);
  EXPECT_TRUE(camera->Enabled()) << "framing alone leaves the camera on";
}

TEST_F(SnapshotFactoryTest, RotationOrbitsAndOffsetShiftsInCameraAxes) {
  AddCube(holder, {2, 0, 0});
  const float distance = std::sqrt(0.75f) / std::tan(glm::radians(30.0f));
  // A yaw of 90 degrees makes the camera look along +X, so it stands 1.5 before the cube at x = 2,
  // which is x = 0.5.
  factory->DoPositionCamera({64, 64}, glm::vec3(0.0f), glm::vec3(0.0f, 90.0f, 0.0f));
  EXPECT_NEAR(glm::distance(camera->GetNode()->Position(), glm::vec3(2 - distance, 0, 0)), 0.0f, 1e-4f);
  EXPECT_NEAR(camera->GetNode()->Forward().x, 1.0f, 1e-5f) << "still looking at the content";

  // Half a radius further forward: the clip planes follow the shorter distance.
  const float r = std::sqrt(0.75f);
  // The offset counts in radii along the camera's own axes: 0.5 on its forward axis moves it 0.433
  // along world X, to about 0.933.
  factory->DoPositionCamera({64, 64}, glm::vec3(0.0f, 0.0f, 0.5f), glm::vec3(0.0f, 90.0f, 0.0f));
  EXPECT_NEAR(camera->GetNode()->Position().x, 2 - distance + 0.5f * r, 1e-4f);
  EXPECT_NEAR(camera->farClipPlane, distance - 0.5f * r + 2 * r, 1e-4f);
}

TEST_F(SnapshotFactoryTest, ContentReturnsToOneLayerAndCameraSwitchesOff) {
  Node* body = AddCube(holder, {0, 0, 0}, 1.0f, "Body");
  Node* wheel = AddCube(body, {0.5f, 0, 0}, 0.3f, "Wheel");
  Node* glass = AddCube(holder, {0, 0.5f, 0}, 0.4f, "Glass");
  body->layer = 3;
  wheel->layer = 5;
  glass->layer = 7;
  holder->layer = 2;
  // Fractional sizes round to whole pixels: 32.4 by 15.6 becomes 32 by 16.
  auto texture = factory->SnapshotInternal({32.4f, 15.6f}, glm::vec3(0.0f), glm::vec3(0.0f), "");
  ASSERT_NE(texture, nullptr);
  EXPECT_EQ(texture->Width(), 32);
  EXPECT_EQ(texture->Height(), 16);
  EXPECT_EQ(texture->antiAliasing, 8);
  // The last descendant in tree order sets the layer every part returns to.
  EXPECT_EQ(body->layer, 7);
  EXPECT_EQ(wheel->layer, 7);
  EXPECT_EQ(glass->layer, 7);
  EXPECT_EQ(holder->layer, 2) << "the holder itself is never moved";
  EXPECT_FALSE(camera->Enabled());
  EXPECT_EQ(camera->TargetTexture(), nullptr);
  // The factory holds no entries of this snapshot once the call has returned.
  EXPECT_TRUE(factory->list.empty());
  EXPECT_TRUE(factory->listMesh.empty());
  EXPECT_TRUE(log.Has("3")) << "the number of renderers is logged";
}

TEST_F(SnapshotFactoryTest, InactivePartsAreLeftWhereTheyAre) {
  Node* shown = AddCube(holder, {0, 0, 0}, 1.0f, "Shown");
  Node* hidden = AddCube(holder, {0, 0, 0}, 1.0f, "Hidden");
  // Hidden is last in tree order, yet Shown must return to 0 and not to 4: an inactive part
  // neither moves nor sets the layer for the others.
  hidden->layer = 4;
  hidden->SetActive(false);
  factory->SnapshotInternal({16, 16}, {}, {}, "");
  EXPECT_EQ(hidden->layer, 4);
  EXPECT_EQ(shown->layer, 0);
}

TEST_F(SnapshotFactoryTest, BadRequestsWarnAndReturnNothing) {
  // A width of 0.4 rounds to 0, and the warning names the rounded size.
  EXPECT_EQ(factory->SnapshotInternal({0.4f, 64}, {}, {}, ""), nullptr);
  EXPECT_TRUE(log.Has("SnapshotFactory: cannot render a 0x64 snapshot"));
  factory->holder.Reset();
  EXPECT_EQ(factory->SnapshotInternal({64, 64}, {}, {}, ""), nullptr);
  EXPECT_TRUE(log.Has("SnapshotFactory: no holder to render with"));
}

TEST_F(SnapshotFactoryTest, RendersOnlyTheContentOverWhite) {
  Window window;
  WindowConfig config;
  config.headless = true;
  config.width = 32;
  config.height = 32;
  std::string error;
  // Reading pixels needs a real rendering context, so the test is skipped where no window can be
  // opened.
  if (!window.Open(config, error)) GTEST_SKIP() << error;
  AddCube(holder, {0, 0, 0});
  AddCube(root, {0, 0, 0}, 5.0f, "SceneCube");  // on the default layer: not in the snapshot
  auto texture = factory->SnapshotInternal({64, 32}, {}, {}, "");
  ASSERT_NE(texture, nullptr);
  Color centre = texture->ReadPixel(32, 16);
  // At 64 by 32 the cube covers the middle of the image and stays clear of this corner, which
  // shows the background.
  Color corner = texture->ReadPixel(1, 1);
  EXPECT_GT(centre.r, 0.9f);
  EXPECT_LT(centre.g, 0.1f);
  EXPECT_GT(corner.g, 0.9f) << "background is white";
  EXPECT_GT(corner.b, 0.9f);
}

}  // namespace
