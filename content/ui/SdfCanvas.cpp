/*
 * Rasterises shapes into floating-point pixels that hold premultiplied colour. Each call changes
 * the pixels at once, so the order of calls is the layering, and Erase or MaskAlpha affects only
 * what was painted before it. Fill, Shadow and Glow differ just in how they turn distance into
 * coverage; they share the Paint loop, which hands covered pixels to Blend. ToRGBA8 converts back
 * to straight alpha, and the top-down copy and the texture are both made from its result.
 */
#include "content/ui/SdfCanvas.h"

#include <algorithm>
#include <cmath>

#include "engine/render/Texture.h"

namespace content {

namespace {

// Turns distance into coverage over one pixel: -0.5 or deeper is full, the outline itself is half,
// 0.5 outside is none. This assumes that shapes measure in pixels.
float EdgeCoverage(float distance) { return std::clamp(0.5f - distance, 0.0f, 1.0f); }

// Needs e0 and e1 to differ; Shadow and Glow ensure it by raising `blur` to at least 0.5.
float SmoothStep(float e0, float e1, float x) {
  const float t = std::clamp((x - e0) / (e1 - e0), 0.0f, 1.0f);
  return t * t * (3.0f - 2.0f * t);
}

uint8_t ToByte(float v) { return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }

}  // namespace

// The pixel buffer is sized from the clamped members, not the arguments, so width_ and height_
// must stay declared before pixels_ in the class.
SdfCanvas::SdfCanvas(int width, int height)
    : width_(std::max(1, width)), height_(std::max(1, height)),
      pixels_(static_cast<size_t>(width_) * static_cast<size_t>(height_), glm::vec4(0.0f)) {}

SdfCanvas SdfCanvas::FromRGBA8(int width, int height, const std::vector<uint8_t>& rgba) {
  SdfCanvas canvas(width, height);
  if (rgba.size() != canvas.pixels_.size() * 4) return canvas;
  for (size_t i = 0; i < canvas.pixels_.size(); ++i) {
    const float a = static_cast<float>(rgba[i * 4 + 3]) / 255.0f;
    const glm::vec3 rgb(rgba[i * 4 + 0], rgba[i * 4 + 1], rgba[i * 4 + 2]);
    // Premultiplies on the way in, so the colour of fully transparent pixels is lost here; ToRGBA8
    // fills such pixels from their neighbours again.
    canvas.pixels_[i] = glm::vec4(rgb / 255.0f * a, a);
  }
  return canvas;
}

// Doesn't check `index`; callers pass one inside the buffer. Half-covered white over opaque black
// gives 0.5 + 0 * 0.5 = 0.5 for colour and 0.5 + 1 * 0.5 = 1 for alpha.
void SdfCanvas::Blend(size_t index, const engine::Color& color, float coverage) {
  const float a = color.a * coverage;
  if (a <= 0.0f) return;
  glm::vec4& dst = pixels_[index];
  dst = glm::vec4(glm::vec3(color) * a, a) + dst * (1.0f - a);
}

template <typename Coverage, typename ColorAt>
void SdfCanvas::Paint(const Coverage& coverage, const ColorAt& colorAt) {
  for (int y = 0; y < height_; ++y) {
    for (int x = 0; x < width_; ++x) {
      const glm::vec2 p(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f);
      const float k = coverage(p);
      // Skipping here means that the colour function, which may be a gradient, runs only for
      // covered pixels.
      if (k <= 0.0f) continue;
      Blend(static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x), colorAt(p), k);
    }
  }
}

void SdfCanvas::Fill(const sdf::Shape& shape, const engine::Color& color) {
  Paint([&](glm::vec2 p) { return EdgeCoverage(shape(p)); }, [&](glm::vec2) { return color; });
}

void SdfCanvas::Fill(const sdf::Shape& shape, const sdf::Paint& paint) {
  Paint([&](glm::vec2 p) { return EdgeCoverage(shape(p)); }, paint);
}

void SdfCanvas::Shadow(const sdf::Shape& shape, const engine::Color& color, float blur, glm::vec2 offset) {
  blur = std::max(blur, 0.5f);
  // Sampling at p - offset moves the shadow by `offset`. The ramp is centred on the outline: with
  // a blur of 8, coverage is 1 at 8 pixels inside, 0.5 on the outline and 0 at 8 pixels outside.
  Paint([&](glm::vec2 p) { return 1.0f - SmoothStep(-blur, blur, shape(p - offset)); },
        [&](glm::vec2) { return color; });
}

void SdfCanvas::Glow(const sdf::Shape& shape, const engine::Color& color, float blur) {
  blur = std::max(blur, 0.5f);
  // The ramp starts at the outline instead of being centred on it, so a blur of 8 falls to half at
  // 4 pixels outside.
  Paint([&](glm::vec2 p) { return 1.0f - SmoothStep(0.0f, blur, shape(p)); }, [&](glm::vec2) { return color; });
}

void SdfCanvas::Erase(const sdf::Shape& shape) {
  for (int y = 0; y < height_; ++y) {
    for (int x = 0; x < width_; ++x) {
      const glm::vec2 p(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f);
      const float k = EdgeCoverage(shape(p));
      // Scales all four channels together. Since the colour is premultiplied, its hue stays as it
      // was and only the opacity drops.
      if (k > 0.0f) pixels_[static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x)] *= 1.0f - k;
    }
  }
}

void SdfCanvas::MaskAlpha(const sdf::Paint& paint) {
  for (int y = 0; y < height_; ++y) {
    for (int x = 0; x < width_; ++x) {
      const glm::vec2 p(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f);
      pixels_[static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x)] *=
          std::clamp(paint(p).a, 0.0f, 1.0f);
    }
  }
}

// Walks the source and skips targets outside, so a negative origin is fine: with origin.x = -3 the
// first three source columns are dropped.
void SdfCanvas::Blit(const SdfCanvas& other, glm::ivec2 origin) {
  for (int y = 0; y < other.height_; ++y) {
    const int ty = origin.y + y;
    if (ty < 0 || ty >= height_) continue;
    for (int x = 0; x < other.width_; ++x) {
      const int tx = origin.x + x;
      if (tx < 0 || tx >= width_) continue;
      // Both sides are premultiplied, so source over is a plain sum.
      const glm::vec4& src = other.pixels_[static_cast<size_t>(y) * static_cast<size_t>(other.width_) + static_cast<size_t>(x)];
      glm::vec4& dst = pixels_[static_cast<size_t>(ty) * static_cast<size_t>(width_) + static_cast<size_t>(tx)];
      dst = src + dst * (1.0f - src.a);
    }
  }
}

void SdfCanvas::BlendPixel(int x, int y, const engine::Color& color) {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
  Blend(static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x), color, 1.0f);
}

engine::Color SdfCanvas::Pixel(int x, int y) const {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return engine::Color(0.0f);
  const glm::vec4& v = pixels_[static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x)];
  // Guards the division that undoes the premultiplication.
  if (v.a <= 0.0f) return engine::Color(0.0f);
  return engine::Color(glm::vec3(v) / v.a, v.a);
}

std::vector<uint8_t> SdfCanvas::ToRGBA8() const {
  const size_t count = pixels_.size();
  std::vector<glm::vec3> rgb(count, glm::vec3(0.0f));
  std::vector<uint8_t> known(count, 0);
  for (size_t i = 0; i < count; ++i) {
    // Tests the rounded byte rather than the float: an alpha that would be written as 0 counts as
    // unpainted, and dividing by such a tiny value is avoided.
    if (ToByte(pixels_[i].a) == 0) continue;
    rgb[i] = glm::vec3(pixels_[i]) / pixels_[i].a;
    known[i] = 1;
  }
  // Bleed edge colours a few pixels outwards into the transparent area: a bilinear sample
  // across the edge then mixes the shape's own colour instead of black.
  for (int pass = 0; pass < 4; ++pass) {
    // Newly filled pixels are marked in a copy, so a pass reads only colours known before it
    // began. Marking them in `known` directly would let a colour run along the scan direction
    // within one pass. Four passes reach at most four pixels out.
    std::vector<uint8_t> next = known;
    for (int y = 0; y < height_; ++y) {
      for (int x = 0; x < width_; ++x) {
        const size_t i = static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x);
        if (known[i]) continue;
        glm::vec3 sum(0.0f);
        int n = 0;
        for (int dy = -1; dy <= 1; ++dy) {
          for (int dx = -1; dx <= 1; ++dx) {
            const int nx = x + dx, ny = y + dy;
            if (nx < 0 || ny < 0 || nx >= width_ || ny >= height_) continue;
            const size_t j = static_cast<size_t>(ny) * static_cast<size_t>(width_) + static_cast<size_t>(nx);
            if (!known[j]) continue;
            sum += rgb[j];
            ++n;
          }
        }
        // Without a known neighbour the pixel waits for a later pass, or stays black if none
        // reaches it.
        if (n == 0) continue;
        rgb[i] = sum / static_cast<float>(n);
        next[i] = 1;
      }
    }
    known.swap(next);
  }
  std::vector<uint8_t> out(count * 4);
  for (size_t i = 0; i < count; ++i) {
    out[i * 4 + 0] = ToByte(rgb[i].r);
    out[i * 4 + 1] = ToByte(rgb[i].g);
    out[i * 4 + 2] = ToByte(rgb[i].b);
    // Alpha comes from the untouched pixels, so the bled colours remain invisible by themselves.
    out[i * 4 + 3] = ToByte(pixels_[i].a);
  }
  return out;
}

std::vector<uint8_t> SdfCanvas::ToRGBA8TopDown() const {
  const std::vector<uint8_t> bottomUp = ToRGBA8();
  std::vector<uint8_t> out(bottomUp.size());
  const size_t row = static_cast<size_t>(width_) * 4;
  for (int y = 0; y < height_; ++y) {
    // Row y lands in row height - 1 - y; in a canvas 4 high, row 0 becomes row 3.
    std::copy_n(bottomUp.begin() + static_cast<std::ptrdiff_t>(static_cast<size_t>(y) * row), row,
                out.begin() + static_cast<std::ptrdiff_t>(static_cast<size_t>(height_ - 1 - y) * row));
  }
  return out;
}

std::shared_ptr<engine::Texture> SdfCanvas::ToTexture(std::string name) const {
  // Passes the rows bottom first, the order the engine's textures use. Clamping below keeps
  // bilinear samples at the border from mixing in the opposite edge.
  auto texture = engine::Texture::FromPixels(width_, height_, ToRGBA8(), engine::TextureFormat::RGBA8, std::move(name));
  texture->SetFilterMode(engine::FilterMode::BILINEAR);
  texture->SetWrapMode(engine::WrapMode::CLAMP);
  return texture;
}

}  // namespace content
