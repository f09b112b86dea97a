#pragma once
// A small CPU rasteriser for the game's interface art. Shapes are described by signed distance
// functions (negative inside, in pixels) and composited with an anti-aliased edge one pixel
// wide, so icons stay smooth at any size they are drawn into. Rows are stored bottom row first,
// the same as engine textures, and coordinates are pixels with y up.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/render/Color.h"

namespace engine {
class Texture;
}

namespace content {

class SpriteCanvas {
 public:
  /// Signed distance in pixels from a point to a shape's edge: negative inside.
  using Distance = std::function<float(glm::vec2)>;
  /// Colour of a shape at a point (gradients).
  using Paint = std::function<engine::Color(glm::vec2)>;

  /// A transparent canvas of `width` x `height` pixels (at least 1 x 1).
  SpriteCanvas(int width, int height);

  /// A canvas holding RGBA8 pixels (straight alpha, bottom row first); a buffer of the wrong
  /// size gives a transparent canvas.
  static SpriteCanvas FromRGBA8(int width, int height, const std::vector<uint8_t>& rgba);

  int Width() const { return width_; }
  int Height() const { return height_; }

  /// Paints the inside of `shape` with `color` over what is there (source over).
  void Fill(const Distance& shape, const engine::Color& color);
  /// Paints the inside of `shape` with a colour that varies over the canvas.
  void Fill(const Distance& shape, const Paint& paint);
  /// Paints a soft shadow of `shape`: full `color` inside, fading out over `blur` pixels.
  void Glow(const Distance& shape, const engine::Color& color, float blur);
  /// Removes what lies inside `shape` (cuts holes), anti-aliased like Fill.
  void Erase(const Distance& shape);
  /// Copies another canvas in at `origin` (its lower-left corner), source over.
  void Blit(const SpriteCanvas& other, glm::ivec2 origin);

  /// Paints one pixel with `color` over what is there; outside the canvas it does nothing.
  void BlendPixel(int x, int y, const engine::Color& color);
  /// Straight-alpha colour of a pixel (transparent outside the canvas).
  engine::Color Pixel(int x, int y) const;
  /// RGBA8 bytes, bottom row first.
  std::vector<uint8_t> ToRGBA8() const;
  /// RGBA8 bytes, top row first (image files).
  std::vector<uint8_t> ToRGBA8TopDown() const;
  /// A bilinear texture holding the pixels.
  std::shared_ptr<engine::Texture> ToTexture(std::string name) const;

  // --- shapes (all distances in pixels) --------------------------------------------------
  static Distance Circle(glm::vec2 center, float radius);
  /// A box of half extents `half` with corners rounded by `radius`.
  static Distance RoundedBox(glm::vec2 center, glm::vec2 half, float radius);
  /// A stroke of `thickness` between two points with round ends.
  static Distance Capsule(glm::vec2 a, glm::vec2 b, float thickness);
  /// A ring of `radius` (centre line) and `thickness`.
  static Distance Ring(glm::vec2 center, float radius, float thickness);
  /// A convex polygon (counter-clockwise), corners rounded by `radius`.
  static Distance Polygon(std::vector<glm::vec2> points, float radius = 0.0f);
  /// Part of a ring between two angles (radians, counter-clockwise from +x).
  static Distance Arc(glm::vec2 center, float radius, float thickness, float fromAngle, float toAngle);
  static Distance Union(Distance a, Distance b);
  static Distance Subtract(Distance a, Distance b);
  static Distance Intersect(Distance a, Distance b);
  /// Grows (positive) or shrinks a shape by `amount` pixels.
  static Distance Offset(Distance a, float amount);
  /// A vertical gradient from `bottom` at y0 to `top` at y1.
  static Paint VerticalGradient(float y0, const engine::Color& bottom, float y1, const engine::Color& top);

 private:
  void Blend(int index, const engine::Color& color, float coverage);
  int width_;
  int height_;
  std::vector<glm::vec4> pixels_;  // premultiplied alpha
};

}  // namespace content
