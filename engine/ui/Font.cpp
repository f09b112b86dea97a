#include "engine/ui/Font.h"

#include <cstdlib>
#include <unordered_map>

#include <ft2build.h>
#include FT_FREETYPE_H

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/render/Texture.h"

namespace engine {

namespace {
// Room for the Latin glyphs of one size; larger sizes get larger atlases.
int AtlasSizeFor(int pixelSize) { return pixelSize <= 24 ? 256 : pixelSize <= 64 ? 512 : 1024; }

FT_Library Library() {
  static FT_Library library = [] {
    FT_Library lib = nullptr;
    if (FT_Init_FreeType(&lib) != 0) Log::Error("FreeType could not be initialised");
    return lib;
  }();
  return library;
}
}  // namespace

struct Font::SizeAtlas {
  std::shared_ptr<Texture> texture;  // made when the first glyph is rasterised
  int size = 256;
  std::unordered_map<uint32_t, GlyphInfo> glyphs;
  std::unordered_map<uint32_t, float> advances;
  int penX = 1, penY = 1, rowHeight = 0;
  float lineHeight = 0.0f, ascender = 0.0f;
};

Font::~Font() {
  if (face_) FT_Done_Face(static_cast<FT_Face>(face_));
}

std::shared_ptr<Font> Font::Load(const std::string& path) {
  FT_Library lib = Library();
  FT_Face face = nullptr;
  if (!lib || FT_New_Face(lib, path.c_str(), 0, &face) != 0) {
    Log::Error("Font file cannot be read: " + path);
    return nullptr;
  }
  std::shared_ptr<Font> font(new Font());
  font->path_ = path;
  font->face_ = face;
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
    FT_Face face = static_cast<FT_Face>(face_);
    FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(pixelSize));
    atlas->lineHeight = static_cast<float>(face->size->metrics.height) / 64.0f;
    atlas->ascender = static_cast<float>(face->size->metrics.ascender) / 64.0f;
  }
  return *atlas;
}

float Font::LineHeight(int pixelSize) { return AtlasFor(pixelSize).lineHeight; }
float Font::Ascender(int pixelSize) { return AtlasFor(pixelSize).ascender; }
std::shared_ptr<Texture> Font::Atlas(int pixelSize) {
  SizeAtlas& atlas = AtlasFor(pixelSize);
  if (!atlas.texture) atlas.texture = std::make_shared<Texture>(atlas.size, atlas.size, TextureFormat::ALPHA8, "GlyphAtlas");
  return atlas.texture;
}

float Font::Advance(uint32_t codepoint, int pixelSize) {
  SizeAtlas& atlas = AtlasFor(pixelSize);
  if (auto g = atlas.glyphs.find(codepoint); g != atlas.glyphs.end()) return g->second.advance;
  if (auto a = atlas.advances.find(codepoint); a != atlas.advances.end()) return a->second;
  FT_Face face = static_cast<FT_Face>(face_);
  FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(pixelSize));
  float advance = 0.0f;
  if (FT_Load_Char(face, codepoint, FT_LOAD_DEFAULT) == 0) advance = static_cast<float>(face->glyph->advance.x) / 64.0f;
  atlas.advances.emplace(codepoint, advance);
  return advance;
}

const GlyphInfo& Font::Glyph(uint32_t codepoint, int pixelSize) {
  SizeAtlas& atlas = AtlasFor(pixelSize);
  auto found = atlas.glyphs.find(codepoint);
  if (found != atlas.glyphs.end()) return found->second;
  GlyphInfo info;
  const std::shared_ptr<Texture> texture = Atlas(pixelSize);
  const int atlasSize = atlas.size;
  FT_Face face = static_cast<FT_Face>(face_);
  FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(pixelSize));
  if (FT_Load_Char(face, codepoint, FT_LOAD_RENDER) == 0) {
    const FT_Bitmap& bitmap = face->glyph->bitmap;
    const int w = static_cast<int>(bitmap.width), h = static_cast<int>(bitmap.rows);
    info.advance = static_cast<float>(face->glyph->advance.x) / 64.0f;
    info.bearing = glm::vec2(static_cast<float>(face->glyph->bitmap_left), static_cast<float>(face->glyph->bitmap_top));
    info.size = glm::vec2(static_cast<float>(w), static_cast<float>(h));
    if (atlas.penX + w + 1 > atlasSize) {
      atlas.penX = 1;
      atlas.penY += atlas.rowHeight + 1;
      atlas.rowHeight = 0;
    }
    if (w > 0 && h > 0 && atlas.penY + h + 1 <= atlasSize) {
      // Atlas rows are stored bottom first; glyph bitmaps top first.
      for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
          const uint8_t a = bitmap.buffer[y * bitmap.pitch + x];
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
  }
  return atlas.glyphs.emplace(codepoint, info).first->second;
}

}  // namespace engine
