/*
 * Checks how EnviromentFX turns its public fields into global shader values, shader keywords and a
 * command buffer on the camera. The fixture builds the component on an inactive node, so a test
 * can set the fields first and then activate the node to run the enabling step with them. Later
 * changes to the fog, curve and switch fields are picked up by the next frame, while SetCurve and
 * BackgroundDraw act at once. Tests read the results from Shader, the camera and the backdrop
 * image, not from the component alone.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/render/Camera.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture.h"
#include "engine/ui/RawImage.h"
#include "game/EnviromentFX.h"
#include "tests/support/EngineFixture.h"

using namespace engine;
using Morvane::Gapdrive::EnviromentFX;

namespace {

class EnviromentFXTest : public testing_support::EngineFixture {
 protected:
  void SetUp() override {
    root = MakeRoot();
    camera = root->AddChild("Camera")->AddComponent<Camera>();
    image = root->AddChild("Backdrop")->AddComponent<RawImage>();
    fxNode = root->AddChild("Fx");
    // Inactive before the component is added, so enabling waits until the camera, image and
    // texture are in place.
    fxNode->SetActive(false);
    fx = fxNode->AddComponent<EnviromentFX>();
    fx->mainCamera = camera;
    fx->background = image;
    fx->backgroundTexture = Texture::Solid(4, 4, Colors::BLUE);
  }
  // Counts on whatever camera the member points to now, so a test that replaces the camera must
  // update the member as well.
  size_t Attached() const { return camera->CommandBufferCount(CameraEvent::BEFORE_OPAQUE); }

  Node* root = nullptr;
  Node* fxNode = nullptr;
  Camera* camera = nullptr;
  RawImage* image = nullptr;
  EnviromentFX* fx = nullptr;
};

TEST_F(EnviromentFXTest, SetCurveSlidesBackdropAgainstTheBend) {
  fxNode->SetActive(true);
  fx->SetCurve(10.0f);
  // The backdrop moves by -0.02 per unit of curve: 10 gives -0.2 and -5 gives 0.1.
  EXPECT_FLOAT_EQ(image->UvRect().x, -0.2f);
  EXPECT_EQ(Shader::GetGlobalVector("_Curve").x, 10.0f);
  fx->SetCurve(-5.0f);
  EXPECT_FLOAT_EQ(image->UvRect().x, 0.1f);
  EXPECT_FLOAT_EQ(image->UvRect().width, 1.0f) << "only x moves";
  fx->background.Reset();
  fx->SetCurve(3.0f);
  EXPECT_EQ(fx->_Curve.x, 3.0f) << "without a backdrop the curve is still sent";
}

TEST_F(EnviromentFXTest, FogValuesWaitUntilFogIsOn) {
  fxNode->SetActive(true);
  fx->m_FogStart = 20.0f;
  fx->m_FogEnd = 80.0f;
  fx->m_FogColor = Colors::RED;
  Frames(1);
  EXPECT_FALSE(Shader::IsKeywordEnabled("FOG_ON"));
  // HasGlobal shows that the value was never sent, which reading it as a number could not prove.
  EXPECT_FALSE(Shader::HasGlobal("_FogStart"));
  EXPECT_FALSE(Shader::HasGlobal("_FogColor"));

  fx->m_ActiveFog = true;
  Frames(1);
  EXPECT_TRUE(Shader::IsKeywordEnabled("FOG_ON"));
  EXPECT_EQ(Shader::GetGlobalFloat("_FogStart"), 20.0f);
  EXPECT_EQ(Shader::GetGlobalFloat("_FogEnd"), 80.0f);
  EXPECT_EQ(Shader::GetGlobalColor("_FogColor"), Colors::RED);

  // Within 0.001 of the last sent value is no change; beyond it is.
  Shader::SetGlobalFloat("_FogStart", -7.0f);
  // The -7 written straight to the shader is a marker: it survives only if the component sends
  // nothing. 20.0005 is 0.0005 from the 20 sent last, so nothing goes out.
  fx->m_FogStart = 20.0005f;
  Frames(1);
  EXPECT_EQ(Shader::GetGlobalFloat("_FogStart"), -7.0f);
  // Compared with the value last sent, 20, and not with the marker: the difference of 0.01 is over
  // the limit, so this one is sent.
  fx->m_FogStart = 20.01f;
  Frames(1);
  EXPECT_FLOAT_EQ(Shader::GetGlobalFloat("_FogStart"), 20.01f);

  fx->m_ActiveFog = false;
  // Changed together with switching off: the keyword goes, but the new end stays unsent and the
  // shader keeps 80.
  fx->m_FogEnd = 50.0f;
  Frames(1);
  EXPECT_FALSE(Shader::IsKeywordEnabled("FOG_ON"));
  EXPECT_EQ(Shader::GetGlobalFloat("_FogEnd"), 80.0f);
}

TEST_F(EnviromentFXTest, DefaultFogIsSentWhenFogStartsOn) {
  // The last-sent values start at -1 and white, so grey 0..10 goes out on the first frame.
  fx->m_ActiveFog = true;
  fxNode->SetActive(true);
  // The keyword is on as soon as the node is activated, before a frame has run.
  EXPECT_TRUE(Shader::IsKeywordEnabled("FOG_ON"));
  Frames(1);
  EXPECT_EQ(Shader::GetGlobalFloat("_FogStart"), 0.0f);
  EXPECT_TRUE(Shader::HasGlobal("_FogStart"));
  EXPECT_EQ(Shader::GetGlobalFloat("_FogEnd"), 10.0f);
  EXPECT_EQ(Shader::GetGlobalColor("_FogColor"), Colors::GREY);
}

TEST_F(EnviromentFXTest, BackgroundDrawAttachesOnceAndDetaches) {
  fxNode->SetActive(true);
  EXPECT_EQ(Attached(), 0u);
  EXPECT_TRUE(fx->BackgroundDraw(true));
  // The return value says whether the backdrop is being drawn, so a repeated call answers true as
  // well, without attaching a second buffer.
  EXPECT_TRUE(fx->BackgroundDraw(true));
  EXPECT_EQ(Attached(), 1u);
  ASSERT_NE(fx->BackdropCommands(), nullptr);
  ASSERT_EQ(fx->BackdropCommands()->Count(), 1u);
  EXPECT_EQ(fx->BackdropCommands()->Commands()[0].kind, CommandBuffer::Kind::BLIT);
  // Held across the detach, so the last check can tell the same list from a newly built one.
  auto list = fx->BackdropCommands();
  EXPECT_FALSE(fx->BackgroundDraw(false));
  EXPECT_EQ(Attached(), 0u);
  EXPECT_TRUE(fx->BackgroundDraw(true));
  EXPECT_EQ(fx->BackdropCommands(), list) << "the list is made once";
}

TEST_F(EnviromentFXTest, BackgroundDrawNeedsTextureAndCamera) {
  fx->backgroundTexture.reset();
  fxNode->SetActive(true);
  EXPECT_FALSE(fx->BackgroundDraw(true));
  EXPECT_EQ(Attached(), 0u);
  // With the texture back, the camera is the only thing lacking, so each requirement is tested by
  // itself.
  fx->backgroundTexture = Texture::Solid(2, 2, Colors::RED);
  fx->mainCamera.Reset();
  EXPECT_FALSE(fx->BackgroundDraw(true));
}

TEST_F(EnviromentFXTest, EnableAndDisableDriveTheSwitches) {
  fx->isWorldCurved = true;
  fx->drawBackground = true;
  fx->_Curve = glm::vec4(2.0f, 0.5f, 0.0f, 0.0f);
  fxNode->SetActive(true);
  EXPECT_TRUE(Shader::IsKeywordEnabled("CURVE_ON"));
  EXPECT_EQ(Shader::GetGlobalVector("_Curve"), glm::vec4(2.0f, 0.5f, 0.0f, 0.0f));
  EXPECT_EQ(Attached(), 1u);

  // A change of the field needs a frame to take effect, unlike activation, which applied it at
  // once.
  fx->isWorldCurved = false;
  Frames(1);
  EXPECT_FALSE(Shader::IsKeywordEnabled("CURVE_ON"));

  fx->isWorldCurved = true;
  fx->m_ActiveFog = true;
  Frames(1);
  EXPECT_TRUE(Shader::IsKeywordEnabled("CURVE_ON"));
  fx->SetEnabled(false);
  EXPECT_FALSE(Shader::IsKeywordEnabled("CURVE_ON"));
  EXPECT_FALSE(Shader::IsKeywordEnabled("FOG_ON"));
  EXPECT_EQ(Attached(), 0u);
  // Disabling drops the command list altogether, whereas BackgroundDraw(false) only detaches it
  // and keeps it for the next use.
  EXPECT_EQ(fx->BackdropCommands(), nullptr);
  fx->SetEnabled(true);
  EXPECT_EQ(Attached(), 1u) << "enabling again draws the backdrop again";
}

TEST_F(EnviromentFXTest, CurveWobblesWithGameTime) {
  fx->isWorldCurved = true;
  fx->_Curve = glm::vec4(1.0f, 0.0f, 0.0f, 0.5f);
  fxNode->SetActive(true);
  Frames(30, 1.0f / 60.0f);
  // The w component is the size of the swing: with x = 1 and w = 0.5 the value sent moves between
  // 0.5 and 1.5 with the sine of the time since the start.
  float expected = 1.0f + 0.5f * static_cast<float>(std::sin(Time::TimeSinceStart()));
  EXPECT_NEAR(Shader::GetGlobalVector("_Curve").x, expected, 1e-5f);
  EXPECT_EQ(Shader::GetGlobalVector("_Curve").w, 0.5f);
  EXPECT_EQ(fx->_Curve.x, 1.0f) << "the wobble is sent, not stored";
}

TEST_F(EnviromentFXTest, LostCameraDoesNotBlockTheNextBackdrop) {
  fx->drawBackground = true;
  fxNode->SetActive(true);
  EXPECT_TRUE(fx->BackgroundDrawing());
  engine::Destroy(camera->GetNode());
  Frames(1);
  // There is no camera left to detach from, yet the drawing state must still be cleared, so that
  // enabling with a new camera attaches afresh.
  fx->SetEnabled(false);
  EXPECT_FALSE(fx->BackgroundDrawing());
  camera = root->AddChild("Camera2")->AddComponent<Camera>();
  fx->mainCamera = camera;
  fx->SetEnabled(true);
  EXPECT_EQ(Attached(), 1u);
}

TEST(EnviromentFXFloatEqualTest, StrictWithinDelta) {
  struct Case {
    float a, b, delta;
    bool equal;
  };
  // The comparison is strict, so a delta of 0 makes even two equal numbers differ: 0 is not less
  // than 0.
  const Case cases[] = {{1.0f, 1.0f, 0.001f, true}, {1.0f, 1.0005f, 0.001f, true}, {1.0f, 1.002f, 0.001f, false},
                        {0.0f, -1.0f, 0.001f, false}, {1.0f, 1.0f, 0.0f, false}};
  for (const Case& c : cases) {
    EXPECT_EQ(EnviromentFX::FloatEqual(c.a, c.b, c.delta), c.equal) << c.a << " " << c.b << " " << c.delta;
  }
}

}  // namespace
