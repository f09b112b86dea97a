/*
 * Assembles GLSL ES 3.00 sources from string pieces and pairs them with property defaults,
 * keywords, blend mode and queue to build a shader by name. The world and particle stages share
 * the curve and fog functions: the vertex stage measures the distance ahead of the camera before
 * bending, and the fragment stage fogs by that same distance. The bend's literal 0.0001 must stay
 * equal to CURVE_SCALE in the header; with _Curve.x = 5, a vertex 100 units ahead moves 100 * 100
 * * 0.0001 * 5 = 5 units along world x. Varying names and types must match between the paired
 * stages, or the program will not link.
 */
#include "engine/render/BuiltinShaders.h"

#include <string>

#include "engine/render/Material.h"
#include "engine/render/Shader.h"

namespace engine {

namespace {

// Shared by the world and particle vertex shaders: the road bend of "CURVE_ON" pushes a vertex
// sideways (and optionally up) by the square of its distance ahead of the camera.
const char* kCurveFunction = R"(
uniform vec3 u_CameraPos;
uniform vec3 u_CameraForward;
uniform vec4 _Curve;
vec4 ApplyCurve(vec4 world, out float viewDistance) {
  float d = dot(world.xyz - u_CameraPos, u_CameraForward);
  viewDistance = d;
#ifdef CURVE_ON
  float ahead = max(d, 0.0);
  float bend = ahead * ahead * 0.0001;
  world.x += _Curve.x * bend;
  world.y += _Curve.y * bend;
#endif
  return world;
}
)";

// Linear fog, where keep is the share of the surface colour that remains. With start 10 and end
// 50, a distance of 20 gives (50 - 20) / 40 = 0.75. When the range is almost zero or negative, the
// division is avoided and the fog becomes a hard step at _FogStart.
const char* kFogFunction = R"(
uniform vec4 _FogColor;
uniform float _FogStart;
uniform float _FogEnd;
vec3 ApplyFog(vec3 color, float viewDistance) {
#ifdef FOG_ON
  float range = _FogEnd - _FogStart;
  float keep = range > 0.0001 ? clamp((_FogEnd - viewDistance) / range, 0.0, 1.0)
                              : (viewDistance < _FogStart ? 1.0 : 0.0);
  return mix(_FogColor.rgb, color, keep);
#else
  return color;
#endif
}
)";

// The model matrix arrives as four column attributes, in locations 4 to 7, rather than as a
// uniform. The bend works on world axes, so it comes after the model transform and before
// u_ViewProj. _MainTex_ST holds the texture scale in xy and the offset in zw: (2, 2, 0.5, 0) turns
// UV (0.25, 0.5) into (1, 1). The raw string opens directly with #version because GLSL ES accepts
// nothing before that line.
std::string WorldVertex() {
  return std::string(R"(#version 300 es
precision highp float;
layout(location = 0) in vec3 a_Position;
layout(location = 1) in vec3 a_Normal;
layout(location = 2) in vec4 a_Color;
layout(location = 3) in vec2 a_UV;
layout(location = 4) in vec4 a_Model0;
layout(location = 5) in vec4 a_Model1;
layout(location = 6) in vec4 a_Model2;
layout(location = 7) in vec4 a_Model3;
uniform mat4 u_ViewProj;
uniform vec4 _MainTex_ST;
out vec4 v_Color;
out vec2 v_UV;
out vec3 v_Normal;
out float v_Distance;
)") + kCurveFunction + R"(
void main() {
  mat4 model = mat4(a_Model0, a_Model1, a_Model2, a_Model3);
  vec4 world = ApplyCurve(model * vec4(a_Position, 1.0), v_Distance);
  v_Normal = mat3(model) * a_Normal;
  v_Color = a_Color;
  v_UV = a_UV * _MainTex_ST.xy + _MainTex_ST.zw;
  gl_Position = u_ViewProj * world;
}
)";
}

// Lighting is chosen when the source is built, not by a keyword, and the LIT define has to follow
// the #version line. u_LightDir points the way the light travels, hence the minus sign. Glow is
// added after lighting, so it shows on unlit sides, but before fog, so it fades with distance. Fog
// leaves alpha alone.
std::string WorldFragment(bool lit) {
  return std::string("#version 300 es\nprecision mediump float;\n") + (lit ? "#define LIT\n" : "") + R"(
in vec4 v_Color;
in vec2 v_UV;
in vec3 v_Normal;
in float v_Distance;
uniform sampler2D _MainTex;
uniform vec4 _Color;
uniform vec4 _GlowColor;
uniform float _Intensity;
uniform float _Transparency;
uniform vec3 u_LightDir;
uniform vec3 u_LightColor;
uniform vec3 u_Ambient;
out vec4 fragColor;
)" + kFogFunction + R"(
void main() {
  vec4 base = texture(_MainTex, v_UV) * v_Color * _Color;
  vec3 color = base.rgb;
#ifdef LIT
  float facing = max(dot(normalize(v_Normal), -u_LightDir), 0.0);
  color *= u_Ambient + u_LightColor * facing;
#endif
  color += _GlowColor.rgb * _Intensity;
  fragColor = vec4(ApplyFog(color, v_Distance), base.a * _Transparency);
}
)";
}

// Particle positions are already in world space, so there is no model matrix. Location 1 is left
// out so that colour and UV keep the same slots as in the world shader.
std::string ParticleVertex() {
  return std::string(R"(#version 300 es
precision highp float;
layout(location = 0) in vec3 a_Position;
layout(location = 2) in vec4 a_Color;
layout(location = 3) in vec2 a_UV;
uniform mat4 u_ViewProj;
out vec4 v_Color;
out vec2 v_UV;
out float v_Distance;
)") + kCurveFunction + R"(
void main() {
  vec4 world = ApplyCurve(vec4(a_Position, 1.0), v_Distance);
  v_Color = a_Color;
  v_UV = a_UV;
  gl_Position = u_ViewProj * world;
}
)";
}

std::string ParticleFragment() {
  return std::string(R"(#version 300 es
precision mediump float;
in vec4 v_Color;
in vec2 v_UV;
in float v_Distance;
uniform sampler2D _MainTex;
uniform vec4 _Color;
out vec4 fragColor;
)") + kFogFunction + R"(
void main() {
  vec4 c = texture(_MainTex, v_UV) * v_Color * _Color;
  fragColor = vec4(ApplyFog(c.rgb, v_Distance), c.a);
}
)";
}

// Positions are two-dimensional and go straight through u_Projection at z = 0, with neither bend
// nor fog.
const char* kUIVertex = R"(#version 300 es
precision highp float;
layout(location = 0) in vec2 a_Position;
layout(location = 2) in vec4 a_Color;
layout(location = 3) in vec2 a_UV;
uniform mat4 u_Projection;
out vec4 v_Color;
out vec2 v_UV;
void main() {
  v_Color = a_Color;
  v_UV = a_UV;
  gl_Position = u_Projection * vec4(a_Position, 0.0, 1.0);
}
)";

const char* kUIFragment = R"(#version 300 es
precision mediump float;
in vec4 v_Color;
in vec2 v_UV;
uniform sampler2D _MainTex;
uniform vec4 _Color;
out vec4 fragColor;
void main() {
  fragColor = texture(_MainTex, v_UV) * v_Color * _Color;
}
)";

const char* kUIAlphaSplitFragment = R"(#version 300 es
precision mediump float;
in vec4 v_Color;
in vec2 v_UV;
uniform sampler2D _MainTex;
uniform sampler2D _AlphaTex;
uniform vec4 _Color;
out vec4 fragColor;
void main() {
  vec4 c = texture(_MainTex, v_UV);
  c.a = texture(_AlphaTex, v_UV).r;
  fragColor = c * v_Color * _Color;
}
)";

// Positions are already clip coordinates and are mapped from -1..1 to 0..1 for the UV. A
// u_ScaleOffset of (1, 1, 0, 0) shows the whole texture, while (1, -1, 0, 1) flips it vertically.
const char* kBlitVertex = R"(#version 300 es
precision highp float;
layout(location = 0) in vec2 a_Position;
uniform vec4 u_ScaleOffset;
out vec2 v_UV;
void main() {
  v_UV = (a_Position * 0.5 + 0.5) * u_ScaleOffset.xy + u_ScaleOffset.zw;
  gl_Position = vec4(a_Position, 0.0, 1.0);
}
)";

const char* kBlitFragment = R"(#version 300 es
precision mediump float;
in vec2 v_UV;
uniform sampler2D _MainTex;
out vec4 fragColor;
void main() {
  fragColor = texture(_MainTex, v_UV);
}
)";

// Names must match the GLSL uniforms exactly. The defaults are neutral: the texture transform is
// the identity, and the white glow adds nothing while _Intensity is 0. The curve and fog uniforms
// are not listed, so they get no default from here.
std::vector<ShaderProperty> WorldProperties() {
  return {
      {"_MainTex", ShaderPropertyType::TEXTURE, glm::vec4(0.0f)},
      {"_MainTex_ST", ShaderPropertyType::VECTOR, glm::vec4(1.0f, 1.0f, 0.0f, 0.0f)},
      {"_Color", ShaderPropertyType::COLOR, glm::vec4(1.0f)},
      {"_GlowColor", ShaderPropertyType::COLOR, glm::vec4(1.0f)},
      {"_Intensity", ShaderPropertyType::FLOAT, glm::vec4(0.0f)},
      {"_Transparency", ShaderPropertyType::FLOAT, glm::vec4(1.0f)},
  };
}

std::vector<ShaderProperty> TintedProperties() {
  return {
      {"_MainTex", ShaderPropertyType::TEXTURE, glm::vec4(0.0f)},
      {"_Color", ShaderPropertyType::COLOR, glm::vec4(1.0f)},
  };
}

}  // namespace

// Names are matched exactly, including case, and each successful call builds a new Shader.
std::shared_ptr<Shader> MakeBuiltinShader(std::string_view name) {
  const std::vector<std::string> worldKeywords = {"CURVE_ON", "FOG_ON"};
  if (name == "World") {
    return std::make_shared<Shader>("World", WorldVertex(), WorldFragment(true), WorldProperties(), worldKeywords);
  }
  if (name == "Unlit") {
    return std::make_shared<Shader>("Unlit", WorldVertex(), WorldFragment(false), WorldProperties(), worldKeywords);
  }
  // The two particle shaders share their sources and differ only in blend mode.
  if (name == "Particle") {
    return std::make_shared<Shader>("Particle", ParticleVertex(), ParticleFragment(), TintedProperties(),
                                    worldKeywords, BlendMode::ADDITIVE, RenderQueue::TRANSPARENT);
  }
  if (name == "ParticleAlpha") {
    return std::make_shared<Shader>("ParticleAlpha", ParticleVertex(), ParticleFragment(), TintedProperties(),
                                    worldKeywords, BlendMode::ALPHA, RenderQueue::TRANSPARENT);
  }
  // The UI sources contain no #ifdef, so the keyword list is empty.
  if (name == "UI") {
    return std::make_shared<Shader>("UI", kUIVertex, kUIFragment, TintedProperties(), std::vector<std::string>{},
                                    BlendMode::ALPHA, RenderQueue::TRANSPARENT);
  }
  if (name == "UIAlphaSplit") {
    std::vector<ShaderProperty> properties = TintedProperties();
    properties.push_back({"_AlphaTex", ShaderPropertyType::TEXTURE, glm::vec4(0.0f)});
    return std::make_shared<Shader>("UIAlphaSplit", kUIVertex, kUIAlphaSplitFragment, properties,
                                    std::vector<std::string>{}, BlendMode::ALPHA, RenderQueue::TRANSPARENT);
  }
  // Blit has no tint and draws opaque in the background queue, replacing what it covers.
  if (name == "Blit") {
    return std::make_shared<Shader>("Blit", kBlitVertex, kBlitFragment,
                                    std::vector<ShaderProperty>{{"_MainTex", ShaderPropertyType::TEXTURE, {}}},
                                    std::vector<std::string>{}, BlendMode::OPAQUE, RenderQueue::BACKGROUND);
  }
  return nullptr;
}

}  // namespace engine
