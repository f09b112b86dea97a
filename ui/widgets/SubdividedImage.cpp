/*
 * Builds the mesh for a grid of nine-slice panels and answers the alpha hit test for the same
 * graphic. A rebuild reads the active sprite, fits its borders to the whole rectangle, then fills
 * the shared scratch points for each cell and hands them to the base class to append quads. The
 * hit test goes the other way, from screen point to local point to sprite pixel to texture alpha.
 * It treats the rectangle as one nine-slice, whatever the subdivision.
 */
#include "ui/widgets/SubdividedImage.h"

#include <algorithm>
#include <string>

#include "engine/core/Log.h"
#include "engine/render/Texture.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/TextureSampling.h"

namespace Morvane::Utils {

void SubdividedImage::SetSubdivideX(int value) {
  if (SetPropertyUtility(m_subdivideX, std::max(1, value))) SetAllDirty();
}

void SubdividedImage::SetSubdivideY(int value) {
  if (SetPropertyUtility(m_subdivideY, std::max(1, value))) SetAllDirty();
}

void SubdividedImage::SetPreserveAspect(bool value) {
  if (SetPropertyUtility(m_PreserveAspect, value)) SetVerticesDirty();
}

void SubdividedImage::SetUseSpriteMesh(bool value) {
  if (SetPropertyUtility(m_UseSpriteMesh, value)) SetVerticesDirty();
}

void SubdividedImage::OnPopulateMesh(engine::VertexHelper& vh) {
  if (!activeSprite()) {
    // Without a sprite there are no borders or texture coordinates to slice, so the plain
    // graphic's mesh is used.
    MaskableGraphic::OnPopulateMesh(vh);
    return;
  }
  GenerateSlicedSprite(vh);
}

void SubdividedImage::GenerateSlicedSprite(engine::VertexHelper& vh) {
  // The counts are public fields and may have been written directly with 0 or less, which would
  // make the divisions below fail. For values already at least 1 these calls change nothing and
  // mark nothing dirty.
  SetSubdivideX(std::max(1, m_subdivideX));
  SetSubdivideY(std::max(1, m_subdivideY));
  const SpriteData data = ReadSpriteData();
  const engine::Rect r = GetPixelAdjustedRect();
  // Borders are in sprite pixels, so they are converted to local units before being fitted.
  const glm::vec4 border = GetAdjustedBorders(data.border / pixelsPerUnit(), r);
  const glm::vec4 padding = data.padding / pixelsPerUnit();
  const engine::Color32 color = engine::ToColor32(color_);
  vh.Clear();
  for (int x = 0; x < m_subdivideX; ++x) {
    for (int y = 0; y < m_subdivideY; ++y) {
      const float w = r.width / static_cast<float>(m_subdivideX);
      const float h = r.height / static_cast<float>(m_subdivideY);
      // The four points are refilled for each cell because the shift to the cell origin below
      // changes them in place. With r.x = -150, a width of 300, 3 columns, borders of 10 and no
      // padding, the middle column gets x lines at -50, -40, 40 and 50.
      s_VertScratch[0] = glm::vec2(padding.x, padding.y);
      s_VertScratch[1] = glm::vec2(border.x, border.y);
      s_VertScratch[2] = glm::vec2(w - border.z, h - border.w);
      s_VertScratch[3] = glm::vec2(w - padding.z, h - padding.w);
      const glm::vec2 cellOrigin(w * static_cast<float>(x) + r.x, h * static_cast<float>(y) + r.y);
      for (glm::vec2& p : s_VertScratch) p += cellOrigin;
      AddSlicedCell(vh, data, color, m_FillCenter, true);
    }
  }
}

// Requires an active sprite, which the caller checks. Each axis is handled alone: the near border
// is kept as it is, the far border keeps its distance from the far edge, and the middle is scaled.
// With a width of 200, a sprite width of 50 and borders of 10 at one pixel per unit, 5 stays 5,
// 195 becomes 45 and 100 becomes 25.
glm::vec2 SubdividedImage::MapCoordinate(glm::vec2 local, const engine::Rect& rect) const {
  const auto& s = activeSprite();
  const engine::Rect spriteRect = s->GetRect();
  const glm::vec4 border = s->Border();
  const glm::vec4 adjusted = GetAdjustedBorders(border / pixelsPerUnit(), rect);
  for (int i = 0; i < 2; ++i) {
    const float size = rect.Size()[i];
    if (local[i] <= adjusted[i]) continue;
    if (size - local[i] <= adjusted[i + 2]) {
      local[i] -= size - spriteRect.Size()[i];
      continue;
    }
    const float span = size - adjusted[i + 2] - adjusted[i];
    // The zero test keeps the division finite when the borders leave no middle.
    const float t = span != 0.0f ? std::clamp((local[i] - adjusted[i]) / span, 0.0f, 1.0f) : 0.0f;
    local[i] = border[i] + (spriteRect.Size()[i] - border[i + 2] - border[i]) * t;
  }
  return local;
}

bool SubdividedImage::IsRaycastLocationValid(glm::vec2 screenPoint, const engine::Camera* eventCamera) const {
  if (m_AlphaHitTestMinimumThreshold <= 0.0f) return true;
  if (m_AlphaHitTestMinimumThreshold > 1.0f) return false;
  const auto& s = activeSprite();
  if (!s) return true;
  engine::RectTransform* rt = GetRectTransform();
  glm::vec2 local;
  if (!engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(*rt, screenPoint, eventCamera, local)) {
    return false;
  }
  const engine::Rect rect = GetPixelAdjustedRect();
  // The local point is relative to the pivot; adding pivot times size measures it from the
  // lower-left corner, as MapCoordinate expects.
  local.x += rt->Pivot().x * rect.width;
  local.y += rt->Pivot().y * rect.height;
  local = MapCoordinate(local, rect);
  const engine::Rect textureRect = s->TextureRect();
  const glm::vec2 normalized(local.x / textureRect.width, local.y / textureRect.height);
  const std::shared_ptr<engine::Texture>& texture = s->GetTexture();
  std::string error = "The sprite has no texture.";
  float alpha = 1.0f;
  if (texture) {
    // The clamped fraction is placed inside the sprite's part of the texture: a part starting at
    // 64 and 32 wide in a 256-wide texture turns 0.5 into 80 / 256 = 0.3125.
    const float u = (textureRect.x + (textureRect.XMax() - textureRect.x) * std::clamp(normalized.x, 0.0f, 1.0f)) /
                    static_cast<float>(texture->Width());
    const float v = (textureRect.y + (textureRect.YMax() - textureRect.y) * std::clamp(normalized.y, 0.0f, 1.0f)) /
                    static_cast<float>(texture->Height());
    if (engine::SampleAlphaBilinear(*texture, u, v, alpha, error)) return alpha >= m_AlphaHitTestMinimumThreshold;
  }
  engine::Log::Error("Using alphaHitTestMinimumThreshold greater than 0 on Image whose sprite texture cannot be read. " +
                         error + " Also make sure to disable sprite packing for this sprite.",
                     this);
  // When the alpha cannot be sampled the point is accepted, so the graphic stays touchable and the
  // problem appears in the log.
  return true;
}

}  // namespace Morvane::Utils
