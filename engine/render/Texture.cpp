/*
 * Keeps a texture's pixels in CPU memory and copies them to OpenGL ES only when a handle is asked
 * for. Writes and sampler changes touch CPU state alone; flags record what is stale, and Handle
 * acts on them with the context current at that time. Deferred textures hold a drawing function in
 * place of pixels, and the accessors here that need the bytes run it through MakePixels first. The
 * GL name is stored with the generation of its context, so a replaced context leads to a new name
 * and a fresh upload from the CPU copy.
 */
#include "engine/render/Texture.h"

#include <GLES3/gl3.h>

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/render/GraphicsContext.h"

namespace engine {

namespace {
size_t BytesPerPixel(TextureFormat format) { return format == TextureFormat::ALPHA8 ? 1 : 4; }

void WarnWrongSize(const std::string& name, size_t bytes, int width, int height, size_t expected) {
  Log::Warning("Texture " + name + ": " + std::to_string(bytes) + " bytes of pixels for " + std::to_string(width) + "x" +
               std::to_string(height) + " (expected " + std::to_string(expected) + "); pixels left unchanged");
}
}  // namespace

Texture::Texture(int width, int height, TextureFormat format, std::string name)
    : name_(std::move(name)), width_(std::max(1, width)), height_(std::max(1, height)), format_(format) {
  // The cast comes first so the product is computed in size_t, not int. A 3 x 2 RGBA8 texture gets
  // 3 * 2 * 4 = 24 zero bytes.
  pixels_.assign(static_cast<size_t>(width_) * height_ * BytesPerPixel(format_), 0);
}

Texture::Texture(int width, int height, TextureFormat format, std::string name, NoPixels)
    : name_(std::move(name)), width_(std::max(1, width)), height_(std::max(1, height)), format_(format) {}

Texture::~Texture() {
  // A GL name means something only in the context that made it; in another one the same number
  // could belong to a different texture.
  if (handle_ && GraphicsContext::Owns(context_)) glDeleteTextures(1, &handle_);
}

std::shared_ptr<Texture> Texture::FromPixels(int width, int height, const std::vector<uint8_t>& pixels,
                                             TextureFormat format, std::string name) {
  auto texture = std::make_shared<Texture>(width, height, format, std::move(name));
  texture->SetPixels(pixels);
  return texture;
}

std::shared_ptr<Texture> Texture::Deferred(int width, int height, std::function<std::vector<uint8_t>()> draw,
                                           TextureFormat format, std::string name) {
  // Uses new because std::make_shared cannot reach the protected NoPixels constructor.
  std::shared_ptr<Texture> texture(new Texture(width, height, format, std::move(name), NoPixels{}));
  texture->draw_ = std::move(draw);
  return texture;
}

bool Texture::MakePixels() const {
  if (!draw_) return false;
  // Taken out first: a drawing that reads its own texture must not draw it again.
  const std::function<std::vector<uint8_t>()> draw = std::move(draw_);
  draw_ = nullptr;
  std::vector<uint8_t> pixels = draw();
  const size_t expected = static_cast<size_t>(width_) * height_ * BytesPerPixel(format_);
  if (pixels.size() != expected) {
    WarnWrongSize(name_, pixels.size(), width_, height_, expected);
    // Blank pixels of the full size keep later index arithmetic and the GL upload within the
    // buffer.
    pixels.assign(expected, 0);
  }
  pixels_ = std::move(pixels);
  dirty_ = true;
  return true;
}

std::shared_ptr<Texture> Texture::Solid(int width, int height, const Color& color, std::string name) {
  auto texture = std::make_shared<Texture>(width, height, TextureFormat::RGBA8, std::move(name));
  Color32 c = ToColor32(color);
  for (size_t i = 0; i < texture->pixels_.size(); i += 4) {
    texture->pixels_[i] = c.r;
    texture->pixels_[i + 1] = c.g;
    texture->pixels_[i + 2] = c.b;
    texture->pixels_[i + 3] = c.a;
  }
  return texture;
}

const std::shared_ptr<Texture>& Texture::White() {
  static const std::shared_ptr<Texture> white = Solid(1, 1, Colors::WHITE, "White");
  return white;
}

void Texture::SetFilterMode(FilterMode mode) {
  filter_ = mode;
  samplerDirty_ = true;
}

void Texture::SetWrapMode(WrapMode mode) {
  wrap_ = mode;
  samplerDirty_ = true;
}

Color Texture::GetPixel(int x, int y) const {
  MakePixels();
  x = std::clamp(x, 0, width_ - 1);
  y = std::clamp(y, 0, height_ - 1);
  // Rows are stored one after another: in an RGBA8 texture 4 wide, pixel (1, 2) starts at byte (2
  // * 4 + 1) * 4 = 36.
  size_t i = (static_cast<size_t>(y) * width_ + x) * BytesPerPixel(format_);
  if (format_ == TextureFormat::ALPHA8) return Color(1.0f, 1.0f, 1.0f, pixels_[i] / 255.0f);
  return FromColor32(Color32(pixels_[i], pixels_[i + 1], pixels_[i + 2], pixels_[i + 3]));
}

void Texture::SetPixel(int x, int y, const Color& color) {
  MakePixels();
  // The buffer is still empty while a deferred drawing runs, so a write to the same texture from
  // inside it is dropped.
  if (x < 0 || y < 0 || x >= width_ || y >= height_ || pixels_.empty()) return;
  size_t i = (static_cast<size_t>(y) * width_ + x) * BytesPerPixel(format_);
  Color32 c = ToColor32(color);
  if (format_ == TextureFormat::ALPHA8) {
    pixels_[i] = c.a;
  } else {
    pixels_[i] = c.r;
    pixels_[i + 1] = c.g;
    pixels_[i + 2] = c.b;
    pixels_[i + 3] = c.a;
  }
}

bool Texture::SetPixels(const std::vector<uint8_t>& pixels) {
  size_t expected = static_cast<size_t>(width_) * height_ * BytesPerPixel(format_);
  if (pixels.size() != expected) {
    WarnWrongSize(name_, pixels.size(), width_, height_, expected);
    return false;
  }
  pixels_ = pixels;
  // The new pixels replace a pending drawing, which would otherwise overwrite them later. A wrong
  // size returns before this, so the drawing then stays pending.
  draw_ = nullptr;
  dirty_ = true;
  return true;
}

void Texture::ApplySampler() const {
  GLint filter = filter_ == FilterMode::POINT ? GL_NEAREST : GL_LINEAR;
  GLint wrap = wrap_ == WrapMode::REPEAT ? GL_REPEAT : GL_CLAMP_TO_EDGE;
  // Only mip level 0 is uploaded, and GL's default minification filter expects mipmaps; without
  // this setting the texture would be incomplete and sample as black.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
  samplerDirty_ = false;
}

bool Texture::HasGpuCopy() const { return handle_ != 0 && GraphicsContext::Owns(context_); }

void Texture::ReleaseGpu() {
  if (IsRenderTexture()) return;
  if (HasGpuCopy()) glDeleteTextures(1, &handle_);
  handle_ = 0;
  dirty_ = true;
  samplerDirty_ = true;
}

unsigned Texture::Handle() const {
  uint64_t generation = GraphicsContext::Generation();
  // Returning before MakePixels leaves a deferred drawing pending while there is no context.
  if (generation == 0) return 0;
  // Must precede the dirty check below, since making the pixels sets dirty_.
  MakePixels();
  if (context_ != generation) {
    // Made in a context that is gone: its name means nothing here.
    handle_ = 0;
    context_ = generation;
    dirty_ = true;
  }
  if (!handle_) {
    glGenTextures(1, &handle_);
    dirty_ = true;
    samplerDirty_ = true;
  }
  if (dirty_ || samplerDirty_) {
    // Binding happens only when something is stale, so callers cannot count on Handle to leave the
    // texture bound.
    glBindTexture(GL_TEXTURE_2D, handle_);
    if (dirty_) {
      // Rows are tightly packed. With GL's default alignment of 4, a luminance-alpha row 3 pixels
      // wide (6 bytes) would be read as 8.
      glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
      if (format_ == TextureFormat::ALPHA8) {
        // Any shader reads white with the stored coverage as alpha. Luminance-alpha says so in
        // OpenGL ES 3 and in WebGL 2 alike; WebGL has no texture swizzle to say it with one byte.
        std::vector<uint8_t> whiteWithAlpha(pixels_.size() * 2, 255);
        // Fills every second byte: a coverage of 128 becomes the pair 255, 128.
        for (size_t i = 0; i < pixels_.size(); ++i) whiteWithAlpha[i * 2 + 1] = pixels_[i];
        glTexImage2D(GL_TEXTURE_2D, 0, GL_LUMINANCE_ALPHA, width_, height_, 0, GL_LUMINANCE_ALPHA, GL_UNSIGNED_BYTE,
                     whiteWithAlpha.data());
      } else {
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width_, height_, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels_.data());
      }
      dirty_ = false;
    }
    ApplySampler();
  }
  return handle_;
}

}  // namespace engine
