/*
 * Checks camera geometry, layer masks, the choice of main camera and command buffer bookkeeping
 * without a GL context. The fixture gives the camera a 200 x 100 target, so the aspect is 2 and
 * expected screen points are in those pixels, with y growing upwards and z holding the distance
 * ahead. Projection results are fed back through the inverse call to check that both directions
 * agree.
 */
#include <gtest/gtest.h>

#include "engine/render/Camera.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Renderer.h"
#include "tests/support/EngineFixture.h"

using namespace engine;

namespace {

class CameraTest : public testing_support::EngineFixture {
 protected:
  void SetUp() override {
    root = MakeRoot();
    node = root->AddChild("Camera");
    camera = node->AddComponent<Camera>();
    camera->SetTargetTexture(std::make_shared<RenderTexture>(200, 100));
  }
  Node* root = nullptr;
  Node* node = nullptr;
  Camera* camera = nullptr;
};

TEST_F(CameraTest, AspectFollowsTargetUnlessSet) {
  EXPECT_FLOAT_EQ(camera->Aspect(), 2.0f);
  camera->SetAspect(0.5f);
  EXPECT_FLOAT_EQ(camera->Aspect(), 0.5f);
  // An aspect set by hand stays until it is reset; with neither that nor a target, the screen's
  // size decides.
  camera->ResetAspect();
  camera->SetTargetTexture(nullptr);
  EXPECT_FLOAT_EQ(camera->Aspect(), static_cast<float>(Screen::Width()) / static_cast<float>(Screen::Height()));
}

TEST_F(CameraTest, PointsAheadProjectIntoTheView) {
  node->localPosition = {0, 0, -10};
  struct Case {
    glm::vec3 world;
    glm::vec3 screen;
  };
  // Vertical half-height at distance 10 with 60 degrees: 10 * tan(30) = 5.7735.
  const float h = 10.0f * std::tan(glm::radians(30.0f));
  // With aspect 2 the half-width at distance 10 is 2 * h, so x = 2 * h lands on the right edge,
  // 200. For (-h, -h / 2), x is 100 - 100 / 2 = 50 and y is 50 - 50 / 2 = 25.
  const Case cases[] = {
      {{0, 0, 0}, {100, 50, 10}},
      {{0, h, 0}, {100, 100, 10}},
      {{2 * h, 0, 0}, {200, 50, 10}},
      {{-h, -h / 2, 0}, {50, 25, 10}},
  };
  for (const Case& c : cases) {
    glm::vec3 s = camera->WorldToScreenPoint(c.world);
    EXPECT_NEAR(s.x, c.screen.x, 1e-3f);
    EXPECT_NEAR(s.y, c.screen.y, 1e-3f);
    EXPECT_NEAR(s.z, c.screen.z, 1e-3f);
    glm::vec3 back = camera->ScreenToWorldPoint(s);
    EXPECT_NEAR(glm::distance(back, c.world), 0.0f, 1e-3f);
  }
}

TEST_F(CameraTest, RotatedCameraLooksAlongItsForward) {
  node->SetLocalEulerAngles({0, 90, 0});  // now looking along +x
  glm::vec3 s = camera->WorldToScreenPoint({10, 0, 0});
  EXPECT_NEAR(s.x, 100.0f, 1e-3f);
  EXPECT_NEAR(s.z, 10.0f, 1e-3f);
  glm::vec3 origin, direction;
  camera->ScreenPointToRay({100, 50}, origin, direction);
  EXPECT_NEAR(direction.x, 1.0f, 1e-4f);
}

TEST_F(CameraTest, OrthographicSizeIsHalfHeight) {
  camera->orthographic = true;
  camera->orthographicSize = 5.0f;
  node->localPosition = {0, 0, -3};
  // Half-height 5 and aspect 2 give half-width 10, so (10, 5) is the top right corner at any
  // depth. The depth is 7 - (-3) = 10, and on the way back 4 ahead of z = -3 is z = 1.
  glm::vec3 top = camera->WorldToScreenPoint({10, 5, 7});
  EXPECT_NEAR(top.x, 200.0f, 1e-3f);
  EXPECT_NEAR(top.y, 100.0f, 1e-3f);
  EXPECT_NEAR(top.z, 10.0f, 1e-3f);
  glm::vec3 back = camera->ScreenToWorldPoint({100, 50, 4});
  EXPECT_NEAR(glm::distance(back, glm::vec3(0, 0, 1)), 0.0f, 1e-3f);
}

TEST_F(CameraTest, SeesOnlyMaskedLayers) {
  camera->cullingMask = LayerMask::GetMask({"Snapshot", "UI"});
  EXPECT_TRUE(camera->SeesLayer(8));
  EXPECT_TRUE(camera->SeesLayer(5));
  EXPECT_FALSE(camera->SeesLayer(0));
  // A shift that wraps at 32 bits would turn 40 into 8, which is in this mask, so layer numbers
  // past the end must be rejected.
  EXPECT_FALSE(camera->SeesLayer(40));
  EXPECT_EQ(LayerMask::NameToLayer("Snapshot"), 8);
  EXPECT_EQ(LayerMask::NameToLayer("Nope"), -1);
  EXPECT_EQ(LayerMask::NameToLayer(""), -1);
}

// An enabled camera without the tag serves as the fallback. Disabling a camera also takes it out
// of the renderer's list, which leaves one.
TEST_F(CameraTest, MainPrefersTaggedEnabledCamera) {
  EXPECT_EQ(Camera::Main(), camera);
  Node* other = root->AddChild("Main");
  other->tag = "MainCamera";
  Camera* main = other->AddComponent<Camera>();
  EXPECT_EQ(Camera::Main(), main);
  main->SetEnabled(false);
  EXPECT_EQ(Camera::Main(), camera);
  EXPECT_EQ(Renderer::Get().Cameras().size(), 1u);
}

TEST_F(CameraTest, CommandBuffersAreKeptPerEvent) {
  auto a = std::make_shared<CommandBuffer>("a");
  auto b = std::make_shared<CommandBuffer>("b");
  camera->AddCommandBuffer(CameraEvent::BEFORE_OPAQUE, a);
  camera->AddCommandBuffer(CameraEvent::BEFORE_OPAQUE, a);
  camera->AddCommandBuffer(CameraEvent::AFTER_EVERYTHING, a);
  camera->AddCommandBuffer(CameraEvent::BEFORE_OPAQUE, b);
  camera->AddCommandBuffer(CameraEvent::BEFORE_OPAQUE, nullptr);
  // Adding a buffer twice to one event counts once and a null is ignored, which leaves a and b.
  // The same buffer may sit under two events, and removing it from one keeps it in the other.
  EXPECT_EQ(camera->CommandBufferCount(CameraEvent::BEFORE_OPAQUE), 2u);
  camera->RemoveCommandBuffer(CameraEvent::BEFORE_OPAQUE, a);
  EXPECT_EQ(camera->CommandBufferCount(CameraEvent::BEFORE_OPAQUE), 1u);
  EXPECT_EQ(camera->CommandBufferCount(CameraEvent::AFTER_EVERYTHING), 1u);
  camera->RemoveAllCommandBuffers();
  EXPECT_EQ(camera->CommandBufferCount(CameraEvent::AFTER_EVERYTHING), 0u);
}

TEST_F(CameraTest, DrawingWithoutContextIsHarmless) {
  camera->Render();
  Frames(2);
  EXPECT_EQ(Renderer::Get().LastFrameStats().cameras, 0);
}

}  // namespace
