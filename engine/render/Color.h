#pragma once
// Colours are linear RGBA floats in [0, 1], the same type as glm::vec4 so they mix freely with
// the maths library (`color.r`, `color.a`, `color * 0.5f`).

#include <cstdint>

#include <glm/glm.hpp>

namespace engine {

using Color = glm::vec4;

/// Named colours used across the engine.
namespace Colors {
inline constexpr Color WHITE{1.0f, 1.0f, 1.0f, 1.0f};
inline constexpr Color BLACK{0.0f, 0.0f, 0.0f, 1.0f};
inline constexpr Color CLEAR{0.0f, 0.0f, 0.0f, 0.0f};
inline constexpr Color GREY{0.5f, 0.5f, 0.5f, 1.0f};
inline constexpr Color RED{1.0f, 0.0f, 0.0f, 1.0f};
inline constexpr Color GREEN{0.0f, 1.0f, 0.0f, 1.0f};
inline constexpr Color BLUE{0.0f, 0.0f, 1.0f, 1.0f};
inline constexpr Color YELLOW{1.0f, 0.92f, 0.016f, 1.0f};
}  // namespace Colors

/// 8-bit-per-channel colour as stored in textures and UI vertices.
using Color32 = glm::u8vec4;

/// Converts to 8 bits per channel, clamping to [0, 1] and rounding to nearest.
Color32 ToColor32(const Color& color);
/// Converts 8-bit channels back to floats in [0, 1].
Color FromColor32(const Color32& color);

}  // namespace engine
