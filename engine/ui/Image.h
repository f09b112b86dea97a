#pragma once
// Draws a sprite: stretched (SIMPLE), nine-sliced (SLICED), repeated (TILED) or partly filled
// (FILLED: horizontal, vertical or radial with a fill amount and origin). Without a sprite it is
// a plain rectangle in its colour. Reports the sprite's size as its preferred layout size and
// can reject touches on transparent pixels.

#include <memory>

#include "engine/render/Sprite.h"
#include "engine/ui/ILayoutElement.h"
#include "engine/ui/IRaycastFilter.h"
#include "engine/ui/MaskableGraphic.h"

namespace engine {

class Image : public MaskableGraphic, public ContentSizedElement, public IRaycastFilter {
 public:
  enum class Type { SIMPLE, SLICED, TILED, FILLED };
  enum class FillMethod { HORIZONTAL, VERTICAL, RADIAL_90, RADIAL_180, RADIAL_360 };

  Image();
  /// Fill origins: HORIZONTAL 0 left, 1 right; VERTICAL 0 bottom, 1 top; RADIAL_90 0 bottom
  /// left, 1 top left, 2 top right, 3 bottom right; RADIAL_180 and RADIAL_360 0 bottom, 1 left,
  /// 2 top, 3 right.
  enum FillOrigin { ORIGIN_0 = 0, ORIGIN_1 = 1, ORIGIN_2 = 2, ORIGIN_3 = 3 };

  const std::shared_ptr<Sprite>& GetSprite() const { return sprite_; }
  void SetSprite(std::shared_ptr<Sprite> sprite);
  /// Drawn instead of the sprite while set.
  const std::shared_ptr<Sprite>& OverrideSprite() const { return overrideSprite_; }
  void SetOverrideSprite(std::shared_ptr<Sprite> sprite);
  /// The override sprite when set, otherwise the sprite.
  const std::shared_ptr<Sprite>& ActiveSprite() const { return overrideSprite_ ? overrideSprite_ : sprite_; }

  Type GetType() const { return type_; }
  void SetType(Type type);
  FillMethod GetFillMethod() const { return fillMethod_; }
  void SetFillMethod(FillMethod method);
  int GetFillOrigin() const { return fillOrigin_; }
  void SetFillOrigin(int origin);
  float FillAmount() const { return fillAmount_; }
  /// Clamped to [0, 1].
  void SetFillAmount(float amount);
  bool FillClockwise() const { return fillClockwise_; }
  void SetFillClockwise(bool clockwise);
  bool PreserveAspect() const { return preserveAspect_; }
  void SetPreserveAspect(bool preserve);
  bool FillCenter() const { return fillCenter_; }
  void SetFillCenter(bool fill);
  /// Touches on pixels with alpha below this miss (0: every touch inside the rectangle hits).
  float alphaHitTestMinimumThreshold = 0.0f;

  /// Sprite pixels per interface unit: the sprite's pixels per unit over the canvas's
  /// reference pixels per unit (100 each by default).
  float PixelsPerUnit() const;
  std::shared_ptr<Texture> MainTexture() const override;
  void SetNativeSize() override;

  float PreferredWidth() const override;
  float PreferredHeight() const override;

  bool IsRaycastLocationValid(glm::vec2 screenPoint, const Camera* eventCamera) const override;

 protected:
  void OnPopulateMesh(VertexHelper& vh) override;
  void UpdateMaterial() override;

 private:
  void GenerateSimple(VertexHelper& vh, const Rect& r, const glm::vec4& uv) const;
  void GenerateSliced(VertexHelper& vh, const Rect& r) const;
  void GenerateTiled(VertexHelper& vh, const Rect& r) const;
  void GenerateFilled(VertexHelper& vh, const Rect& r, const glm::vec4& uv) const;
  Rect DrawingRect() const;

  std::shared_ptr<Sprite> sprite_;
  std::shared_ptr<Sprite> overrideSprite_;
  Type type_ = Type::SIMPLE;
  FillMethod fillMethod_ = FillMethod::RADIAL_360;
  int fillOrigin_ = 0;
  float fillAmount_ = 1.0f;
  bool fillClockwise_ = true;
  bool preserveAspect_ = false;
  bool fillCenter_ = true;
};

}  // namespace engine
