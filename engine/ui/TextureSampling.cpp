/*
 * Blends the alpha of the four pixels around a texture coordinate, and fails with a message when
 * the texture keeps no pixels on the CPU.
 */
#include "engine/ui/TextureSampling.h"

#include <algorithm>
#include <cmath>

#include "engine/render/Texture.h"

namespace engine {

bool SampleAlphaBilinear(const Texture& texture, float u, float v, float& alpha, std::string& error) {
  if (texture.IsRenderTexture() || texture.Pixels().empty()) {
    error = "Texture '" + texture.Name() + "' is not readable.";
    return false;
  }
  const int w = texture.Width();
  const int h = texture.Height();
  // Pixel centres sit at half-pixel offsets, as on the GPU.
  const float x = std::clamp(u, 0.0f, 1.0f) * static_cast<float>(w) - 0.5f;
  // With v = 0.5 and a height of 4, y is 1.5, so rows 1 and 2 count half each.
  const float y = std::clamp(v, 0.0f, 1.0f) * static_cast<float>(h) - 0.5f;
  // At u = 0, x is -0.5; floor gives -1 where a plain cast would give 0.
  const int x0 = static_cast<int>(std::floor(x));
  const int y0 = static_cast<int>(std::floor(y));
  const float fx = x - static_cast<float>(x0);
  const float fy = y - static_cast<float>(y0);
  // Clamping repeats the edge pixel for neighbours at -1 or w.
  auto a = [&](int px, int py) { return texture.GetPixel(std::clamp(px, 0, w - 1), std::clamp(py, 0, h - 1)).a; };
  const float bottom = a(x0, y0) * (1.0f - fx) + a(x0 + 1, y0) * fx;
  const float top = a(x0, y0 + 1) * (1.0f - fx) + a(x0 + 1, y0 + 1) * fx;
  alpha = bottom * (1.0f - fy) + top * fy;
  return true;
}

}  // namespace engine
