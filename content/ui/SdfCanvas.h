#pragma once
// A small CPU canvas that paints signed-distance shapes with a one-pixel anti-aliased edge and
// turns the result into a texture. Pixel (0, 0) is the lower-left corner (engine texture order)
// and pixel centres sit at half coordinates, so a circle centred on (w/2, h/2) is centred in
// the image.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "content/ui/Sdf.h"
#include "engine/render/Color.h"

namespace engine {
class Texture;
}

namespace content {

class SdfCanvas {
 public:
  /// A transparent canvas; sizes below 1 become 1.
  SdfCanvas(int width = 1, int height = 1);
  /// A canvas holding `rgba` (RGBA8, straight alpha, bottom row first, as ToRGBA8 gives it);
  /// a buffer of the wrong size gives a transparent canvas rather than reading past its end.
  static SdfCanvas FromRGBA8(int width, int height, const std::vector<uint8_t>& rgba);

  int Width() const { return width_; }
  int Height() const { return height_; }
  glm::vec2 Size() const { return {static_cast<float>(width_), static_cast<float>(height_)}; }
  glm::vec2 Center() const { return Size() * 0.5f; }

  /// Paints the inside of `shape` over what is there (source over).
  void Fill(const sdf::Shape& shape, const engine::Color& color);
  void Fill(const sdf::Shape& shape, const sdf::Paint& paint);
  /// A soft shadow or glow of `shape` moved by `offset`: `color` well inside, fading to nothing
  /// over `blur` pixels either side of the outline.
  void Shadow(const sdf::Shape& shape, const engine::Color& color, float blur, glm::vec2 offset = glm::vec2(0.0f));
  /// A halo around `shape`: full `color` inside and on the outline, fading to nothing `blur`
  /// pixels outside it (unlike Shadow, the shape itself is covered fully).
  void Glow(const sdf::Shape& shape, const engine::Color& color, float blur);
  /// Cuts `shape` out of what is painted (anti-aliased like Fill).
  void Erase(const sdf::Shape& shape);
  /// Multiplies the alpha of every pixel by `paint`'s alpha at that pixel (fades).
  void MaskAlpha(const sdf::Paint& paint);
  /// Paints `other` over this canvas (source over) with its lower-left corner at `origin`;
  /// what falls outside this canvas is dropped.
  void Blit(const SdfCanvas& other, glm::ivec2 origin);
  /// Paints one pixel with `color` over what is there; outside the canvas it does nothing.
  void BlendPixel(int x, int y, const engine::Color& color);

  /// Straight-alpha colour of a pixel; transparent outside the canvas.
  engine::Color Pixel(int x, int y) const;
  /// RGBA8, straight alpha, bottom row first. Fully transparent pixels take the colour of
  /// their painted neighbours so that bilinear filtering does not darken the edges.
  std::vector<uint8_t> ToRGBA8() const;
  /// The same rows top first (image files).
  std::vector<uint8_t> ToRGBA8TopDown() const;
  /// A bilinear, clamped texture of the pixels.
  std::shared_ptr<engine::Texture> ToTexture(std::string name) const;
  /// A channel in [0, 1] (clamped) as a byte, rounded as std::lround rounds, without its
  /// library call (a slow one in a browser).
  static uint8_t ToByte(float v);

 private:
  /// Pixels [x0, x1) x [y0, y1).
  struct Span {
    int x0, y0, x1, y1;
  };
  /// The pixels whose centres can lie in `area`, clipped to the canvas.
  Span SpanOf(const sdf::Area& area) const;
  template <typename Coverage, typename ColorAt>
  void Paint(const Span& span, const Coverage& coverage, const ColorAt& colorAt);
  /// Source over of `color` at `coverage` onto the pixel at `index`.
  void Blend(size_t index, const engine::Color& color, float coverage);
  int width_;
  int height_;
  std::vector<glm::vec4> pixels_;  // premultiplied alpha
};

}  // namespace content
