/*
 * Turns a sprite's pixel rectangle and border into texture coordinates by dividing by the
 * texture's size; without a texture both UV methods give the full 0 to 1 range.
 */
#include "engine/render/Sprite.h"

namespace engine {

// A pixelsPerUnit of zero or less is replaced by 100, so the stored value is always positive.
Sprite::Sprite(std::shared_ptr<Texture> texture, const Rect& rect, const glm::vec2& pivot, float pixelsPerUnit,
               const glm::vec4& border, std::string name)
    : name_(std::move(name)),
      texture_(std::move(texture)),
      rect_(rect),
      pivot_(pivot),
      pixelsPerUnit_(pixelsPerUnit > 0.0f ? pixelsPerUnit : 100.0f),
      border_(border) {}

std::shared_ptr<Sprite> Sprite::Create(std::shared_ptr<Texture> texture, const glm::vec4& border, float pixelsPerUnit,
                                       std::string name) {
  // The size has to be read here, before the texture pointer is moved away in the return below.
  Rect rect = texture ? Rect(0.0f, 0.0f, static_cast<float>(texture->Width()), static_cast<float>(texture->Height()))
                      : Rect();
  return std::make_shared<Sprite>(std::move(texture), rect, glm::vec2(0.5f), pixelsPerUnit, border, std::move(name));
}

// For a 64 x 32 rectangle at (32, 0) in a 128 x 64 texture this gives (0.25, 0, 0.75, 0.5).
glm::vec4 Sprite::OuterUV() const {
  if (!texture_) return {0.0f, 0.0f, 1.0f, 1.0f};
  float w = static_cast<float>(texture_->Width()), h = static_cast<float>(texture_->Height());
  return {rect_.x / w, rect_.y / h, rect_.XMax() / w, rect_.YMax() / h};
}

glm::vec4 Sprite::InnerUV() const {
  if (!texture_) return {0.0f, 0.0f, 1.0f, 1.0f};
  float w = static_cast<float>(texture_->Width()), h = static_cast<float>(texture_->Height());
  return {(rect_.x + border_.x) / w, (rect_.y + border_.y) / h, (rect_.XMax() - border_.z) / w,
          (rect_.YMax() - border_.w) / h};
}

}  // namespace engine
