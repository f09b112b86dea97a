#pragma once
// A 2D texture with a readable CPU copy of its pixels. The GPU copy is made on demand, the
// first time the texture is drawn while a GL context exists, and again after pixels change
// (Apply) or the context was replaced, so textures can be built before a window opens and in
// tests without one.
//
// Pixel rows are stored bottom row first: pixel (0, 0) is the lower-left corner and sits at
// texture coordinate (0, 0).

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/WrapMode.h"
#include "engine/render/Color.h"

namespace engine {

enum class TextureFormat {
  RGBA8,   // 4 bytes a pixel
  ALPHA8,  // 1 byte a pixel, sampled as white with that alpha (glyph atlases)
};
enum class FilterMode { POINT, BILINEAR };
// Textures use CLAMP and REPEAT of the engine's WrapMode; anything else clamps.

class Texture {
 public:
  /// A texture of `width` x `height` pixels, all transparent black. Sizes below 1 become 1.
  Texture(int width, int height, TextureFormat format = TextureFormat::RGBA8, std::string name = "Texture");
  virtual ~Texture();
  Texture(const Texture&) = delete;
  Texture& operator=(const Texture&) = delete;

  /// A texture holding a copy of `pixels` (RGBA8: 4 bytes a pixel, ALPHA8: 1). When the size of
  /// `pixels` does not match, logs a warning and returns a texture of that size left blank.
  static std::shared_ptr<Texture> FromPixels(int width, int height, const std::vector<uint8_t>& pixels,
                                             TextureFormat format = TextureFormat::RGBA8,
                                             std::string name = "Texture");
  /// A texture whose pixels `draw` makes the first time anything needs them: a draw, a read or
  /// a write of the CPU copy, or MakePixels. Art that is made in code can so be handed out at
  /// once and drawn later, a piece at a time. `draw` must give the bytes FromPixels takes; a
  /// wrong size logs FromPixels' warning and leaves the texture blank.
  static std::shared_ptr<Texture> Deferred(int width, int height, std::function<std::vector<uint8_t>()> draw,
                                           TextureFormat format = TextureFormat::RGBA8, std::string name = "Texture");
  /// A texture of one colour.
  static std::shared_ptr<Texture> Solid(int width, int height, const Color& color, std::string name = "Solid");
  /// The shared 1 x 1 opaque white texture drawn where no texture is set.
  static const std::shared_ptr<Texture>& White();

  const std::string& Name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  int Width() const { return width_; }
  int Height() const { return height_; }
  TextureFormat Format() const { return format_; }

  FilterMode GetFilterMode() const { return filter_; }
  void SetFilterMode(FilterMode mode);
  WrapMode GetWrapMode() const { return wrap_; }
  void SetWrapMode(WrapMode mode);

  // --- CPU copy (RenderTexture has none: use its ReadPixels) ------------------------------
  /// The CPU pixels, bottom row first. Empty for render textures.
  const std::vector<uint8_t>& Pixels() const {
    MakePixels();
    return pixels_;
  }
  /// Makes the pixels of a deferred texture now; false when there was nothing left to make.
  bool MakePixels() const;
  /// False while a deferred texture's pixels are still to be made.
  bool HasPixels() const { return !draw_; }
  /// Colour of a pixel (ALPHA8 reads as white with that alpha); coordinates are clamped.
  virtual Color GetPixel(int x, int y) const;
  /// Writes one pixel of the CPU copy; call Apply to send changes to the GPU. Out-of-range
  /// coordinates are ignored.
  void SetPixel(int x, int y, const Color& color);
  /// Replaces every pixel; a buffer of the wrong size logs a warning and changes nothing.
  bool SetPixels(const std::vector<uint8_t>& pixels);
  /// Marks the CPU copy as changed so the next draw uploads it.
  void Apply() { dirty_ = true; }

  /// The GL texture name, uploading first if needed; 0 when there is no GL context.
  virtual unsigned Handle() const;
  /// True while a GPU copy made in the current GL context exists.
  bool HasGpuCopy() const;
  /// Frees the GPU copy and keeps the CPU pixels, so a texture that is off screen for a long
  /// while costs no driver memory; the next draw uploads it again. Nothing happens without one,
  /// nor to a render texture, whose pixels live only on the GPU (see RenderTexture::Release).
  void ReleaseGpu();
  virtual bool IsRenderTexture() const { return false; }

 protected:
  struct NoPixels {};
  /// A texture without a CPU copy yet (pixels_ empty): a deferred one, whose blank pixels
  /// would only be thrown away.
  Texture(int width, int height, TextureFormat format, std::string name, NoPixels);
  void ApplySampler() const;  // filter and wrap of the bound texture
  std::string name_;
  int width_;
  int height_;
  TextureFormat format_;
  FilterMode filter_ = FilterMode::BILINEAR;
  WrapMode wrap_ = WrapMode::CLAMP;
  mutable std::vector<uint8_t> pixels_;
  mutable std::function<std::vector<uint8_t>()> draw_;  // set while the pixels are deferred
  mutable unsigned handle_ = 0;
  mutable uint64_t context_ = 0;  // generation of the context that owns handle_
  mutable bool dirty_ = true;
  mutable bool samplerDirty_ = true;
};

}  // namespace engine
