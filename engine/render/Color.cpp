/*
 * Converts colours channel by channel between floats and bytes.
 */
#include "engine/render/Color.h"

#include <algorithm>
#include <cmath>

namespace engine {

Color32 ToColor32(const Color& color) {
  auto channel = [](float v) {
    // Clamping first keeps the result within a byte; 0.5 becomes 127.5, which lround takes up to
    // 128.
    return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
  };
  return Color32(channel(color.r), channel(color.g), channel(color.b), channel(color.a));
}

Color FromColor32(const Color32& color) { return Color(color) / 255.0f; }

}  // namespace engine
