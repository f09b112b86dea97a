#pragma once
// A TrueType font rasterised with stb_truetype into glyph atlases, one per pixel size, so text
// is drawn from glyphs rendered at the size it appears on screen (never scaled up). Metrics are
// whole pixels: advances, line height and ascender at `pixelSize` pixels to the em.
//
// The game's fonts are DejaVu Sans and DejaVu Sans Bold, copied into the build's resources
// ("Fonts/DejaVuSans.ttf", "Fonts/DejaVuSans-Bold.ttf"). A missing font file is fatal: the
// interface cannot show a single label without it.

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

namespace engine {

class Texture;

struct GlyphInfo {
  glm::vec2 size{0.0f};     // pixels
  glm::vec2 bearing{0.0f};  // pixels from the pen position to the glyph's left and top
  float advance = 0.0f;     // pixels
  glm::vec4 uv{0.0f};       // atlas coordinates: min x, min y, max x, max y
};

class Font {
 public:
  ~Font();
  Font(const Font&) = delete;
  Font& operator=(const Font&) = delete;

  /// Loads a font file; null (with an error naming the file) when it cannot be read.
  static std::shared_ptr<Font> Load(const std::string& path);
  /// The game's regular or bold font, loaded once. A missing file logs
  /// "Font file missing: <resource path> (searched the build and source resource folders)" and
  /// stops the process.
  static std::shared_ptr<Font> Default(bool bold);

  /// The glyph of `codepoint` at `pixelSize`, rasterised into that size's atlas on first use.
  const GlyphInfo& Glyph(uint32_t codepoint, int pixelSize);
  /// The pen advance of `codepoint` at `pixelSize` in pixels, without rasterising or keeping
  /// anything (measuring text at many sizes, as best fit does, must neither fill an atlas per
  /// size nor allocate).
  float Advance(uint32_t codepoint, int pixelSize);
  /// The atlas texture of `pixelSize`.
  std::shared_ptr<Texture> Atlas(int pixelSize);
  /// Distance between baselines and the ascender, in pixels, at `pixelSize` (kept nowhere, as
  /// Advance).
  float LineHeight(int pixelSize);
  float Ascender(int pixelSize);
  const std::string& Path() const { return path_; }

 private:
  struct Face;
  struct SizeAtlas;
  Font();
  SizeAtlas& AtlasFor(int pixelSize);
  std::string path_;
  std::unique_ptr<Face> face_;
  std::map<int, std::unique_ptr<SizeAtlas>> atlases_;
};

}  // namespace engine
