/*
 * Draws small scenes into a 64 x 64 target and reads pixels, frame statistics and logged errors
 * back to check the renderer. A test usually builds a camera and boxes through the fixture, steps
 * a frame with Frames, then samples the target with Pixel; overlays are read from the window
 * instead. The camera sits at z = -5 looking along +z, so a unit box at the origin has its front
 * face 4.5 ahead and covers the centre pixel (32, 32). Settings changed between frames take effect
 * in the next one.
 */
#include <gtest/gtest.h>

#include "engine/render/CommandBuffer.h"
#include "engine/render/DrawList.h"
#include "engine/render/DrawnShift.h"
#include "engine/render/Light.h"
#include "engine/render/OverlayDrawer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture.h"
#include "tests/engine/render/RenderFixture.h"

using namespace engine;
using render_testing::Near;

namespace {

class RendererTest : public render_testing::RenderFixture {};

TEST_F(RendererTest, KnownSceneReadsBackItsColours) {
  MakeCamera();
  MakeBox({-1.0f, 0.0f, 0.0f}, Colors::RED, "Left");
  MakeBox({1.0f, 0.0f, 0.0f}, Colors::GREEN, "Right");
  Frames(1);
  // At z = 0 the view spans 2 * 5 * tan(30°) = 5.77 units over 64 pixels: 11 pixels a unit.
  EXPECT_TRUE(Near(Pixel(32 - 11, 32), Colors::RED));
  EXPECT_TRUE(Near(Pixel(32 + 11, 32), Colors::GREEN));
  // The front faces are 4.5 ahead, where a unit is about 12.3 pixels, so the boxes reach only some
  // 6 pixels above and below the centre row. Both of these points show the clear colour.
  EXPECT_TRUE(Near(Pixel(2, 2), Colors::BLACK));
  EXPECT_TRUE(Near(Pixel(32, 60), Colors::BLACK));
}

TEST_F(RendererTest, NearerOpaqueBoxHidesFartherOne) {
  MakeCamera();
  MakeBox({0.0f, 0.0f, 2.0f}, Colors::RED, "Far");
  MakeBox({0.0f, 0.0f, 0.0f}, Colors::BLUE, "Near");
  Frames(1);
  // Both boxes cover this pixel, with front faces 4.5 and 6.5 ahead, and the smaller distance has
  // to win.
  EXPECT_TRUE(Near(Pixel(32, 32), Colors::BLUE));
}

TEST_F(RendererTest, TransparentMaterialBlendsOverBackground) {
  MakeCamera();
  MeshRenderer* box = MakeBox({0.0f, 0.0f, 0.0f}, Color(1.0f, 1.0f, 1.0f, 0.5f));
  // The alpha of 0.5 alone makes the material transparent. White at half coverage over black then
  // gives 0.5 * 1 + 0.5 * 0 = 0.5.
  ASSERT_TRUE(box->SharedMaterial()->IsTransparent());
  Frames(1);
  Color c = Pixel(32, 32);
  EXPECT_NEAR(c.r, 0.5f, 0.03f);
}

TEST_F(RendererTest, DirectionalLightShadesFacesByAngle) {
  MakeCamera();
  MakeBox({0.0f, 0.0f, 0.0f}, Colors::WHITE, "Lit", "World");
  Node* lightNode = root->AddChild("Light");
  Light* light = lightNode->AddComponent<Light>();
  Renderer().ambientColor = Color(0.2f, 0.2f, 0.2f, 1.0f);
  // Shining along +z onto the face the camera sees, head on: ambient + full light.
  Frames(1);
  EXPECT_TRUE(Near(Pixel(32, 32), Colors::WHITE));
  // Shining from the side: the front face gets ambient only.
  lightNode->SetLocalEulerAngles({0.0f, 90.0f, 0.0f});
  Frames(1);
  // A turn of 90 degrees about y makes the light shine along +x, at right angles to the front
  // face's normal, so its share is zero. The box is white, so the pixel shows the ambient colour
  // unchanged.
  EXPECT_TRUE(Near(Pixel(32, 32), Color(0.2f, 0.2f, 0.2f, 1.0f)));
  // Ambient light counts only while a light is enabled; otherwise this frame would stay at 0.2
  // instead of going back to white.
  light->SetEnabled(false);
  Frames(1);
  EXPECT_TRUE(Near(Pixel(32, 32), Colors::WHITE)) << "without a light the world is drawn unlit";
}

TEST_F(RendererTest, CullingMaskSkipsOtherLayers) {
  Camera* camera = MakeCamera();
  MeshRenderer* box = MakeBox({0.0f, 0.0f, 0.0f}, Colors::RED);
  box->GetNode()->layer = 8;
  camera->cullingMask = LayerMask::Bit(0);
  Frames(1);
  EXPECT_TRUE(Near(Pixel(32, 32), Colors::BLACK));
  // The masked box is left out of the statistics as well as the picture. Moving the mask to the
  // box's layer brings it back in the next frame.
  EXPECT_EQ(Renderer().LastFrameStats().renderers, 0);
  camera->cullingMask = LayerMask::Bit(8);
  Frames(1);
  EXPECT_TRUE(Near(Pixel(32, 32), Colors::RED));
}

// The component's enabled flag and the node's active flag each suppress drawing by themselves.
// Switching them back on is enough for the box to be drawn again, with nothing to register anew.
TEST_F(RendererTest, DisabledRendererAndInactiveNodeDrawNothing) {
  MakeCamera();
  MeshRenderer* box = MakeBox({0.0f, 0.0f, 0.0f}, Colors::RED);
  box->SetEnabled(false);
  Frames(1);
  EXPECT_TRUE(Near(Pixel(32, 32), Colors::BLACK));
  box->SetEnabled(true);
  box->GetNode()->SetActive(false);
  Frames(1);
  EXPECT_TRUE(Near(Pixel(32, 32), Colors::BLACK));
  box->GetNode()->SetActive(true);
  Frames(1);
  EXPECT_TRUE(Near(Pixel(32, 32), Colors::RED));
}

TEST_F(RendererTest, CamerasDrawInDepthOrder) {
  Camera* back = MakeCamera();
  MakeBox({0.0f, 0.0f, 0.0f}, Colors::RED);
  Node* frontNode = root->AddChild("Front");
  frontNode->localPosition = {0.0f, 0.0f, -5.0f};
  Camera* front = frontNode->AddComponent<Camera>();
  front->SetTargetTexture(target);
  front->backgroundColor = Colors::BLUE;
  // With an empty mask this camera contributes only its blue clear, which covers the whole shared
  // target. Whichever camera draws last therefore decides both the centre and the corner pixel.
  front->cullingMask = LayerMask::NOTHING;
  back->depth = 1.0f;
  front->depth = 0.0f;
  Frames(1);
  EXPECT_TRUE(Near(Pixel(32, 32), Colors::RED)) << "the deeper camera draws last";
  EXPECT_TRUE(Near(Pixel(1, 1), Colors::BLACK));
  // Now the red box is drawn first at depth -1, and the clear of the camera at depth 0 wipes it
  // out.
  back->depth = -1.0f;
  Frames(1);
  EXPECT_TRUE(Near(Pixel(32, 32), Colors::BLUE));
}

TEST_F(RendererTest, FogBlendsDistantGeometryIntoFogColour) {
  MakeCamera();
  MakeBox({0.0f, 0.0f, 0.0f}, Colors::RED);
  // The fog values are set before the keyword on purpose: the first frame shows that they have no
  // effect until FOG_ON selects the fog variant.
  Shader::SetGlobalColor("_FogColor", Colors::BLUE);
  Shader::SetGlobalFloat("_FogStart", 0.0f);
  Shader::SetGlobalFloat("_FogEnd", 9.0f);
  Frames(1);
  EXPECT_TRUE(Near(Pixel(32, 32), Colors::RED)) << "fog is off until switched on";
  Shader::EnableKeyword("FOG_ON");
  Frames(1);
  // The front face is 4.5 units ahead: halfway between start and end.
  EXPECT_TRUE(Near(Pixel(32, 32), Color(0.5f, 0.0f, 0.5f, 1.0f), 0.03f));
  // At 4.5 ahead the face now lies beyond the end of the fog, so the share is held at 1 and the
  // box takes on the pure fog colour.
  Shader::SetGlobalFloat("_FogEnd", 4.0f);
  Frames(1);
  EXPECT_TRUE(Near(Pixel(32, 32), Colors::BLUE));
}

TEST_F(RendererTest, CurveBendsDistantGeometrySideways) {
  Camera* camera = MakeCamera();
  camera->GetNode()->localPosition = {0.0f, 0.0f, -40.0f};
  MakeBox({0.0f, 0.0f, 0.0f}, Colors::RED);
  Frames(1);
  ASSERT_TRUE(Near(Pixel(32, 32), Colors::RED));
  // 39.5 ahead: x moves by 30 * 39.5^2 / 10000 = 4.7 units, far off the box's half width.
  Shader::SetGlobalVector("_Curve", glm::vec4(30.0f, 0.0f, 0.0f, 0.0f));
  Frames(1);
  EXPECT_TRUE(Near(Pixel(32, 32), Colors::RED)) << "no bend until CURVE_ON";
  Shader::EnableKeyword("CURVE_ON");
  Frames(1);
  EXPECT_TRUE(Near(Pixel(32, 32), Colors::BLACK));
  // The point passed in is already bent by hand. At 39.5 ahead the view is about 45.6 units wide,
  // or 1.4 pixels a unit, so x = 4.7 lands near 32 + 6.6 = 38.6 and pixel 38 is read. The box is
  // hardly wider than one pixel here, so a small change to the distance or the curve makes this
  // miss.
  glm::vec3 shifted = camera->WorldToScreenPoint({4.7f, 0.0f, -0.5f});
  EXPECT_TRUE(Near(Pixel(static_cast<int>(shifted.x), 32), Colors::RED));
}

// Moves everything sideways by a fixed amount, as a bending shader might.
class SidewaysShift : public DrawnShift {
 public:
  explicit SidewaysShift(float x, bool on = true) : x_(x), on_(on) {}
  // Returning false switches the shift off for the frame, and objects are then tested where their
  // nodes stand.
  bool Prepare() override { return on_; }
  // The offset is in world units and ignores the distance, so -50 brings a box at x = 50 back to
  // the middle of the view.
  glm::vec2 At(float /*ahead*/) const override { return {x_, 0.0f}; }

 private:
  float x_;
  bool on_;
};

TEST_F(RendererTest, CullingTestsEachObjectWhereTheDrawnShiftPutsIt) {
  struct Case {
    const char* what;
    float boxX;
    std::shared_ptr<DrawnShift> shift;
    int drawn;
  };
  // The view reaches only about 2.9 units to each side at z = 0. A box at 50 shifted by -50 is
  // tested at 0 and drawn, while one at 0 shifted by 50 is tested at 50 and culled. Only the
  // statistics are checked, since the shift here steers culling and the shader does not move the
  // box.
  const Case cases[] = {
      {"aside, no shift", 50.0f, nullptr, 0},
      {"aside, drawn in view", 50.0f, std::make_shared<SidewaysShift>(-50.0f), 1},
      {"in view, drawn aside", 0.0f, std::make_shared<SidewaysShift>(50.0f), 0},
      {"aside, shift off this frame", 50.0f, std::make_shared<SidewaysShift>(-50.0f, false), 0},
  };
  MakeCamera();
  for (const Case& c : cases) {
    MeshRenderer* box = MakeBox({c.boxX, 0.0f, 0.0f}, Colors::RED);
    Renderer().drawnShift = c.shift;
    Frames(1);
    EXPECT_EQ(Renderer().LastFrameStats().renderers, c.drawn) << c.what;
    EXPECT_EQ(Renderer().LastFrameStats().culled, 1 - c.drawn) << c.what;
    // The statistics cover the whole scene, so the box must be gone before the next case adds its
    // own, or the counts of 1 and 0 would no longer hold.
    engine::Destroy(box->GetNode());
    Frames(1);
  }
}

TEST_F(RendererTest, BatchingDrawsSharedMeshAndMaterialOnce) {
  MakeCamera();
  MeshData data;
  data.AddBox(glm::vec3(0.0f), glm::vec3(0.2f), Colors::WHITE);
  auto mesh = Mesh::Create(data);
  auto material = Material::Create("Unlit");
  // The coins run from x = -2 to 1.8, inside the view's half-width of about 2.8 at their front
  // faces, so none is culled and the count of 20 holds.
  for (int i = 0; i < 20; ++i) {
    Node* n = root->AddChild("Coin");
    n->localPosition = {-2.0f + 0.2f * static_cast<float>(i), 0.0f, 0.0f};
    n->AddComponent<MeshRenderer>(mesh, material);
  }
  Frames(1);
  EXPECT_EQ(Renderer().LastFrameStats().renderers, 20);
  EXPECT_EQ(Renderer().LastFrameStats().drawCalls, 1);
  EXPECT_EQ(Renderer().LastFrameStats().instancedDraws, 1);
  // An own material copy splits that renderer off into its own draw.
  root->Child(1)->GetComponent<MeshRenderer>()->GetMaterial()->SetMainColor(Colors::RED);
  Frames(1);
  // The camera is child 0, so Child(1) is the first coin. GetMaterial gives that renderer its own
  // copy, which leaves 19 coins in one draw and puts the red one in a second.
  EXPECT_EQ(Renderer().LastFrameStats().drawCalls, 2);
}

// One box lies behind the camera at z = -5 and one is far past the side of the view. Both count as
// culled, and only the one at the origin counts as a drawn renderer.
TEST_F(RendererTest, ObjectsOutsideTheViewAreCulled) {
  MakeCamera();
  MakeBox({0.0f, 0.0f, 0.0f}, Colors::RED, "Seen");
  MakeBox({0.0f, 0.0f, -20.0f}, Colors::RED, "Behind");
  MakeBox({50.0f, 0.0f, 0.0f}, Colors::RED, "Aside");
  Frames(1);
  EXPECT_EQ(Renderer().LastFrameStats().renderers, 1);
  EXPECT_EQ(Renderer().LastFrameStats().culled, 2);
}

TEST_F(RendererTest, MissingMeshWarnsOnceAndDrawsNothing) {
  MakeCamera();
  Node* n = root->AddChild("Empty");
  n->AddComponent<MeshRenderer>(nullptr, Material::Create("Unlit"));
  Frames(3);
  // Three frames pass but the warning appears once, so a renderer without a mesh does not flood
  // the log.
  EXPECT_EQ(log.Count("MeshRenderer on Empty has no mesh; nothing is drawn"), 1);
  EXPECT_EQ(Renderer().LastFrameStats().drawCalls, 0);
}

TEST_F(RendererTest, MissingAssetsWarnAndReturnNull) {
  EXPECT_EQ(Renderer().LoadSprite("Cars/Icons/Nope"), nullptr);
  EXPECT_TRUE(log.Has("Sprite not found: Cars/Icons/Nope"));
  EXPECT_EQ(Renderer().LoadTexture("Backdrops/Nope"), nullptr);
  EXPECT_TRUE(log.Has("Texture not found: Backdrops/Nope"));
  auto texture = Texture::Solid(2, 2, Colors::RED);
  Renderer().RegisterTexture("Backdrops/Red", texture);
  // A registered texture is found under its name with no asset behind it, and the lookup returns
  // the same object.
  EXPECT_EQ(Renderer().LoadTexture("Backdrops/Red"), texture);
}

TEST_F(RendererTest, ShaderFailureNamesShaderAndStopsTheGame) {
  MakeCamera();
  auto broken = std::make_shared<Shader>("Broken", "#version 300 es\nvoid main() { gl_Position = vec4(0.0); }\n",
                                         "#version 300 es\nprecision mediump float;\nout vec4 c;\nvoid main() { c = oops; }\n");
  MeshRenderer* box = MakeBox({0.0f, 0.0f, 0.0f}, Colors::RED);
  box->SetSharedMaterial(std::make_shared<Material>(broken));
  Frames(1);
  ASSERT_FALSE(log.Of(LogLevel::ERROR).empty());
  const std::string first = log.Of(LogLevel::ERROR).front();
  // rfind with position 0 matches only at the start, so this checks the prefix and leaves the
  // driver's own wording after it open.
  EXPECT_EQ(first.rfind("Shader \"Broken\" failed to compile its fragment stage: ", 0), 0u) << first;
  EXPECT_NE(first.find("oops"), std::string::npos) << "the GL log is included: " << first;
  EXPECT_TRUE(Renderer().FatalError());
  EXPECT_TRUE(engine->QuitRequested());
  std::string error;
  // Asking again gives the same message as the one logged while drawing, so the cause can still be
  // read after the first failure.
  EXPECT_FALSE(broken->Compile(error));
  EXPECT_EQ(error, first);
}

// Both stages compile and link before anything is asked of the compiler; a failure still names
// its cause: the vertex stage before the fragment stage, the link when both compiled.
TEST_F(RendererTest, ShaderFailureNamesTheStageThatFailedOrTheLink) {
  const std::string vertexOk = "#version 300 es\nout vec3 v;\nvoid main() { v = vec3(0.0); gl_Position = vec4(0.0); }\n";
  const std::string vertexBroken = "#version 300 es\nout vec3 v;\nvoid main() { v = nope; gl_Position = vec4(0.0); }\n";
  const std::string fragmentOk = "#version 300 es\nprecision mediump float;\nin vec3 v;\nout vec4 c;\nvoid main() { c = vec4(v, 1.0); }\n";
  const std::string fragmentBroken = "#version 300 es\nprecision mediump float;\nin vec3 v;\nout vec4 c;\nvoid main() { c = oops; }\n";
  // The fragment stage reads a varying of another type than the vertex stage writes.
  const std::string fragmentMismatched = "#version 300 es\nprecision mediump float;\nin vec4 v;\nout vec4 c;\nvoid main() { c = v; }\n";
  struct Case {
    std::string vertex, fragment, prefix;
  };
  const Case cases[] = {
      {vertexBroken, fragmentOk, "Shader \"Broken\" failed to compile its vertex stage: "},
      {vertexBroken, fragmentBroken, "Shader \"Broken\" failed to compile its vertex stage: "},
      {vertexOk, fragmentBroken, "Shader \"Broken\" failed to compile its fragment stage: "},
      {vertexOk, fragmentMismatched, "Shader \"Broken\" failed to link: "},
  };
  MakeCamera();
  for (const Case& c : cases) {
    auto broken = std::make_shared<Shader>("Broken", c.vertex, c.fragment);
    std::string error;
    // Compile is called directly, with no box using the shader, so the result comes back through
    // the return value and the error text and no frame is involved.
    EXPECT_FALSE(broken->Compile(error));
    EXPECT_EQ(error.rfind(c.prefix, 0), 0u) << error;
    EXPECT_GT(error.size(), c.prefix.size()) << "the GL log is included: " << error;
  }
  // The two intact sources must build together; this shows that the failures above come from the
  // part swapped in.
  auto working = std::make_shared<Shader>("Working", vertexOk, fragmentOk);
  std::string error;
  EXPECT_TRUE(working->Compile(error)) << error;
}

// A warmed variant is the program its first use gets; a broken one says nothing until that use,
// which reports it as an unwarmed one would.
TEST_F(RendererTest, AWarmedShaderIsReportedAtItsFirstUseAsAnyOther) {
  const std::string vertex = "#version 300 es\nvoid main() { gl_Position = vec4(0.0); }\n";
  const std::string fragment = "#version 300 es\nprecision mediump float;\nout vec4 c;\nvoid main() { c = vec4(1.0); }\n";
  const std::string broken = "#version 300 es\nprecision mediump float;\nout vec4 c;\nvoid main() { c = oops; }\n";
  MakeCamera();
  auto working = std::make_shared<Shader>("Working", vertex, fragment);
  // Warming the same variant twice has to be harmless. Mask 0 is the variant without keywords, and
  // later calls to Program must keep returning the one program built for it.
  working->Warm(0);
  working->Warm(0);
  const unsigned program = working->Program(0);
  EXPECT_NE(program, 0u);
  EXPECT_EQ(working->Program(0), program);

  auto failing = std::make_shared<Shader>("Broken", vertex, broken);
  failing->Warm(0);
  EXPECT_TRUE(log.Of(LogLevel::ERROR).empty()) << "reported before the first use";
  EXPECT_FALSE(Renderer().FatalError());
  // Program returns 0 when there is no usable program. This first request is what logs the error
  // and sets the fatal state; the second one below returns 0 again and adds nothing to the log.
  EXPECT_EQ(failing->Program(0), 0u);
  const std::vector<std::string> errors = log.Of(LogLevel::ERROR);
  ASSERT_FALSE(errors.empty());
  EXPECT_EQ(errors.front().rfind("Shader \"Broken\" failed to compile its fragment stage: ", 0), 0u) << errors.front();
  EXPECT_TRUE(Renderer().FatalError());
  EXPECT_EQ(failing->Program(0), 0u);
  EXPECT_EQ(log.Of(LogLevel::ERROR), errors) << "reported once";
}

TEST_F(RendererTest, BlitCommandListDrawsBackdropBeforeGeometry) {
  Camera* camera = MakeCamera();
  MakeBox({0.0f, 0.0f, 0.0f}, Colors::RED);
  // Left half green, right half blue.
  auto backdrop = std::make_shared<Texture>(2, 1);
  backdrop->SetPixel(0, 0, Colors::GREEN);
  backdrop->SetPixel(1, 0, Colors::BLUE);
  // Point filtering keeps the two texels apart. Linear filtering would mix green and blue across
  // the middle of the target.
  backdrop->SetFilterMode(FilterMode::POINT);
  auto buffer = std::make_shared<CommandBuffer>("Backdrop");
  buffer->Blit(backdrop);
  camera->AddCommandBuffer(CameraEvent::BEFORE_OPAQUE, buffer);
  // Adding the same buffer again must not play it twice, so the event still holds one.
  camera->AddCommandBuffer(CameraEvent::BEFORE_OPAQUE, buffer);
  EXPECT_EQ(camera->CommandBufferCount(CameraEvent::BEFORE_OPAQUE), 1u);
  Frames(1);
  EXPECT_TRUE(Near(Pixel(4, 4), Colors::GREEN));
  EXPECT_TRUE(Near(Pixel(60, 4), Colors::BLUE));
  EXPECT_TRUE(Near(Pixel(32, 32), Colors::RED)) << "geometry draws over the backdrop";

  // Scale and offset pick the part of the texture that fills the target.
  buffer->Clear();
  // The texture coordinate becomes u * 0.5 + 0.5 and runs from 0.5 to 1, which covers only the
  // blue texel. The camera still holds this buffer, so refilling it changes the next frame without
  // adding it again.
  buffer->Blit(backdrop, {0.5f, 1.0f}, {0.5f, 0.0f});
  Frames(1);
  EXPECT_TRUE(Near(Pixel(4, 4), Colors::BLUE));

  camera->RemoveCommandBuffer(CameraEvent::BEFORE_OPAQUE, buffer);
  Frames(1);
  EXPECT_TRUE(Near(Pixel(4, 4), Colors::BLACK));
}

// Fills half of the screen with one colour and notes its order in a list shared with the test, so
// both the call sequence and the result on screen can be checked. The list is held by reference
// and must outlive the overlay.
struct QuadOverlay : OverlayDrawer {
  QuadOverlay(int order_, Color color_, std::vector<int>& calls_) : order(order_), color(color_), calls(calls_) {}
  int OverlayOrder() const override { return order; }
  void DrawOverlay(OverlayContext& context) override {
    calls.push_back(order);
    list.Clear();
    // Overlay coordinates start at the bottom of the screen, so a rectangle from y = 0 to half the
    // height is the lower half.
    list.AddQuad(nullptr, Rect(0, 0, static_cast<float>(context.Width()), static_cast<float>(context.Height()) / 2),
                 {0, 0, 1, 1}, color);
    context.Draw(list);
  }
  int order;
  Color color;
  std::vector<int>& calls;
  DrawList list;
};

TEST_F(RendererTest, OverlaysDrawAfterCamerasInOrder) {
  std::vector<int> calls;
  QuadOverlay top(10, Colors::GREEN, calls), bottom(-5, Colors::RED, calls);
  // The overlay with the higher order is added first and then once more. The calls still come as
  // -5, 10 because the order value decides, and the repeated add is ignored.
  Renderer().AddOverlay(&top);
  Renderer().AddOverlay(&bottom);
  Renderer().AddOverlay(&top);
  EXPECT_EQ(Renderer().OverlayCount(), 2u);
  Frames(1);
  EXPECT_EQ(calls, (std::vector<int>{-5, 10}));
  std::vector<uint8_t> pixels;
  int w = 0, h = 0;
  ASSERT_TRUE(window.ReadPixels(pixels, w, h));
  // Top-down rows: the lower half of the screen is the last row block.
  size_t lower = (static_cast<size_t>(h - 4) * w + 4) * 4;
  // For a 64 x 64 window the offset is (60 * 64 + 4) * 4 = 15376, the red byte of the pixel at x =
  // 4, four rows from the end. The next byte is green. Red at 0 shows that the lower overlay is
  // fully covered.
  EXPECT_EQ(pixels[lower + 1], 255) << "the later overlay is on top";
  EXPECT_EQ(pixels[lower + 0], 0);
  // The renderer was given the addresses of local objects, so they have to be taken out before the
  // test returns.
  Renderer().RemoveOverlay(&top);
  Renderer().RemoveOverlay(&bottom);
  EXPECT_EQ(Renderer().OverlayCount(), 0u);
}

TEST_F(RendererTest, ClipRectLimitsUIDrawing) {
  Camera* camera = MakeCamera();
  DrawList list;
  // The quad is 64 wide but the clip rectangle stops at 32, so x = 10 is painted and x = 50 keeps
  // the clear colour.
  list.PushClipRect(Rect(0, 0, 32, 64));
  list.AddQuad(nullptr, Rect(0, 0, 64, 64), {0, 0, 1, 1}, Colors::RED);
  list.PopClipRect();
  auto buffer = std::make_shared<CommandBuffer>();
  buffer->DrawUI(&list);
  camera->AddCommandBuffer(CameraEvent::AFTER_EVERYTHING, buffer);
  Frames(1);
  EXPECT_TRUE(Near(Pixel(10, 32), Colors::RED));
  EXPECT_TRUE(Near(Pixel(50, 32), Colors::BLACK));
}

TEST_F(RendererTest, AlphaTextureDrawsWhiteWithCoverage) {
  Camera* camera = MakeCamera();
  // A single-channel texture counts as coverage, not as colour: 128 / 255 is about 0.5, so white
  // over black reads back as 0.5.
  auto glyphs = Texture::FromPixels(1, 1, {128}, TextureFormat::ALPHA8, "Glyphs");
  DrawList list;
  list.AddQuad(glyphs.get(), Rect(0, 0, 64, 64), {0, 0, 1, 1}, Colors::WHITE);
  auto buffer = std::make_shared<CommandBuffer>();
  buffer->DrawUI(&list);
  camera->AddCommandBuffer(CameraEvent::AFTER_EVERYTHING, buffer);
  Frames(1);
  EXPECT_NEAR(Pixel(32, 32).r, 0.5f, 0.03f);
}

TEST_F(RendererTest, SeparateAlphaTextureSetsCoverage) {
  Camera* camera = MakeCamera();
  auto colour = Texture::Solid(1, 1, Colors::GREEN);
  // Coverage is taken from the red channel, 0.5. The alpha channel is 1, so reading that one
  // instead would give full coverage and a black left half.
  auto alpha = Texture::Solid(1, 1, Color(0.5f, 0.0f, 0.0f, 1.0f));
  DrawList list;
  list.AddQuad(colour.get(), Rect(0, 0, 64, 64), {0, 0, 1, 1}, Colors::WHITE);
  uint32_t* indices = nullptr;
  uint32_t base = 0;
  UIVertex* v = list.Reserve(colour.get(), 4, 6, indices, base, nullptr, alpha.get());
  const glm::vec2 corners[4] = {{0, 0}, {0, 64}, {32, 64}, {32, 0}};
  for (int i = 0; i < 4; ++i) v[i] = UIVertex{corners[i], {0, 0}, Color32(255, 0, 0, 255)};
  const uint32_t quad[6] = {0, 1, 2, 2, 3, 0};
  // Reserve hands back the space for 4 vertices and 6 indices, plus the number of the first new
  // vertex. Adding base makes the two triangles use the new corners.
  for (int i = 0; i < 6; ++i) indices[i] = base + quad[i];
  ASSERT_EQ(list.Commands().size(), 2u) << "a different alpha texture starts a new command";
  auto buffer = std::make_shared<CommandBuffer>();
  buffer->DrawUI(&list);
  camera->AddCommandBuffer(CameraEvent::AFTER_EVERYTHING, buffer);
  Frames(1);
  EXPECT_TRUE(Near(Pixel(48, 32), Colors::GREEN));
  // Red vertex colour times green texture is black, at half coverage over green.
  EXPECT_TRUE(Near(Pixel(16, 32), Color(0.0f, 0.5f, 0.0f, 1.0f), 0.03f));
}

TEST_F(RendererTest, RenderOnDemandDrawsDisabledCamera) {
  Camera* camera = MakeCamera();
  camera->SetEnabled(false);
  MakeBox({0.0f, 0.0f, 0.0f}, Colors::RED);
  Frames(1);
  // The frame before this skips the disabled camera. Render draws straight away into its target,
  // so the pixel can be read without stepping another frame.
  camera->Render();
  EXPECT_TRUE(Near(Pixel(32, 32), Colors::RED));
}

TEST_F(RendererTest, AntiAliasedTargetResolvesIntoTexture) {
  Camera* camera = MakeCamera();
  // The member is replaced as well as the camera's target because Pixel reads from the member.
  // With 8 samples the drawing must be resolved into the texture before the read.
  target = std::make_shared<RenderTexture>(64, 64, 24, "Msaa");
  target->antiAliasing = 8;
  camera->SetTargetTexture(target);
  MakeBox({0.0f, 0.0f, 0.0f}, Colors::GREEN);
  Frames(1);
  EXPECT_TRUE(Near(Pixel(32, 32), Colors::GREEN));
  EXPECT_TRUE(Near(Pixel(1, 1), Colors::BLACK));
}

TEST_F(RendererTest, ReplacementShaderKeepsMaterialValues) {
  Camera* camera = MakeCamera();
  camera->SetEnabled(false);
  MakeBox({0.0f, 0.0f, 0.0f}, Colors::GREEN, "Lit", "World");
  Node* lightNode = root->AddChild("Light");
  // A light of zero intensity is used instead of none, because a scene without a light is drawn
  // unlit. Only the ambient 0.5 remains, so green reads as 0.5 first and as full green with the
  // unlit replacement.
  lightNode->AddComponent<Light>()->intensity = 0.0f;
  Renderer().ambientColor = Color(0.5f, 0.5f, 0.5f, 1.0f);
  camera->Render();
  EXPECT_TRUE(Near(Pixel(32, 32), Color(0.0f, 0.5f, 0.0f, 1.0f)));
  camera->RenderWithShader(Shader::Find("Unlit"));
  EXPECT_TRUE(Near(Pixel(32, 32), Colors::GREEN)) << "unlit, with the material's own colour";
}

TEST_F(RendererTest, CommandListDrawsMeshWithCameraView) {
  Camera* camera = MakeCamera();
  MeshData data;
  data.AddBox(glm::vec3(0.0f), glm::vec3(1.0f), Colors::WHITE);
  auto material = Material::Create("Unlit");
  material->SetMainColor(Colors::BLUE);
  auto buffer = std::make_shared<CommandBuffer>();
  buffer->DrawMesh(Mesh::Create(data), glm::mat4(1.0f), material);
  // A null mesh is skipped with a warning and must not stop the valid draw recorded before it.
  buffer->DrawMesh(nullptr, glm::mat4(1.0f), material);
  camera->AddCommandBuffer(CameraEvent::AFTER_OPAQUE, buffer);
  Frames(1);
  EXPECT_TRUE(Near(Pixel(32, 32), Colors::BLUE));
  EXPECT_TRUE(log.Has("DrawMesh without a mesh or material; nothing is drawn"));
}

TEST_F(RendererTest, ViewportRectLimitsCameraToItsPart) {
  Camera* camera = MakeCamera();
  // The rectangle is given in fractions of the target: x from 0.5 over a width of 0.5 means pixels
  // 32 to 63. The clear stays inside it, and the aspect becomes 32 / 64 = 0.5.
  camera->viewportRect = Rect(0.5f, 0.0f, 0.5f, 1.0f);
  camera->backgroundColor = Colors::RED;
  Frames(1);
  EXPECT_TRUE(Near(Pixel(48, 32), Colors::RED));
  EXPECT_FALSE(Near(Pixel(16, 32), Colors::RED)) << "the left half is not cleared";
  EXPECT_FLOAT_EQ(camera->Aspect(), 0.5f);
}

TEST_F(RendererTest, ChangedPixelsAreUploadedAgain) {
  Camera* camera = MakeCamera();
  auto backdrop = Texture::Solid(1, 1, Colors::RED);
  auto buffer = std::make_shared<CommandBuffer>();
  buffer->Blit(backdrop);
  camera->AddCommandBuffer(CameraEvent::BEFORE_OPAQUE, buffer);
  Frames(1);
  ASSERT_TRUE(Near(Pixel(5, 5), Colors::RED));
  // The texture has already been drawn once, so the edit must reach the GPU copy too; a stale copy
  // would leave this pixel red.
  backdrop->SetPixel(0, 0, Colors::BLUE);
  backdrop->Apply();
  Frames(1);
  EXPECT_TRUE(Near(Pixel(5, 5), Colors::BLUE));
}

TEST_F(RendererTest, AssetsSurviveANewContext) {
  MakeCamera();
  MeshRenderer* box = MakeBox({0.0f, 0.0f, 0.0f}, Colors::GREEN);
  box->GetMaterial()->SetMainTexture(Texture::Solid(2, 2, Colors::WHITE));
  Frames(1);
  ASSERT_TRUE(Near(Pixel(32, 32), Colors::GREEN));
  // The window (and its context) goes; the meshes, textures and shaders made in it stay.
  window.Close();
  // This frame runs with no context at all and must get through without one. GL objects from the
  // closed window mean nothing in the next context, so the mesh, texture and shader have to be
  // created there again from what the engine keeps.
  Frames(1);
  WindowConfig config;
  config.headless = true;
  config.width = 64;
  config.height = 64;
  std::string error;
  ASSERT_TRUE(window.Open(config, error)) << error;
  // The camera gets a new target, so what crosses over from the old context is the box with its
  // mesh, texture and shader.
  target = std::make_shared<RenderTexture>(64, 64);
  root->Find("Camera")->GetComponent<Camera>()->SetTargetTexture(target);
  Frames(1);
  EXPECT_TRUE(Near(Pixel(32, 32), Colors::GREEN));
}

TEST_F(RendererTest, DestroyedObjectsLeaveTheFrame) {
  Camera* camera = MakeCamera();
  MeshRenderer* box = MakeBox({0.0f, 0.0f, 0.0f}, Colors::RED);
  auto* ps = root->AddChild("Fx")->AddComponent<ParticleSystem>();
  // Live particles are present when the node is destroyed, so the frames that follow must not
  // touch a system that has gone.
  ps->Emit(5);
  engine::Destroy(box->GetNode());
  engine::Destroy(ps->GetNode());
  Frames(2);
  EXPECT_TRUE(Near(Pixel(32, 32), Colors::BLACK));
  EXPECT_TRUE(Renderer().MeshRenderers().empty());
  engine::Destroy(camera->GetNode());
  // A frame with no cameras left has to run as well.
  Frames(1);
  EXPECT_TRUE(Renderer().Cameras().empty());
}

TEST_F(RendererTest, GlobalsStartClearWithEveryEngine) {
  Shader::EnableKeyword("FOG_ON");
  Shader::SetGlobalFloat("_FogEnd", 3.0f);
  EXPECT_TRUE(Shader::IsKeywordEnabled("FOG_ON"));
  // The old engine is destroyed before the new one is made. Assigning directly would construct the
  // second engine while the first still existed.
  engine.reset();
  engine = std::make_unique<Engine>();
  EXPECT_FALSE(Shader::IsKeywordEnabled("FOG_ON"));
  EXPECT_FALSE(Shader::HasGlobal("_FogEnd"));
  EXPECT_EQ(Shader::GetGlobalFloat("_FogEnd"), 0.0f);
}

}  // namespace
