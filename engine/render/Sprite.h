#pragma once
// A rectangle of a texture drawn as an image: its pixel rectangle, a nine-slice border, a pivot
// and the number of pixels per world/UI unit.

#include <memory>
#include <string>

#include <glm/glm.hpp>

#include "engine/render/Rect.h"
#include "engine/render/Texture.h"

namespace engine {

class Sprite {
 public:
  /// A sprite over `rect` (pixels, origin bottom left) of `texture`. `pivot` is normalised
  /// within the rectangle ((0.5, 0.5) is the centre). `border` is the nine-slice border in
  /// pixels as (left, bottom, right, top); zero means no slicing.
  Sprite(std::shared_ptr<Texture> texture, const Rect& rect, const glm::vec2& pivot = {0.5f, 0.5f},
         float pixelsPerUnit = 100.0f, const glm::vec4& border = glm::vec4(0.0f), std::string name = "Sprite");
  /// A sprite over the whole texture.
  static std::shared_ptr<Sprite> Create(std::shared_ptr<Texture> texture, const glm::vec4& border = glm::vec4(0.0f),
                                        float pixelsPerUnit = 100.0f, std::string name = "Sprite");

  const std::string& Name() const { return name_; }
  /// May be null (a missing texture): drawing it logs a warning once and draws nothing.
  const std::shared_ptr<Texture>& GetTexture() const { return texture_; }
  /// Optional separate alpha texture (sprites whose alpha is stored apart); usually null.
  std::shared_ptr<Texture> alphaTexture;
  const Rect& GetRect() const { return rect_; }
  /// Pixel rectangle inside the texture after packing; the same as GetRect here.
  const Rect& TextureRect() const { return rect_; }
  const glm::vec2& Pivot() const { return pivot_; }
  /// Pivot in pixels from the lower-left corner of the rectangle.
  glm::vec2 PivotPixels() const { return pivot_ * rect_.Size(); }
  float PixelsPerUnit() const { return pixelsPerUnit_; }
  /// (left, bottom, right, top) in pixels.
  const glm::vec4& Border() const { return border_; }
  bool HasBorder() const { return border_ != glm::vec4(0.0f); }
  /// Size in pixels of the rectangle.
  glm::vec2 Size() const { return rect_.Size(); }

  /// Texture coordinates of the outer rectangle as (xMin, yMin, xMax, yMax).
  glm::vec4 OuterUV() const;
  /// Texture coordinates of the inner (border-inset) rectangle as (xMin, yMin, xMax, yMax).
  glm::vec4 InnerUV() const;
  /// Transparent padding around the packed pixels (left, bottom, right, top); zero here.
  glm::vec4 Padding() const { return glm::vec4(0.0f); }

 private:
  std::string name_;
  std::shared_ptr<Texture> texture_;
  Rect rect_;
  glm::vec2 pivot_;
  float pixelsPerUnit_;
  glm::vec4 border_;
};

}  // namespace engine
