#pragma once
// Reading a texture's alpha on the CPU for alpha hit tests.

#include <string>

namespace engine {

class Texture;

/// Samples the alpha of `texture` bilinearly at texture coordinates (u, v) (clamped). Returns
/// false with a reason in `error` when the texture has no readable CPU copy.
bool SampleAlphaBilinear(const Texture& texture, float u, float v, float& alpha, std::string& error);

}  // namespace engine
