#pragma once
// What the two subdivided images share: the sprite and override sprite, pixels per unit, the
// texture and material they draw with (with a shared material for sprites whose alpha is kept
// in a separate texture), the material update, the native-size request, the layout element
// values, the border fitting and the quad builders, and the static scratch arrays that every
// mesh rebuild reuses (so rebuilding is not re-entrant).

#include <array>
#include <memory>

#include <glm/glm.hpp>

#include "engine/render/Sprite.h"
#include "engine/ui/ILayoutElement.h"
#include "engine/ui/IRaycastFilter.h"
#include "engine/ui/MaskableGraphic.h"

namespace Morvane::Utils {

class SubdividedImageBase : public engine::MaskableGraphic,
                            public engine::ContentSizedElement,
                            public engine::IRaycastFilter {
 public:
  std::shared_ptr<engine::Sprite> m_Sprite;
  std::shared_ptr<engine::Sprite> m_OverrideSprite;

  const std::shared_ptr<engine::Sprite>& sprite() const { return m_Sprite; }
  /// Stores a changed sprite and marks everything dirty.
  void SetSprite(std::shared_ptr<engine::Sprite> value);
  /// Reads back the active sprite.
  const std::shared_ptr<engine::Sprite>& overrideSprite() const { return activeSprite(); }
  void SetOverrideSprite(std::shared_ptr<engine::Sprite> value);
  /// m_OverrideSprite when set, otherwise m_Sprite.
  const std::shared_ptr<engine::Sprite>& activeSprite() const { return m_OverrideSprite ? m_OverrideSprite : m_Sprite; }
  /// True when the active sprite has a non-zero border.
  bool hasBorder() const;
  /// The active sprite's pixels per unit (100 without one) over the canvas's reference pixels
  /// per unit (100 off a canvas).
  float pixelsPerUnit() const;
  std::shared_ptr<engine::Texture> MainTexture() const override;
  /// The assigned material; else the shared alpha-split material for a sprite with an alpha
  /// texture; else the toolkit default (null).
  std::shared_ptr<engine::Material> GetMaterial() const override;
  void SetNativeSize() override;

  float PreferredWidth() const override;
  float PreferredHeight() const override;

  /// Fits `border` (left, bottom, right, top) to `adjustedRect`: scaled by the adjusted over
  /// the unadjusted rectangle size, then shrunk so that the two borders of an axis just fit.
  glm::vec4 GetAdjustedBorders(glm::vec4 border, const engine::Rect& adjustedRect) const;
  /// Appends a quad: vertices (min x, min y), (min x, max y), (max x, max y), (max x, min y)
  /// with the matching texture coordinates, then triangles (0, 1, 2) and (2, 3, 0).
  static void AddQuad(engine::VertexHelper& vh, glm::vec2 posMin, glm::vec2 posMax, engine::Color32 color,
                      glm::vec2 uvMin, glm::vec2 uvMax);
  /// The same from four positions and four texture coordinates (their z is dropped).
  static void AddQuad(engine::VertexHelper& vh, const glm::vec3 quadPositions[4], engine::Color32 color,
                      const glm::vec3 quadUVs[4]);

  /// The change tests behind the setters: store `value` and report whether it differed.
  template <class T>
  static bool SetPropertyUtility(T& current, const T& value) {
    if (current == value) return false;
    current = value;
    return true;
  }

 protected:
  void UpdateMaterial() override;
  /// Sprite data read for a mesh: all zero without a sprite.
  struct SpriteData {
    glm::vec4 outer{0.0f}, inner{0.0f}, padding{0.0f}, border{0.0f};
  };
  SpriteData ReadSpriteData() const;
  /// Appends the nine quads of one sliced cell: its x and y lines, outside to inside to
  /// outside, are the four points in s_VertScratch, its texture coordinates `data`'s outer and
  /// inner rectangles (left in s_UVScratch). The centre quad comes only with `fillCenter`, the
  /// eight around it only with `fillBorder`; quads go column by column, bottom to top.
  static void AddSlicedCell(engine::VertexHelper& vh, const SpriteData& data, engine::Color32 color, bool fillCenter,
                            bool fillBorder);

  static std::array<glm::vec2, 4> s_VertScratch;
  static std::array<glm::vec2, 4> s_UVScratch;
  static std::shared_ptr<engine::Material> s_ETC1DefaultUI;
};

}  // namespace Morvane::Utils
