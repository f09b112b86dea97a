/*
 * Supplies the two paint textures a traffic car switches between; the gold one is built on first
 * request and shared afterwards.
 */
#include "content/templates/CarLooks.h"

#include "engine/render/Texture.h"

namespace content {

std::shared_ptr<engine::Texture> RegularCarTexture() { return engine::Texture::White(); }

std::shared_ptr<engine::Texture> NearMissCarTexture() {
  static const std::shared_ptr<engine::Texture> texture =
      engine::Texture::Solid(4, 4, engine::Color(1.0f, 0.86f, 0.45f, 1.0f), "NearMissTint");
  return texture;
}

}  // namespace content
