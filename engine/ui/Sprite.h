#pragma once
// A sprite: a rectangle of a texture with nine-slice borders, drawn by images. Sprites are
// shared (std::shared_ptr) between the graphics that show them.

#include <memory>

#include <glm/glm.hpp>

#include "engine/render/Rect.h"

namespace engine {

class Texture;

struct Sprite {
  std::shared_ptr<Texture> texture;
  /// Optional texture holding the alpha of `texture` (for formats without alpha).
  std::shared_ptr<Texture> associatedAlphaSplitTexture;
  /// Size of `texture` in pixels (used for texture coordinates).
  glm::vec2 textureSize{1.0f, 1.0f};
  /// The sprite's full rectangle in pixels, including transparent margins.
  Rect rect{0.0f, 0.0f, 1.0f, 1.0f};
  /// The part of `rect` actually stored in the texture (equal to `rect` unless packed tight).
  Rect textureRect{0.0f, 0.0f, 1.0f, 1.0f};
  /// Offset of `textureRect` inside `rect` (the left and bottom transparent margins).
  glm::vec2 textureRectOffset{0.0f};
  /// Nine-slice borders in pixels: left, bottom, right, top.
  glm::vec4 border{0.0f};
  /// Pivot as a fraction of `rect`.
  glm::vec2 pivot{0.5f};
  float pixelsPerUnit = 100.0f;

  /// A sprite over `pixelRect` of a texture of `size` pixels; textureRect equals the rect.
  static std::shared_ptr<Sprite> Create(std::shared_ptr<Texture> texture, glm::vec2 size, Rect pixelRect,
                                        glm::vec4 border = glm::vec4(0.0f), float pixelsPerUnit = 100.0f);

  /// The texture rectangle as texture coordinates: min x, min y, max x, max y.
  glm::vec4 OuterUV() const;
  /// The rectangle inside the borders as texture coordinates: min x, min y, max x, max y.
  glm::vec4 InnerUV() const;
  /// Transparent margins in pixels: left, bottom, right, top.
  glm::vec4 Padding() const;
  /// The smallest size that shows the borders whole: (left + right, bottom + top) pixels.
  glm::vec2 MinSize() const { return {border.x + border.z, border.y + border.w}; }
  bool HasBorder() const { return border != glm::vec4(0.0f); }
};

}  // namespace engine
