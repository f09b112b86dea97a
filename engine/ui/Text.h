#pragma once
// A text label drawn from the font's glyph atlas at the size it has on screen (font size times
// the canvas scale factor), so it stays crisp at any resolution. Lines wrap at the rectangle's
// width unless overflow is allowed; best fit shrinks the size until the text fits. An outline or
// a drop shadow can be added in an effect colour.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/ui/ILayoutElement.h"
#include "engine/ui/MaskableGraphic.h"
#include "engine/ui/TextAnchor.h"

namespace engine {

class Font;

class Text : public MaskableGraphic, public ContentSizedElement {
 public:
  enum class Effect { NONE, SHADOW, OUTLINE };

  /// Keeps room for a short text's glyphs from the start (see Layout).
  Text();

  const std::string& GetText() const { return text_; }
  /// UTF-8 text; marks the mesh and layout dirty when it changes.
  void SetText(std::string text);
  int FontSize() const { return fontSize_; }
  void SetFontSize(int size);
  bool Bold() const { return bold_; }
  void SetBold(bool bold);
  TextAnchor Alignment() const { return alignment_; }
  void SetAlignment(TextAnchor alignment);
  /// Wrap lines at the rectangle's width (otherwise they run on).
  bool wrap = true;
  /// Shrink from fontSize down to minSize until the text fits the rectangle.
  bool bestFit = false;
  int minSize = 10;
  float lineSpacing = 1.0f;
  Effect effect = Effect::NONE;
  Color effectColor{0.0f, 0.0f, 0.0f, 0.5f};
  glm::vec2 effectDistance{1.0f, -1.0f};

  /// The font used (the game's regular or bold font).
  std::shared_ptr<Font> GetFont() const;
  std::shared_ptr<Texture> MainTexture() const override;
  /// Size of the font as drawn last (after best fit), in interface units.
  int ResolvedFontSize() const { return resolvedSize_; }
  /// The size the text takes at the size it was drawn last, wrapped as it is drawn (widest
  /// line, all lines' height), in interface units: what must fit inside the rectangle.
  glm::vec2 DrawnExtent() const;

  /// Width of the longest line without wrapping.
  float PreferredWidth() const override;
  /// Height of the text wrapped at the current width.
  float PreferredHeight() const override;
  /// Rebuilds when the canvas scale changed, so glyphs stay at screen resolution.
  void OnUpdate() override;

  /// Lays the text out now as its canvas will draw it at the present scale, shown or hidden:
  /// its glyphs go into the font's atlas, the atlas goes to the graphics card, and the mesh makes
  /// room for the quads, so that a label first shown while the game runs allocates nothing then.
  void Warm();
  /// Warm as if the text were `sample` (best fit choosing the size `sample` takes); the text
  /// itself stays as it is.
  void WarmFor(std::string_view sample);
  /// WarmFor every number of up to `digits` digits: a best-fit counter shrinks as its number
  /// grows, each count of digits to a size of its own. The game's fonts give every digit one
  /// width, so a row of zeros stands for any number of its length.
  void WarmNumbers(int digits);

 protected:
  void OnPopulateMesh(VertexHelper& vh) override;

 private:
  float Scale() const;
  int PixelSize(int size) const;
  /// Lays out the text at `size`; adds glyph quads to `vh` when given; returns the extent in
  /// interface units (widest line, total height).
  glm::vec2 Layout(int size, float wrapWidth, VertexHelper* vh, const Rect* rect) const;

  /// Layout(size, wrapWidth) without drawing, remembered while nothing it depends on changed
  /// (the layout pass asks for preferred sizes every frame).
  glm::vec2 Measure(int size, float wrapWidth) const;
  struct MeasureCache {
    uint64_t revision = 0;
    int size = 0;
    float wrapWidth = -1.0f;
    float scale = 0.0f;
    glm::vec2 extent{0.0f};
  };

  struct Line {
    size_t begin, end;
    float width;
  };

  std::string text_;
  mutable std::vector<uint32_t> layoutChars_;  // scratch of Layout
  mutable std::vector<Line> layoutLines_;      // scratch of Layout
  uint64_t revision_ = 1;  // bumped by every change that affects measuring
  mutable MeasureCache measured_[2];  // unwrapped and wrapped
  mutable float cachedLineSpacing_ = 1.0f;
  mutable bool cachedWrap_ = true;
  int fontSize_ = 14;
  bool bold_ = false;
  TextAnchor alignment_ = TextAnchor::UPPER_LEFT;
  mutable int resolvedSize_ = 14;
  mutable int atlasPixelSize_ = 14;
};

}  // namespace engine
