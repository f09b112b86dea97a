#pragma once
// Sources and declarations of the engine's built-in shaders (see Shader::Find).

#include <memory>
#include <string_view>

namespace engine {

class Shader;

/// Creates the built-in shader `name`, or null when there is none of that name.
std::shared_ptr<Shader> MakeBuiltinShader(std::string_view name);

/// How far the road bends: a vertex at distance d ahead of the camera moves sideways by
/// _Curve.x * d * d * CURVE_SCALE (and up by _Curve.y * d * d * CURVE_SCALE).
inline constexpr float CURVE_SCALE = 0.0001f;

}  // namespace engine
