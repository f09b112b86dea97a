#include "engine/ui/Text.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "engine/render/Texture.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Font.h"

namespace engine {

namespace {
// Room every text keeps for its glyphs and lines however short it is, so that a number that
// grows while the game runs (the coins, a distance) lays out into the room it already has.
constexpr size_t RESERVED_GLYPHS = 32;
constexpr size_t RESERVED_LINES = 4;

// Decodes UTF-8 into `out`; malformed bytes become U+FFFD so a bad string never stops drawing.
void Decode(const std::string& s, std::vector<uint32_t>& out) {
  out.clear();
  for (size_t i = 0; i < s.size();) {
    const unsigned char c = static_cast<unsigned char>(s[i]);
    int extra = c < 0x80 ? 0 : (c >> 5) == 6 ? 1 : (c >> 4) == 14 ? 2 : (c >> 3) == 30 ? 3 : -1;
    if (extra < 0 || i + static_cast<size_t>(extra) >= s.size() + (extra == 0 ? 1 : 0)) {
      out.push_back(0xFFFD);
      ++i;
      continue;
    }
    uint32_t cp = extra == 0 ? c : (c & (0x3F >> extra));
    bool ok = true;
    for (int k = 1; k <= extra; ++k) {
      const unsigned char cc = static_cast<unsigned char>(s[i + static_cast<size_t>(k)]);
      if ((cc & 0xC0) != 0x80) ok = false;
      cp = (cp << 6) | (cc & 0x3F);
    }
    out.push_back(ok ? cp : 0xFFFD);
    i += static_cast<size_t>(ok ? extra + 1 : 1);
  }
}
}  // namespace

void Text::SetText(std::string text) {
  if (text_ == text) return;
  text_ = std::move(text);
  // The new revision makes Measure discard the extents of the old text.
  ++revision_;
  SetVerticesDirty();
  SetLayoutDirty();
}
void Text::SetFontSize(int size) {
  size = std::max(1, size);
  if (fontSize_ == size) return;
  fontSize_ = size;
  ++revision_;
  SetAllDirty();
}
void Text::SetBold(bool bold) {
  if (bold_ == bold) return;
  bold_ = bold;
  ++revision_;
  SetAllDirty();
}
void Text::SetAlignment(TextAnchor alignment) {
  if (alignment_ == alignment) return;
  alignment_ = alignment;
  // Alignment moves lines without changing their extent, so neither the revision nor the layout is
  // touched.
  SetVerticesDirty();
}

Text::Text() {
  layoutChars_.reserve(RESERVED_GLYPHS);
  layoutLines_.reserve(RESERVED_LINES);
  ReserveMesh(RESERVED_GLYPHS);
}

std::shared_ptr<Font> Text::GetFont() const { return Font::Default(bold_); }

float Text::Scale() const {
  const Canvas* canvas = GetCanvas();
  // The lower bound keeps 1 / Scale() in Layout finite.
  return canvas ? std::max(0.01f, canvas->RootCanvas()->ScaleFactor()) : 1.0f;
}

// Font size 14 at a scale of 1.5 gives 21 pixels; the result is at least 1.
int Text::PixelSize(int size) const { return std::max(1, static_cast<int>(std::lround(static_cast<float>(size) * Scale()))); }

std::shared_ptr<Texture> Text::MainTexture() const {
  auto font = GetFont();
  return font ? font->Atlas(atlasPixelSize_) : nullptr;
}

glm::vec2 Text::Layout(int size, float wrapWidth, VertexHelper* vh, const Rect* rect) const {
  std::shared_ptr<Font> fontHandle = GetFont();
  if (!fontHandle) return glm::vec2(0.0f);
  Font& font = *fontHandle;
  const int px = PixelSize(size);
  const float unit = 1.0f / Scale();  // interface units per pixel
  const float lineHeight = font.LineHeight(px) * lineSpacing * unit;
  // Kept lists: a number that changes every frame (the coins, the speed) is laid out again
  // every frame.
  std::vector<uint32_t>& chars = layoutChars_;
  chars.reserve(std::max(text_.size(), RESERVED_GLYPHS));
  Decode(text_, chars);

  // Break into lines: explicit newlines, then words that pass the wrap width.
  std::vector<Line>& lines = layoutLines_;
  lines.clear();
  lines.reserve(RESERVED_LINES);
  size_t lineStart = 0, lastSpace = SIZE_MAX;
  float width = 0.0f, widthAtSpace = 0.0f;
  for (size_t i = 0; i <= chars.size(); ++i) {
    if (i == chars.size() || chars[i] == '\n') {
      lines.push_back({lineStart, i, width});
      lineStart = i + 1;
      width = 0.0f;
      lastSpace = SIZE_MAX;
      continue;
    }
    const float advance = font.Advance(chars[i], px) * unit;
    if (chars[i] == ' ') {
      lastSpace = i;
      widthAtSpace = width;
    }
    if (wrap && wrapWidth > 0.0f && width + advance > wrapWidth + 0.01f && i > lineStart) {
      if (lastSpace != SIZE_MAX && lastSpace > lineStart) {
        lines.push_back({lineStart, lastSpace, widthAtSpace});
        lineStart = lastSpace + 1;
        width = 0.0f;
        for (size_t k = lineStart; k < i; ++k) width += font.Advance(chars[k], px) * unit;
      } else {
        lines.push_back({lineStart, i, width});
        lineStart = i;
        width = 0.0f;
      }
      lastSpace = SIZE_MAX;
    }
    width += advance;
  }
  float widest = 0.0f;
  for (const Line& l : lines) widest = std::max(widest, l.width);
  const float height = lineHeight * static_cast<float>(lines.size());
  if (!vh || !rect) return {widest, height};

  const float h = HorizontalAlignment(alignment_);
  const float v = VerticalAlignment(alignment_);
  const float top = rect->YMax() - (rect->height - height) * v;
  const float ascender = font.Ascender(px) * unit;
  const Color32 main = ToColor32(color_);
  const Color32 effectC = ToColor32(effectColor);
  const size_t passes = effect == Effect::SHADOW ? 2 : effect == Effect::OUTLINE ? 5 : 1;
  vh->ReserveQuads(passes * std::max(chars.size(), RESERVED_GLYPHS));
  auto emit = [&](glm::vec2 offset, Color32 c) {
    for (size_t li = 0; li < lines.size(); ++li) {
      const Line& line = lines[li];
      // Snap the pen to whole pixels so glyphs map 1:1 onto screen pixels.
      float penX = std::round((rect->x + (rect->width - line.width) * h) / unit) * unit + offset.x;
      const float baseline = std::round((top - ascender - lineHeight * static_cast<float>(li)) / unit) * unit + offset.y;
      for (size_t i = line.begin; i < line.end; ++i) {
        const GlyphInfo& g = font.Glyph(chars[i], px);
        if (g.size.x > 0.0f && g.size.y > 0.0f) {
          const glm::vec2 lo(penX + g.bearing.x * unit, baseline + (g.bearing.y - g.size.y) * unit);
          const glm::vec2 hi = lo + g.size * unit;
          const int start = vh->CurrentVertCount();
          vh->AddVert({lo.x, lo.y, 0.0f}, c, {g.uv.x, g.uv.y});
          vh->AddVert({lo.x, hi.y, 0.0f}, c, {g.uv.x, g.uv.w});
          vh->AddVert({hi.x, hi.y, 0.0f}, c, {g.uv.z, g.uv.w});
          vh->AddVert({hi.x, lo.y, 0.0f}, c, {g.uv.z, g.uv.y});
          vh->AddTriangle(start, start + 1, start + 2);
          vh->AddTriangle(start + 2, start + 3, start);
        }
        penX += g.advance * unit;
      }
    }
  };
  if (effect == Effect::SHADOW) emit(effectDistance, effectC);
  if (effect == Effect::OUTLINE) {
    const glm::vec2 d = effectDistance;
    for (glm::vec2 o : {glm::vec2(d.x, d.y), glm::vec2(d.x, -d.y), glm::vec2(-d.x, d.y), glm::vec2(-d.x, -d.y)}) emit(o, effectC);
  }
  emit(glm::vec2(0.0f), main);
  return {widest, height};
}

void Text::OnPopulateMesh(VertexHelper& vh) {
  vh.Clear();
  const Rect r = GetPixelAdjustedRect();
  int size = fontSize_;
  if (bestFit) {
    // The largest size from minSize up to fontSize that fits (the extent grows with the size),
    // found by halving, so a counter that changes while driving measures a few times only.
    const auto fits = [&](int s) {
      const glm::vec2 extent = Measure(s, r.width);
      return extent.y <= r.height + 0.01f && (wrap || extent.x <= r.width + 0.01f);
    };
    int low = std::max(1, std::min(minSize, fontSize_));
    if (!fits(size)) {
      int high = size - 1;
      size = low;
      while (low <= high) {
        const int mid = low + (high - low) / 2;
        if (fits(mid)) {
          size = mid;
          low = mid + 1;
        } else {
          high = mid - 1;
        }
      }
    }
  }
  resolvedSize_ = size;
  const int px = PixelSize(size);
  if (px != atlasPixelSize_) {
    atlasPixelSize_ = px;
    SetMaterialDirty();
  }
  if (text_.empty()) return;
  Layout(size, r.width, &vh, &r);
}

void Text::OnUpdate() {
  Graphic::OnUpdate();
  // Comparing rounded pixel sizes avoids a rebuild when the scale changes too little to matter.
  if (PixelSize(resolvedSize_) != atlasPixelSize_) SetVerticesDirty();
}

void Text::Warm() {
  SetVerticesDirty();
  Rebuild();
  if (text_.empty()) return;
  // An atlas that gained glyphs is sent at its next draw, which may come while the game runs.
  if (auto font = GetFont()) font->Atlas(atlasPixelSize_)->Handle();
}

void Text::WarmFor(std::string_view sample) {
  std::string shown = std::exchange(text_, std::string(sample));
  // A revision of its own for the sample, and a new one after it, so that nothing measured for
  // the one is taken for the other.
  ++revision_;
  Warm();
  text_ = std::move(shown);
  ++revision_;
  // Back to the text's own mesh and size.
  Warm();
}

void Text::WarmNumbers(int digits) {
  for (int length = 1; length <= digits; ++length) WarmFor(std::string(static_cast<size_t>(length), '0'));
}

glm::vec2 Text::Measure(int size, float wrapWidth) const {
  MeasureCache& cache = measured_[wrapWidth > 0.0f ? 1 : 0];
  const float scale = Scale();
  // lineSpacing and wrap are public fields that change without raising revision_, so their values
  // are compared here.
  if (cache.revision != revision_ || cache.size != size || cache.wrapWidth != wrapWidth || cache.scale != scale ||
      lineSpacing != cachedLineSpacing_ || wrap != cachedWrap_) {
    cachedLineSpacing_ = lineSpacing;
    cachedWrap_ = wrap;
    measured_[0].revision = measured_[1].revision = 0;
    cache = MeasureCache{revision_, size, wrapWidth, scale, Layout(size, wrapWidth, nullptr, nullptr)};
  }
  return cache.extent;
}

glm::vec2 Text::DrawnExtent() const {
  if (text_.empty()) return glm::vec2(0.0f);
  return Measure(resolvedSize_, wrap ? GetPixelAdjustedRect().width : 0.0f);
}

// A width of 0 turns wrapping off in Layout. The set font size counts, not the one best fit
// arrived at.
float Text::PreferredWidth() const { return Measure(fontSize_, 0.0f).x; }

float Text::PreferredHeight() const { return Measure(fontSize_, GetPixelAdjustedRect().width).y; }

}  // namespace engine
