/*
 * Supplies what the sliced images draw with and the steps that turn sprite data into quads. The
 * active sprite drives it all: texture, material, scale, preferred size and borders are derived
 * from it on request, with fallbacks when there is none. A mesh rebuild reads the sprite data,
 * fits the borders, writes the cell's four corner points into the static scratch array and then
 * asks for the sliced cell. Because that array is shared by all instances, each cell must be
 * written and used before the next one starts.
 */
#include "ui/widgets/SubdividedImageBase.h"

#include "engine/render/Material.h"
#include "engine/render/Texture.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace Morvane::Utils {

std::array<glm::vec2, 4> SubdividedImageBase::s_VertScratch{};
std::array<glm::vec2, 4> SubdividedImageBase::s_UVScratch{};
// Created on first need and then kept, so all graphics that need it share one material.
std::shared_ptr<engine::Material> SubdividedImageBase::s_ETC1DefaultUI;

void SubdividedImageBase::SetSprite(std::shared_ptr<engine::Sprite> value) {
  // While an override sprite is set, the override stays on display and this sprite takes over once
  // it is cleared.
  if (SetPropertyUtility(m_Sprite, value)) SetAllDirty();
}

void SubdividedImageBase::SetOverrideSprite(std::shared_ptr<engine::Sprite> value) {
  if (SetPropertyUtility(m_OverrideSprite, value)) SetAllDirty();
}

bool SubdividedImageBase::hasBorder() const {
  const auto& s = activeSprite();
  return s && s->Border() != glm::vec4(0.0f);
}

float SubdividedImageBase::pixelsPerUnit() const {
  const float spritePixelsPerUnit = activeSprite() ? activeSprite()->PixelsPerUnit() : 100.0f;
  const engine::Canvas* canvas = GetCanvas();
  const float reference = canvas ? canvas->referencePixelsPerUnit : 100.0f;
  // A sprite of 200 pixels per unit on a canvas with a reference of 100 gives 2, so its pixel
  // sizes are halved in local units.
  return spritePixelsPerUnit / reference;
}

// A sprite takes precedence over the assigned material's texture, and plain white lets the
// graphic's colour show when neither applies.
std::shared_ptr<engine::Texture> SubdividedImageBase::MainTexture() const {
  if (const auto& s = activeSprite()) return s->GetTexture();
  if (const auto& m = MaterialOverride()) {
    if (auto t = m->GetMainTexture()) return t;
  }
  return engine::Texture::White();
}

std::shared_ptr<engine::Material> SubdividedImageBase::GetMaterial() const {
  if (MaterialOverride()) return MaterialOverride();
  if (const auto& s = activeSprite(); s && s->alphaTexture) {
    if (!s_ETC1DefaultUI) s_ETC1DefaultUI = engine::Material::Create("UI", "ETC1DefaultUI");
    return s_ETC1DefaultUI;
  }
  return nullptr;
}

void SubdividedImageBase::UpdateMaterial() {
  MaskableGraphic::UpdateMaterial();
  const auto& s = activeSprite();
  if (!s) {
    // Clearing the alpha texture here keeps the renderer from holding on to that of a sprite since
    // removed.
    GetCanvasRenderer().alphaTexture = nullptr;
    return;
  }
  if (s->alphaTexture) GetCanvasRenderer().alphaTexture = s->alphaTexture;
}

void SubdividedImageBase::SetNativeSize() {
  const auto& s = activeSprite();
  if (!s) return;
  engine::RectTransform* rect = GetRectTransform();
  // With both anchors at the same point, the size delta is the size itself and no longer an offset
  // from the parent's size. The anchors are therefore joined before the size is set.
  rect->SetAnchorMax(rect->AnchorMin());
  rect->SetSizeDelta(s->GetRect().Size() / pixelsPerUnit());
  SetAllDirty();
}

float SubdividedImageBase::PreferredWidth() const {
  const auto& s = activeSprite();
  if (!s) return 0.0f;
  // Only the borders count, as the middle can shrink to nothing: borders of 12 and 12 at 2 pixels
  // per unit ask for 12.
  return (s->Border().x + s->Border().z) / pixelsPerUnit();
}

float SubdividedImageBase::PreferredHeight() const {
  const auto& s = activeSprite();
  if (!s) return 0.0f;
  return (s->Border().y + s->Border().w) / pixelsPerUnit();
}

glm::vec4 SubdividedImageBase::GetAdjustedBorders(glm::vec4 border, const engine::Rect& adjustedRect) const {
  const engine::Rect originalRect = GetRectTransform()->GetRect();
  // Index axis is the left or bottom border and axis + 2 the opposite one, so each pass handles
  // one pair.
  for (int axis = 0; axis <= 1; ++axis) {
    const float original = originalRect.Size()[axis];
    const float adjusted = adjustedRect.Size()[axis];
    // A rectangle with no size on this axis gives no ratio, so the first scaling is skipped.
    if (original != 0.0f) {
      const float ratio = adjusted / original;
      border[axis] *= ratio;
      border[axis + 2] *= ratio;
    }
    const float combined = border[axis] + border[axis + 2];
    // Both borders shrink by the same ratio and keep their proportion: 10 and 30 in a width of 20
    // become 5 and 15. Without this step they would overlap in a small rectangle.
    if (adjusted < combined && combined != 0.0f) {
      const float ratio = adjusted / combined;
      border[axis] *= ratio;
      border[axis + 2] *= ratio;
    }
  }
  return border;
}

void SubdividedImageBase::AddQuad(engine::VertexHelper& vh, glm::vec2 posMin, glm::vec2 posMax, engine::Color32 color,
                                  glm::vec2 uvMin, glm::vec2 uvMax) {
  // The vertex count is read before adding, so the triangle indices point at this quad's own
  // vertices whatever the helper already holds.
  const int start = vh.CurrentVertCount();
  vh.AddVert(glm::vec3(posMin.x, posMin.y, 0.0f), color, glm::vec2(uvMin.x, uvMin.y));
  vh.AddVert(glm::vec3(posMin.x, posMax.y, 0.0f), color, glm::vec2(uvMin.x, uvMax.y));
  vh.AddVert(glm::vec3(posMax.x, posMax.y, 0.0f), color, glm::vec2(uvMax.x, uvMax.y));
  vh.AddVert(glm::vec3(posMax.x, posMin.y, 0.0f), color, glm::vec2(uvMax.x, uvMin.y));
  vh.AddTriangle(start, start + 1, start + 2);
  vh.AddTriangle(start + 2, start + 3, start);
}

// The caller must list the four corners in order around the quad, since the two triangles share
// the diagonal from the first to the third.
void SubdividedImageBase::AddQuad(engine::VertexHelper& vh, const glm::vec3 quadPositions[4], engine::Color32 color,
                                  const glm::vec3 quadUVs[4]) {
  const int start = vh.CurrentVertCount();
  for (int i = 0; i < 4; ++i) vh.AddVert(quadPositions[i], color, glm::vec2(quadUVs[i]));
  vh.AddTriangle(start, start + 1, start + 2);
  vh.AddTriangle(start + 2, start + 3, start);
}

void SubdividedImageBase::AddSlicedCell(engine::VertexHelper& vh, const SpriteData& data, engine::Color32 color,
                                        bool fillCenter, bool fillBorder) {
  s_UVScratch[0] = glm::vec2(data.outer.x, data.outer.y);
  s_UVScratch[1] = glm::vec2(data.inner.x, data.inner.y);
  s_UVScratch[2] = glm::vec2(data.inner.z, data.inner.w);
  s_UVScratch[3] = glm::vec2(data.outer.z, data.outer.w);
  for (int i = 0; i < 3; ++i) {
    for (int j = 0; j < 3; ++j) {
      const bool centre = i == 1 && j == 1;
      // The centre obeys only its own flag and the other eight parts only the border flag, so
      // either can be drawn without the other.
      if (centre ? !fillCenter : !fillBorder) continue;
      // Column i spans x lines i to i + 1 and row j spans y lines j to j + 1, in positions and
      // texture coordinates alike. Quads share no vertices, so a full cell adds 36.
      AddQuad(vh, glm::vec2(s_VertScratch[i].x, s_VertScratch[j].y),
              glm::vec2(s_VertScratch[i + 1].x, s_VertScratch[j + 1].y), color,
              glm::vec2(s_UVScratch[i].x, s_UVScratch[j].y), glm::vec2(s_UVScratch[i + 1].x, s_UVScratch[j + 1].y));
    }
  }
}

SubdividedImageBase::SpriteData SubdividedImageBase::ReadSpriteData() const {
  SpriteData d;
  if (const auto& s = activeSprite()) {
    d.outer = s->OuterUV();
    d.inner = s->InnerUV();
    d.padding = s->Padding();
    d.border = s->Border();
  }
  return d;
}

}  // namespace Morvane::Utils
