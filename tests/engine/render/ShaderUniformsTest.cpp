// A program's uniforms are listed when it is linked, so that looking one up never adds to a list
// (a program's first draw may come while the game runs): the lookups must still give what the
// driver gives, for plain uniforms, arrays and their elements, and -1 for what is not there.

#include <GLES3/gl3.h>

#include <string>

#include <gtest/gtest.h>

#include "engine/render/Shader.h"
#include "tests/engine/render/RenderFixture.h"

namespace {

class ShaderUniformsTest : public render_testing::RenderFixture {};

TEST_F(ShaderUniformsTest, LookupsGiveTheDriversLocations) {
  const std::string vertex = R"(#version 300 es
in vec3 a_Position;
uniform mat4 u_ViewProj;
uniform vec4 u_Offsets[3];
void main() { gl_Position = u_ViewProj * vec4(a_Position + u_Offsets[0].xyz + u_Offsets[2].xyz, 1.0); }
)";
  const std::string fragment = R"(#version 300 es
precision mediump float;
uniform vec4 _Color;
uniform float _Unused;
out vec4 color;
void main() { color = _Color; }
)";
  engine::Shader shader("UniformsUnderTest", vertex, fragment, {{"_Color", engine::ShaderPropertyType::COLOR}});
  const GLuint program = shader.Program(0);
  ASSERT_NE(program, 0u);
  // Declared but unused uniforms are optimised away: the driver has no location for them.
  for (const char* name : {"u_ViewProj", "u_Offsets", "u_Offsets[0]", "u_Offsets[2]", "_Color", "_Unused", "u_Missing"}) {
    SCOPED_TRACE(name);
    const GLint expected = glGetUniformLocation(program, name);
    EXPECT_EQ(shader.UniformLocation(program, std::string_view(name)), expected);
    EXPECT_EQ(shader.UniformLocation(program, engine::Shader::PropertyToID(name)), expected);
  }
  EXPECT_NE(shader.UniformLocation(program, std::string_view("u_Offsets[2]")), -1);
  EXPECT_EQ(shader.UniformLocation(program, std::string_view("u_Missing")), -1);
}

}  // namespace
