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

}  // namespace

uint8_t SdfCanvas::ToByte(float v) {
  // Rounds half away from zero as std::lround does, without its library call: the scaled value
  // is in [0, 255], where the difference from its floor is exact.
  const float scaled = std::clamp(v, 0.0f, 1.0f) * 255.0f;
  if (!(scaled > 0.0f)) return 0;  // also NaN, which std::lround turns into 0 here as well
  const float whole = std::floor(scaled);
  return static_cast<uint8_t>(static_cast<int>(whole) + (scaled - whole >= 0.5f ? 1 : 0));
}

SdfCanvas::Span SdfCanvas::SpanOf(const sdf::Area& area) const {
  // A pixel is visited when its centre lies within a pixel of the area: far more than rounding
  // can move an outline, and every pixel outside is one the layer leaves untouched.
  if (area.Empty()) return Span{0, 0, 0, 0};
  const auto low = [](float v, int size) { return std::clamp(static_cast<int>(std::floor(v - 1.5f)), 0, size); };
  const auto high = [](float v, int size) { return std::clamp(static_cast<int>(std::ceil(v + 1.5f)), 0, size); };
  return Span{low(area.min.x, width_), low(area.min.y, height_), high(area.max.x, width_), high(area.max.y, height_)};
}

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
void SdfCanvas::Paint(const Span& span, const Coverage& coverage, const ColorAt& colorAt) {
  for (int y = span.y0; y < span.y1; ++y) {
    for (int x = span.x0; x < span.x1; ++x) {
      const glm::vec2 p(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f);
      const float k = coverage(p);
      if (k <= 0.0f) continue;
      Blend(static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x), colorAt(p), k);
    }
  }
}

// Every layer evaluates its shape only as exactly as its coverage needs: up to the distance at
// which the coverage reaches zero (sdf::Shape::Below).

void SdfCanvas::Fill(const sdf::Shape& shape, const engine::Color& color) {
  const sdf::Shape::Below distance(shape, 0.5f);
  Paint(SpanOf(distance.Reach()), [&](glm::vec2 p) { return EdgeCoverage(distance(p)); }, [&](glm::vec2) { return color; });
}

void SdfCanvas::Fill(const sdf::Shape& shape, const sdf::Paint& paint) {
  const sdf::Shape::Below distance(shape, 0.5f);
  Paint(SpanOf(distance.Reach()), [&](glm::vec2 p) { return EdgeCoverage(distance(p)); }, paint);
}

void SdfCanvas::Shadow(const sdf::Shape& shape, const engine::Color& color, float blur, glm::vec2 offset) {
  blur = std::max(blur, 0.5f);
  // Past `blur` outside the outline the smooth step is 1 and the shadow leaves the pixel alone.
  const sdf::Shape::Below distance(shape, blur);
  sdf::Area reach = distance.Reach();
  if (!reach.Empty()) reach = sdf::Area{reach.min + offset, reach.max + offset};
  Paint(SpanOf(reach), [&](glm::vec2 p) { return 1.0f - SmoothStep(-blur, blur, distance(p - offset)); },
        [&](glm::vec2) { return color; });
}

void SdfCanvas::Glow(const sdf::Shape& shape, const engine::Color& color, float blur) {
  blur = std::max(blur, 0.5f);
  const sdf::Shape::Below distance(shape, blur);
  Paint(SpanOf(distance.Reach()), [&](glm::vec2 p) { return 1.0f - SmoothStep(0.0f, blur, distance(p)); },
        [&](glm::vec2) { return color; });
}

void SdfCanvas::Erase(const sdf::Shape& shape) {
  const sdf::Shape::Below distance(shape, 0.5f);
  const Span span = SpanOf(distance.Reach());
  for (int y = span.y0; y < span.y1; ++y) {
    for (int x = span.x0; x < span.x1; ++x) {
      const glm::vec2 p(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f);
      const float k = EdgeCoverage(distance(p));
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
  const auto at = [this](int x, int y) { return static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x); };
  std::vector<glm::vec3> rgb(count, glm::vec3(0.0f));
  std::vector<uint8_t> known(count, 0);
  // Per row, the columns [first, last] that hold known pixels (first > last: none).
  std::vector<glm::ivec2> rows(static_cast<size_t>(height_), glm::ivec2(width_, -1));
  for (int y = 0; y < height_; ++y) {
    for (int x = 0; x < width_; ++x) {
      const size_t i = at(x, y);
      if (ToByte(pixels_[i].a) == 0) continue;
      rgb[i] = glm::vec3(pixels_[i]) / pixels_[i].a;
      known[i] = 1;
      rows[static_cast<size_t>(y)] = glm::ivec2(std::min(rows[static_cast<size_t>(y)].x, x), x);
    }
  }
  // Bleed edge colours a few pixels outwards into the transparent area: a bilinear sample
  // across the edge then mixes the shape's own colour instead of black. A pixel can take a
  // colour only next to a known one, so each row looks only at the columns its own and its
  // neighbours' known pixels span, one further each side.
  for (int pass = 0; pass < 4; ++pass) {
    std::vector<uint8_t> next = known;
    std::vector<glm::ivec2> nextRows = rows;
    for (int y = 0; y < height_; ++y) {
      glm::ivec2 span(width_, -1);
      for (int ny = std::max(0, y - 1); ny <= std::min(height_ - 1, y + 1); ++ny) {
        span = glm::ivec2(std::min(span.x, rows[static_cast<size_t>(ny)].x), std::max(span.y, rows[static_cast<size_t>(ny)].y));
      }
      for (int x = std::max(0, span.x - 1); x <= std::min(width_ - 1, span.y + 1); ++x) {
        const size_t i = at(x, y);
        if (known[i]) continue;
        glm::vec3 sum(0.0f);
        int n = 0;
        for (int dy = -1; dy <= 1; ++dy) {
          for (int dx = -1; dx <= 1; ++dx) {
            const int nx = x + dx, ny = y + dy;
            if (nx < 0 || ny < 0 || nx >= width_ || ny >= height_) continue;
            const size_t j = at(nx, ny);
            if (!known[j]) continue;
            sum += rgb[j];
            ++n;
          }
        }
        if (n == 0) continue;
        rgb[i] = sum / static_cast<float>(n);
        next[i] = 1;
        glm::ivec2& row = nextRows[static_cast<size_t>(y)];
        row = glm::ivec2(std::min(row.x, x), std::max(row.y, x));
      }
    }
    known.swap(next);
    rows.swap(nextRows);
  }
  std::vector<uint8_t> out(count * 4);
  for (size_t i = 0; i < count; ++i) {
    out[i * 4 + 0] = ToByte(rgb[i].r);
    out[i * 4 + 1] = ToByte(rgb[i].g);
    out[i * 4 + 2] = ToByte(rgb[i].b);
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
