/*
 * Opens headless windows with a real GL context and checks clearing, reading back and the pacing
 * of frames, then feeds scripted touches to the engine's input. The pacing test queues slow GPU
 * work behind a fence and asks, without waiting, whether two swaps were enough to finish it.
 */
#include <GLES3/gl3.h>
#include <gtest/gtest.h>

#include "engine/platform/ScriptedInput.h"
#include "engine/platform/sdl/Window.h"
#include "tests/support/EngineFixture.h"

using namespace engine;

namespace {

TEST(WindowTest, HeadlessContextClearsAndReadsBack) {
  Window window;
  WindowConfig config;
  config.headless = true;
  config.width = 64;
  config.height = 32;
  std::string error;
  ASSERT_TRUE(window.Open(config, error)) << error;
  Window::ClearScreen(1.0f, 0.0f, 0.0f);
  std::vector<uint8_t> pixels;
  int w = 0, h = 0;
  ASSERT_TRUE(window.ReadPixels(pixels, w, h));
  EXPECT_EQ(w, 64);
  EXPECT_EQ(h, 32);
  // The bytes are the red and green of one pixel. The whole screen has one colour, so it does not
  // matter which corner comes first.
  EXPECT_EQ(pixels[0], 255);
  EXPECT_EQ(pixels[1], 0);
}

// Enough fragments that a software rasterizer is still busy with them well after the draw
// calls return.
void DrawHeavyFrame(int layers) {
  // The corners (-1, -1), (3, -1) and (-1, 3) make one triangle that covers the whole screen. They
  // come from gl_VertexID, so no vertex buffer is needed.
  static const char* vertex =
      "#version 300 es\n"
      "void main() { vec2 p = vec2(gl_VertexID == 1 ? 3.0 : -1.0, gl_VertexID == 2 ? 3.0 : -1.0);"
      " gl_Position = vec4(p, 0.0, 1.0); }";
  // 64 sines a fragment: 40 layers of 1024x1024 come to about 2.7 billion of them.
  static const char* fragment =
      "#version 300 es\nprecision highp float; out vec4 colour;\n"
      "void main() { float v = 0.0; for (int i = 0; i < 64; ++i) v += sin(gl_FragCoord.x * float(i));"
      " colour = vec4(fract(v), 0.5, 0.5, 0.1); }";
  auto compile = [](GLenum kind, const char* source) {
    GLuint shader = glCreateShader(kind);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    return shader;
  };
  GLuint program = glCreateProgram();
  GLuint vs = compile(GL_VERTEX_SHADER, vertex), fs = compile(GL_FRAGMENT_SHADER, fragment);
  glAttachShader(program, vs);
  glAttachShader(program, fs);
  glLinkProgram(program);
  GLuint vao = 0;
  glGenVertexArrays(1, &vao);
  glBindVertexArray(vao);
  glUseProgram(program);
  // Blending makes each layer depend on the one below, so none can be skipped as hidden.
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  for (int i = 0; i < layers; ++i) glDrawArrays(GL_TRIANGLES, 0, 3);
  glDisable(GL_BLEND);
  // Deleting the objects does not cancel draws already issued; GL finishes those first.
  glDeleteVertexArrays(1, &vao);
  glDeleteProgram(program);
  glDeleteShader(vs);
  glDeleteShader(fs);
}

TEST(WindowTest, HeadlessSwapWaitsForThePreviousFrameToBeDrawn) {
  Window window;
  WindowConfig config;
  config.headless = true;
  config.width = 1024;
  config.height = 1024;
  std::string error;
  ASSERT_TRUE(window.Open(config, error)) << error;
  DrawHeavyFrame(40);
  // Placed right behind the heavy draws, the fence signals once they are complete. It must come
  // before the swaps to measure only that work.
  GLsync heavyFrame = glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
  window.Swap();
  window.Swap();
  // Two presents later the heavy frame must be finished: nothing older than one frame queues.
  const GLenum state = glClientWaitSync(heavyFrame, 0, 0);
  glDeleteSync(heavyFrame);
  EXPECT_TRUE(state == GL_ALREADY_SIGNALED || state == GL_CONDITION_SATISFIED) << std::hex << state;
}

class ScriptedInputTest : public testing_support::EngineFixture {};

TEST_F(ScriptedInputTest, EventsArriveOnTheirFrameWithYFlipped) {
  ScriptedInput script;
  std::string error;
  ASSERT_TRUE(script.Parse("# tap\n2 down 10 20\n3 up 10 20\n", error)) << error;
  // Only the events of frame 2 are fed, so the touch is still down when it is counted. With height
  // 100, y 20 from the top becomes 80 from the bottom.
  script.Feed(2, 100);
  Frames(1);
  ASSERT_EQ(Input::TouchCount(), 1);
  EXPECT_EQ(Input::GetTouch(0).position, glm::vec2(10, 80));
}

TEST(ScriptedInputParseTest, MalformedLinesNameTheLine) {
  // In turn: a missing y, a frame that is no number, an unknown kind, a value too many and a
  // negative frame.
  const char* bad[] = {"1 down 5\n", "x down 1 2\n", "1 press 1 2\n", "1 down 1 2 3\n", "-1 down 1 2\n"};
  for (const char* text : bad) {
    ScriptedInput script;
    std::string error;
    EXPECT_FALSE(script.Parse(std::string("0 down 1 1\n") + text, error)) << text;
    EXPECT_NE(error.find("line 2"), std::string::npos) << error;
  }
}

}  // namespace
