/*
 * Builds sprites over a pixel rectangle and turns their pixel measures into texture coordinates.
 * InnerUV uses Padding to discount the margins trimmed from the stored rectangle, because borders
 * are measured on the full one.
 */
#include "engine/ui/Sprite.h"

namespace engine {

std::shared_ptr<Sprite> Sprite::Create(std::shared_ptr<Texture> texture, glm::vec2 size, Rect pixelRect,
                                       glm::vec4 border, float pixelsPerUnit) {
  auto sprite = std::make_shared<Sprite>();
  sprite->texture = std::move(texture);
  sprite->textureSize = size;
  sprite->rect = pixelRect;
  // Equal rectangles and the default zero offset make Padding zero on all four sides.
  sprite->textureRect = pixelRect;
  sprite->border = border;
  sprite->pixelsPerUnit = pixelsPerUnit;
  return sprite;
}

glm::vec4 Sprite::OuterUV() const {
  // The floor of one pixel keeps the divisions below finite when the size is zero.
  const glm::vec2 size = glm::max(textureSize, glm::vec2(1.0f));
  return {textureRect.x / size.x, textureRect.y / size.y, textureRect.XMax() / size.x, textureRect.YMax() / size.y};
}

glm::vec4 Sprite::InnerUV() const {
  const glm::vec2 size = glm::max(textureSize, glm::vec2(1.0f));
  // A left border of 10 over a left margin of 4 puts the inner edge 6 pixels into the stored part.
  const glm::vec4 pad = Padding();
  // Borders are measured on the full rectangle; the stored part starts `padding` inside it.
  const float left = textureRect.x + glm::max(0.0f, border.x - pad.x);
  const float bottom = textureRect.y + glm::max(0.0f, border.y - pad.y);
  const float right = textureRect.XMax() - glm::max(0.0f, border.z - pad.z);
  const float top = textureRect.YMax() - glm::max(0.0f, border.w - pad.w);
  return {left / size.x, bottom / size.y, right / size.x, top / size.y};
}

glm::vec4 Sprite::Padding() const {
  return {textureRectOffset.x, textureRectOffset.y, rect.width - textureRect.width - textureRectOffset.x,
          rect.height - textureRect.height - textureRectOffset.y};
}

}  // namespace engine
