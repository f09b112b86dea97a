#pragma once
// Immediate drawing operations on the active render target (RenderTexture::Active(), or the
// screen when none is active). All are no-ops without a GL context.

#include <memory>

#include <glm/glm.hpp>

#include "engine/render/Color.h"

namespace engine {

class Texture;
class RenderTexture;

class Graphics {
 public:
  /// Clears depth and/or colour of the whole active target.
  static void ClearActive(bool clearDepth, bool clearColor, const Color& color);
  /// Copies `source` over the whole of `target` (null: the screen), reading it at
  /// uv * scale + offset. The active target is left as it was.
  static void Blit(const std::shared_ptr<Texture>& source, RenderTexture* target, const glm::vec2& scale = {1.0f, 1.0f},
                   const glm::vec2& offset = {0.0f, 0.0f});
};

}  // namespace engine
