/*
 * Fills the element's pixel-adjusted rectangle with one quad whose texture coordinates come from a
 * settable rectangle. The setters store a changed value and mark vertices or material dirty, and
 * the quad itself is built in OnPopulateMesh.
 */
#include "engine/ui/RawImage.h"

#include "engine/render/Material.h"
#include "engine/render/Texture.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void RawImage::SetTexture(std::shared_ptr<Texture> texture) {
  if (texture_ == texture) return;
  texture_ = std::move(texture);
  SetVerticesDirty();
  SetMaterialDirty();
}

void RawImage::SetUvRect(const Rect& rect) {
  if (uvRect_ == rect) return;
  uvRect_ = rect;
  SetVerticesDirty();
}

std::shared_ptr<Texture> RawImage::MainTexture() const {
  // An explicit texture wins over the override material's main texture, and plain white is the
  // last resort.
  if (texture_) return texture_;
  if (const auto& m = MaterialOverride()) {
    if (auto t = m->GetMainTexture()) return t;
  }
  return Texture::White();
}

void RawImage::SetNativeSize() {
  if (!texture_) return;
  RectTransform* rect = GetRectTransform();
  // Equal anchors span nothing of the parent, so the size delta becomes the whole size. A 256x128
  // texture with a UV width of 0.5 gives 128x128.
  rect->SetAnchorMax(rect->AnchorMin());
  rect->SetSizeDelta(glm::vec2(static_cast<float>(texture_->Width()) * uvRect_.width,
                               static_cast<float>(texture_->Height()) * uvRect_.height));
}

void RawImage::OnPopulateMesh(VertexHelper& vh) {
  vh.Clear();
  const Rect r = GetPixelAdjustedRect();
  const Color32 c = ToColor32(color_);
  vh.AddVert({r.x, r.y, 0.0f}, c, {uvRect_.x, uvRect_.y});
  vh.AddVert({r.x, r.YMax(), 0.0f}, c, {uvRect_.x, uvRect_.YMax()});
  vh.AddVert({r.XMax(), r.YMax(), 0.0f}, c, {uvRect_.XMax(), uvRect_.YMax()});
  vh.AddVert({r.XMax(), r.y, 0.0f}, c, {uvRect_.XMax(), uvRect_.y});
  vh.AddTriangle(0, 1, 2);
  vh.AddTriangle(2, 3, 0);
}

}  // namespace engine
