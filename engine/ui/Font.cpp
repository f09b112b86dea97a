#include "engine/ui/Font.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <unordered_map>

#define STB_TRUETYPE_IMPLEMENTATION
#define STBTT_STATIC
#include <stb/stb_truetype.h>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/render/Texture.h"

namespace engine {

namespace {
// Room for the Latin glyphs of one size; larger sizes get larger atlases.
int AtlasSizeFor(int pixelSize) { return pixelSize <= 24 ? 256 : pixelSize <= 64 ? 512 : 1024; }

// Metrics are scaled in 26.6 fixed point with a 16.16 scale and rounded to whole pixels the way a
// TrueType hinter rounds them: the interface's layouts were tuned on those figures, and whole-pixel
// advances keep a pen that starts on the pixel grid on it, so glyphs map 1:1 onto screen pixels.
int64_t FixedScale(int pixelSize, int unitsPerEm) {
  // The pixel size in 26.6 (<< 6), divided by the em into a 16.16 ratio (<< 16).
  return ((static_cast<int64_t>(pixelSize) << 22) + unitsPerEm / 2) / unitsPerEm;
}
int64_t ScaleUnits(int64_t units, int64_t scale) {
  const int64_t magnitude = (std::llabs(units) * scale + 0x8000) >> 16;
  return units < 0 ? -magnitude : magnitude;
}
float RoundedPixels(int64_t fixed) { return static_cast<float>((fixed + 32) & ~int64_t{63}) / 64.0f; }
float CeiledPixels(int64_t fixed) { return static_cast<float>((fixed + 63) & ~int64_t{63}) / 64.0f; }

uint32_t BigEndian(const unsigned char* bytes, int count) {
  uint32_t value = 0;
  for (int i = 0; i < count; ++i) value = (value << 8) | bytes[i];
  return value;
}

// stb_truetype trusts the table directory; a truncated or damaged file must fail here instead
// of sending it past the end of the buffer.
bool TablesFit(const std::vector<unsigned char>& file, int offset) {
  const uint64_t size = file.size(), start = static_cast<uint64_t>(offset);
  if (start + 12 > size) return false;
  const uint32_t tables = BigEndian(file.data() + start + 4, 2);
  if (start + 12 + 16ull * tables > size) return false;
  for (uint32_t i = 0; i < tables; ++i) {
    const unsigned char* entry = file.data() + start + 12 + 16 * i;
    if (uint64_t{BigEndian(entry + 8, 4)} + BigEndian(entry + 12, 4) > size) return false;
  }
  return true;
}

int UnitsPerEm(const stbtt_fontinfo& info) { return std::max(1, static_cast<int>(BigEndian(info.data + info.head + 18, 2))); }
}  // namespace

struct Font::Face {
  std::vector<unsigned char> file;  // stb_truetype reads the tables in place
  stbtt_fontinfo info{};
  int unitsPerEm = 2048;
};

struct Font::SizeAtlas {
  std::shared_ptr<Texture> texture;  // made when the first glyph is rasterised
  int size = 256;
  std::unordered_map<uint32_t, GlyphInfo> glyphs;
  int penX = 1, penY = 1, rowHeight = 0;
  bool digitsDrawn = false;
  float rasterScale = 0.0f;  // pixels per font unit
  int64_t metricScale = 0;   // 16.16
};

Font::Font() = default;
Font::~Font() = default;

std::shared_ptr<Font> Font::Load(const std::string& path) {
  auto face = std::make_unique<Face>();
  std::ifstream in(path, std::ios::binary);
  if (in) face->file.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  // The offset lookup reads the file's header before it can tell a font from anything else.
  const int offset = face->file.size() >= 16 ? stbtt_GetFontOffsetForIndex(face->file.data(), 0) : -1;
  if (offset < 0 || !TablesFit(face->file, offset) || stbtt_InitFont(&face->info, face->file.data(), offset) == 0) {
    Log::Error("Font file cannot be read: " + path);
    return nullptr;
  }
  face->unitsPerEm = UnitsPerEm(face->info);
  std::shared_ptr<Font> font(new Font());
  font->path_ = path;
  font->face_ = std::move(face);
  return font;
}

std::shared_ptr<Font> Font::Default(bool bold) {
  static std::shared_ptr<Font> fonts[2];
  std::shared_ptr<Font>& slot = fonts[bold ? 1 : 0];
  if (slot) return slot;
  const std::string resource = bold ? "Fonts/DejaVuSans-Bold.ttf" : "Fonts/DejaVuSans.ttf";
  auto file = Resources::Find(resource);
  if (!file) Log::Error("Font file missing: " + resource + " (searched the build and source resource folders)");
  if (file) slot = Load(file->string());
  // Without its font the game cannot show a word: it stops after this frame with a failing
  // status, and text draws nothing until then.
  if (!slot && Engine::HasInstance()) Engine::Instance().RequestQuit(1);
  return slot;
}

Font::SizeAtlas& Font::AtlasFor(int pixelSize) {
  auto& atlas = atlases_[pixelSize];
  if (!atlas) {
    atlas = std::make_unique<SizeAtlas>();
    atlas->size = AtlasSizeFor(pixelSize);
    atlas->rasterScale = stbtt_ScaleForMappingEmToPixels(&face_->info, static_cast<float>(pixelSize));
    atlas->metricScale = FixedScale(pixelSize, face_->unitsPerEm);
  }
  return *atlas;
}

// Metrics are worked out from the font's tables at every call rather than kept per size: best fit
// measures a text at sizes it never draws, and keeping anything for them would allocate.
float Font::LineHeight(int pixelSize) {
  int ascent = 0, descent = 0, lineGap = 0;
  stbtt_GetFontVMetrics(&face_->info, &ascent, &descent, &lineGap);
  return RoundedPixels(ScaleUnits(ascent - descent + lineGap, FixedScale(pixelSize, face_->unitsPerEm)));
}
float Font::Ascender(int pixelSize) {
  int ascent = 0, descent = 0, lineGap = 0;
  stbtt_GetFontVMetrics(&face_->info, &ascent, &descent, &lineGap);
  return CeiledPixels(ScaleUnits(ascent, FixedScale(pixelSize, face_->unitsPerEm)));
}
std::shared_ptr<Texture> Font::Atlas(int pixelSize) {
  SizeAtlas& atlas = AtlasFor(pixelSize);
  if (!atlas.texture) atlas.texture = std::make_shared<Texture>(atlas.size, atlas.size, TextureFormat::ALPHA8, "GlyphAtlas");
  return atlas.texture;
}

float Font::Advance(uint32_t codepoint, int pixelSize) {
  if (auto atlas = atlases_.find(pixelSize); atlas != atlases_.end()) {
    if (auto g = atlas->second->glyphs.find(codepoint); g != atlas->second->glyphs.end()) return g->second.advance;
  }
  int advanceWidth = 0, leftSideBearing = 0;
  stbtt_GetCodepointHMetrics(&face_->info, static_cast<int>(codepoint), &advanceWidth, &leftSideBearing);
  return RoundedPixels(ScaleUnits(advanceWidth, FixedScale(pixelSize, face_->unitsPerEm)));
}

const GlyphInfo& Font::Glyph(uint32_t codepoint, int pixelSize) {
  SizeAtlas& atlas = AtlasFor(pixelSize);
  if (!atlas.digitsDrawn) {
    // The digits go in with the size's first glyph: a counter shows digits it never showed
    // before while the game runs, and rasterising one then would cost a frame its allocations.
    atlas.digitsDrawn = true;
    for (uint32_t digit = '0'; digit <= '9'; ++digit) Glyph(digit, pixelSize);
  }
  auto found = atlas.glyphs.find(codepoint);
  if (found != atlas.glyphs.end()) return found->second;
  GlyphInfo info;
  const std::shared_ptr<Texture> texture = Atlas(pixelSize);
  const int atlasSize = atlas.size;
  const stbtt_fontinfo& font = face_->info;
  // A code point the font lacks maps to glyph 0, the font's missing-glyph box.
  const int glyph = stbtt_FindGlyphIndex(&font, static_cast<int>(codepoint));
  int advanceWidth = 0, leftSideBearing = 0;
  stbtt_GetGlyphHMetrics(&font, glyph, &advanceWidth, &leftSideBearing);
  info.advance = RoundedPixels(ScaleUnits(advanceWidth, atlas.metricScale));
  int x0 = 0, y0 = 0, x1 = 0, y1 = 0;  // y grows downwards from the baseline
  stbtt_GetGlyphBitmapBox(&font, glyph, atlas.rasterScale, atlas.rasterScale, &x0, &y0, &x1, &y1);
  const int w = x1 - x0, h = y1 - y0;
  info.bearing = glm::vec2(static_cast<float>(x0), static_cast<float>(-y0));
  info.size = glm::vec2(static_cast<float>(w), static_cast<float>(h));
  if (atlas.penX + w + 1 > atlasSize) {
    atlas.penX = 1;
    atlas.penY += atlas.rowHeight + 1;
    atlas.rowHeight = 0;
  }
  if (w > 0 && h > 0 && atlas.penY + h + 1 <= atlasSize) {
    std::vector<unsigned char> bitmap(static_cast<size_t>(w) * static_cast<size_t>(h));
    stbtt_MakeGlyphBitmap(&font, bitmap.data(), w, h, w, atlas.rasterScale, atlas.rasterScale, glyph);
    // Atlas rows are stored bottom first; glyph bitmaps top first.
    for (int y = 0; y < h; ++y) {
      for (int x = 0; x < w; ++x) {
        const uint8_t a = bitmap[static_cast<size_t>(y * w + x)];
        texture->SetPixel(atlas.penX + x, atlas.penY + (h - 1 - y), Color(1.0f, 1.0f, 1.0f, a / 255.0f));
      }
    }
    texture->Apply();
    const float s = static_cast<float>(atlasSize);
    info.uv = glm::vec4(atlas.penX / s, atlas.penY / s, (atlas.penX + w) / s, (atlas.penY + h) / s);
    atlas.penX += w + 1;
    atlas.rowHeight = std::max(atlas.rowHeight, h);
  } else if (w > 0 && h > 0) {
    Log::Warning("Glyph atlas full for " + path_ + " at " + std::to_string(pixelSize) + " px");
    info.size = glm::vec2(0.0f);
  }
  return atlas.glyphs.emplace(codepoint, info).first->second;
}

}  // namespace engine
