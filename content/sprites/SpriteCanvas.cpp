/*
 * Rasterises shapes on the CPU by evaluating a signed distance at the centre of each pixel and
 * compositing the result into a float buffer. The static shape functions return closures that hold
 * their parameters by value, so shapes can be combined and reused freely. Fill, Glow and Erase
 * turn the distance into a weight from 0 to 1 and apply it to pixels_. That buffer holds
 * premultiplied alpha, which keeps source-over to one formula; Pixel divides the alpha out again,
 * and the byte and texture exports go through it. Calls layer in the order they are made, so
 * backgrounds must be painted first.
 */
#include "content/sprites/SpriteCanvas.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/render/Texture.h"

namespace content {

namespace {

// Coverage of a pixel whose centre lies `d` pixels from the edge: a one-pixel ramp gives clean
// edges without visible blur.
float Coverage(float d) { return std::clamp(0.5f - d, 0.0f, 1.0f); }

// Positive when b lies counter-clockwise of a (y is up), zero when they are parallel. Polygon uses
// the sign to tell which side of an edge a point is on.
float Cross(glm::vec2 a, glm::vec2 b) { return a.x * b.y - a.y * b.x; }

}  // namespace

// The buffer is sized from the clamped members, not the arguments. This relies on width_ and
// height_ being declared before pixels_, because members are initialised in declaration order.
SpriteCanvas::SpriteCanvas(int width, int height)
    : width_(std::max(1, width)), height_(std::max(1, height)), pixels_(static_cast<size_t>(width_) * height_, glm::vec4(0.0f)) {}

SpriteCanvas SpriteCanvas::FromRGBA8(int width, int height, const std::vector<uint8_t>& rgba) {
  SpriteCanvas canvas(width, height);
  // The check uses the clamped size: a 0 x 0 request with an empty buffer becomes 1 x 1, expects 4
  // bytes and so stays transparent.
  if (rgba.size() != static_cast<size_t>(canvas.width_) * canvas.height_ * 4) return canvas;
  for (size_t i = 0; i < canvas.pixels_.size(); ++i) {
    float a = rgba[i * 4 + 3] / 255.0f;
    // Colour is multiplied by alpha on the way in: a red byte of 255 with an alpha byte of 51 is
    // stored as 0.2, 0, 0, 0.2.
    canvas.pixels_[i] = glm::vec4(rgba[i * 4] / 255.0f * a, rgba[i * 4 + 1] / 255.0f * a, rgba[i * 4 + 2] / 255.0f * a, a);
  }
  return canvas;
}

// The index is not checked, so callers must pass a pixel inside the canvas. Coverage scales the
// alpha: an opaque colour at coverage 0.25 adds a quarter of itself and keeps three quarters of
// what was there.
void SpriteCanvas::Blend(int index, const engine::Color& color, float coverage) {
  float a = color.a * coverage;
  if (a <= 0.0f) return;
  glm::vec4& dst = pixels_[static_cast<size_t>(index)];
  glm::vec4 src(glm::vec3(color) * a, a);
  dst = src + dst * (1.0f - a);
}

void SpriteCanvas::Fill(const Distance& shape, const engine::Color& color) {
  Fill(shape, [&color](glm::vec2) { return color; });
}

void SpriteCanvas::Fill(const Distance& shape, const Paint& paint) {
  for (int y = 0; y < height_; ++y) {
    for (int x = 0; x < width_; ++x) {
      glm::vec2 p(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f);
      float c = Coverage(shape(p));
      // The paint function runs only for pixels the shape touches, while the shape itself is
      // evaluated for the whole canvas.
      if (c > 0.0f) Blend(y * width_ + x, paint(p), c);
    }
  }
}

void SpriteCanvas::Glow(const Distance& shape, const engine::Color& color, float blur) {
  // The lower limit keeps the division below away from zero.
  blur = std::max(blur, 0.5f);
  for (int y = 0; y < height_; ++y) {
    for (int x = 0; x < width_; ++x) {
      float d = shape({static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f});
      float t = std::clamp(1.0f - d / blur, 0.0f, 1.0f);
      // The smoothstep curve flattens the fade at both ends. With blur 5, a point 2.5 pixels
      // outside gets half strength and one 4 pixels outside about 0.10; points inside have t = 1.
      if (t > 0.0f) Blend(y * width_ + x, color, t * t * (3.0f - 2.0f * t));
    }
  }
}

void SpriteCanvas::Erase(const Distance& shape) {
  for (int y = 0; y < height_; ++y) {
    for (int x = 0; x < width_; ++x) {
      float c = Coverage(shape({static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f}));
      // All four channels shrink together, so the pixel stays premultiplied and its straight
      // colour does not shift as it fades.
      if (c > 0.0f) pixels_[static_cast<size_t>(y * width_ + x)] *= (1.0f - c);
    }
  }
}

void SpriteCanvas::Blit(const SpriteCanvas& other, glm::ivec2 origin) {
  for (int y = 0; y < other.height_; ++y) {
    int ty = origin.y + y;
    // Clipping is done per row and per pixel, so the origin may be negative or the other canvas
    // may overhang.
    if (ty < 0 || ty >= height_) continue;
    for (int x = 0; x < other.width_; ++x) {
      int tx = origin.x + x;
      if (tx < 0 || tx >= width_) continue;
      const glm::vec4& src = other.pixels_[static_cast<size_t>(y * other.width_ + x)];
      glm::vec4& dst = pixels_[static_cast<size_t>(ty * width_ + tx)];
      // The source is already premultiplied; multiplying by its alpha here would darken soft
      // edges.
      dst = src + dst * (1.0f - src.a);
    }
  }
}

void SpriteCanvas::BlendPixel(int x, int y, const engine::Color& color) {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
  Blend(y * width_ + x, color, 1.0f);
}

engine::Color SpriteCanvas::Pixel(int x, int y) const {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return engine::Colors::CLEAR;
  glm::vec4 p = pixels_[static_cast<size_t>(y * width_ + x)];
  // A fully transparent pixel has no colour to recover, and dividing by its alpha would be a
  // division by zero.
  if (p.a <= 0.0f) return engine::Colors::CLEAR;
  return engine::Color(glm::vec3(p) / p.a, p.a);
}

std::vector<uint8_t> SpriteCanvas::ToRGBA8() const {
  std::vector<uint8_t> out(static_cast<size_t>(width_) * height_ * 4);
  for (int y = 0; y < height_; ++y) {
    for (int x = 0; x < width_; ++x) {
      // Reading through Pixel gives straight alpha, the form FromRGBA8 takes back in.
      engine::Color32 c = engine::ToColor32(Pixel(x, y));
      size_t i = static_cast<size_t>(y * width_ + x) * 4;
      out[i] = c.r;
      out[i + 1] = c.g;
      out[i + 2] = c.b;
      out[i + 3] = c.a;
    }
  }
  return out;
}

std::vector<uint8_t> SpriteCanvas::ToRGBA8TopDown() const {
  std::vector<uint8_t> bottomUp = ToRGBA8();
  std::vector<uint8_t> out(bottomUp.size());
  const size_t row = static_cast<size_t>(width_) * 4;
  for (int y = 0; y < height_; ++y) {
    std::copy_n(bottomUp.begin() + static_cast<std::ptrdiff_t>(static_cast<size_t>(y) * row), row,
                out.begin() + static_cast<std::ptrdiff_t>(static_cast<size_t>(height_ - 1 - y) * row));
  }
  return out;
}

std::shared_ptr<engine::Texture> SpriteCanvas::ToTexture(std::string name) const {
  auto texture = engine::Texture::FromPixels(width_, height_, ToRGBA8(), engine::TextureFormat::RGBA8, std::move(name));
  texture->SetFilterMode(engine::FilterMode::BILINEAR);
  // Clamping keeps bilinear samples at one border from mixing in the opposite edge.
  texture->SetWrapMode(engine::WrapMode::CLAMP);
  return texture;
}

// --- shapes ---------------------------------------------------------------------------------

SpriteCanvas::Distance SpriteCanvas::Circle(glm::vec2 center, float radius) {
  return [=](glm::vec2 p) { return glm::length(p - center) - radius; };
}

SpriteCanvas::Distance SpriteCanvas::RoundedBox(glm::vec2 center, glm::vec2 half, float radius) {
  // A larger radius would turn the inner box inside out. At the limit the short sides become half
  // circles, as in a pill.
  radius = std::clamp(radius, 0.0f, std::min(half.x, half.y));
  return [=](glm::vec2 p) {
    // q measures from the corner of the box shrunk by the radius. For half (10, 6), radius 2 and a
    // point 12 to the right of the centre, q is (4, -4) and the result is 4 + 0 - 2 = 2 pixels
    // outside. The min term supplies the negative distance inside.
    glm::vec2 q = glm::abs(p - center) - half + glm::vec2(radius);
    return glm::length(glm::max(q, glm::vec2(0.0f))) + std::min(std::max(q.x, q.y), 0.0f) - radius;
  };
}

SpriteCanvas::Distance SpriteCanvas::Capsule(glm::vec2 a, glm::vec2 b, float thickness) {
  return [=](glm::vec2 p) {
    glm::vec2 pa = p - a, ba = b - a;
    float len2 = glm::dot(ba, ba);
    // h is the nearest position along the segment, clamped so that the ends come out round. Equal
    // end points give h = 0 and the shape becomes a disc.
    float h = len2 > 0.0f ? std::clamp(glm::dot(pa, ba) / len2, 0.0f, 1.0f) : 0.0f;
    return glm::length(pa - ba * h) - thickness * 0.5f;
  };
}

SpriteCanvas::Distance SpriteCanvas::Ring(glm::vec2 center, float radius, float thickness) {
  return [=](glm::vec2 p) { return std::abs(glm::length(p - center) - radius) - thickness * 0.5f; };
}

SpriteCanvas::Distance SpriteCanvas::Polygon(std::vector<glm::vec2> points, float radius) {
  // The corners are rounded by shrinking the polygon and growing the distance back.
  if (radius > 0.0f && points.size() >= 3) {
    glm::vec2 centroid(0.0f);
    for (const glm::vec2& p : points) centroid += p;
    centroid /= static_cast<float>(points.size());
    std::vector<glm::vec2> inner;
    for (size_t i = 0; i < points.size(); ++i) {
      glm::vec2 prev = points[(i + points.size() - 1) % points.size()];
      glm::vec2 next = points[(i + 1) % points.size()];
      // For counter-clockwise points these are the outward normals of the edges before and after
      // the corner. Neighbouring points must differ, as a zero-length edge has no direction to
      // normalise.
      glm::vec2 n0 = glm::normalize(glm::vec2(points[i].y - prev.y, prev.x - points[i].x));
      glm::vec2 n1 = glm::normalize(glm::vec2(next.y - points[i].y, points[i].x - next.x));
      glm::vec2 bis = n0 + n1;
      // Half the length of the summed unit normals is the cosine of half the angle between them.
      // At a right angle it is 0.707, so the corner moves in by 1.414 radii and both edges by
      // exactly one. The floor of 0.2 limits the move at sharp corners to five radii.
      float cosHalf = std::max(glm::length(bis) * 0.5f, 0.2f);
      bis = glm::length(bis) > 1e-4f ? glm::normalize(bis) : n0;
      inner.push_back(points[i] - bis * (radius / cosHalf));
    }
    points = std::move(inner);
  }
  return [points, radius](glm::vec2 p) {
    float best = 1e30f;
    bool inside = points.size() >= 3;
    for (size_t i = 0; i < points.size(); ++i) {
      glm::vec2 a = points[i], b = points[(i + 1) % points.size()];
      glm::vec2 pa = p - a, ba = b - a;
      float len2 = glm::dot(ba, ba);
      float h = len2 > 0.0f ? std::clamp(glm::dot(pa, ba) / len2, 0.0f, 1.0f) : 0.0f;
      best = std::min(best, glm::length(pa - ba * h));
      // Being to the right of a single edge puts the point outside. This holds only for convex,
      // counter-clockwise points; the other winding would leave no inside at all.
      if (Cross(ba, pa) < 0.0f) inside = false;
    }
    return (inside ? -best : best) - radius;
  };
}

SpriteCanvas::Distance SpriteCanvas::Arc(glm::vec2 center, float radius, float thickness, float fromAngle,
                                         float toAngle) {
  return [=](glm::vec2 p) {
    glm::vec2 d = p - center;
    float angle = std::atan2(d.y, d.x);
    const float twoPi = 2.0f * std::numbers::pi_v<float>;
    float span = toAngle - fromAngle;
    // Adding two turns keeps the fmod argument positive for ordinary start angles, so rel lands in
    // [0, 2 pi). For an arc from -0.9 to 0.9, angle 0 gives 0.9, within the span of 1.8, while
    // angle -1 wraps to about 6.18 and falls outside.
    float rel = std::fmod(angle - fromAngle + 2.0f * twoPi, twoPi);
    if (rel <= span) return std::abs(glm::length(d) - radius) - thickness * 0.5f;
    glm::vec2 a = center + radius * glm::vec2(std::cos(fromAngle), std::sin(fromAngle));
    glm::vec2 b = center + radius * glm::vec2(std::cos(toAngle), std::sin(toAngle));
    // Beyond the span the nearer end point decides, which gives the arc round caps.
    return std::min(glm::length(p - a), glm::length(p - b)) - thickness * 0.5f;
  };
}

SpriteCanvas::Distance SpriteCanvas::Union(Distance a, Distance b) {
  return [a = std::move(a), b = std::move(b)](glm::vec2 p) { return std::min(a(p), b(p)); };
}

SpriteCanvas::Distance SpriteCanvas::Subtract(Distance a, Distance b) {
  // Negating b swaps its inside and outside, so only points in a and not in b stay negative.
  return [a = std::move(a), b = std::move(b)](glm::vec2 p) { return std::max(a(p), -b(p)); };
}

SpriteCanvas::Distance SpriteCanvas::Intersect(Distance a, Distance b) {
  // Near corners the larger distance can be smaller than the true one, so a Glow of such a shape
  // may spread wider there.
  return [a = std::move(a), b = std::move(b)](glm::vec2 p) { return std::max(a(p), b(p)); };
}

SpriteCanvas::Distance SpriteCanvas::Offset(Distance a, float amount) {
  return [a = std::move(a), amount](glm::vec2 p) { return a(p) - amount; };
}

SpriteCanvas::Paint SpriteCanvas::VerticalGradient(float y0, const engine::Color& bottom, float y1,
                                                   const engine::Color& top) {
  return [=](glm::vec2 p) {
    // Equal heights give the bottom colour everywhere instead of dividing by zero.
    float t = y1 != y0 ? std::clamp((p.y - y0) / (y1 - y0), 0.0f, 1.0f) : 0.0f;
    return glm::mix(bottom, top, t);
  };
}

}  // namespace content
