#pragma once
// An interface graphic that draws one sprite as a grid of nine-slice panels: its rectangle is
// divided into columns and rows and every cell receives a complete nine-slice copy of the
// sprite (corners, edges and, optionally, the centre). Touches can be limited to pixels whose
// texture alpha reaches a threshold.

#include "ui/widgets/SubdividedImageBase.h"

namespace Morvane::Utils {

class SubdividedImage : public SubdividedImageBase {
 public:
  int m_subdivideX = 1;
  int m_subdivideY = 1;
  /// Stored settings; they do not change the mesh.
  bool m_PreserveAspect = false;
  bool m_UseSpriteMesh = false;
  bool m_FillCenter = true;
  float m_AlphaHitTestMinimumThreshold = 0.0f;

  int SubdivideX() const { return m_subdivideX; }
  /// Stores max(1, value); a change marks everything dirty.
  void SetSubdivideX(int value);
  int SubdivideY() const { return m_subdivideY; }
  void SetSubdivideY(int value);
  bool preserveAspect() const { return m_PreserveAspect; }
  void SetPreserveAspect(bool value);
  bool useSpriteMesh() const { return m_UseSpriteMesh; }
  void SetUseSpriteMesh(bool value);
  float alphaHitTestMinimumThreshold() const { return m_AlphaHitTestMinimumThreshold; }
  void SetAlphaHitTestMinimumThreshold(float value) { m_AlphaHitTestMinimumThreshold = value; }

  /// The alpha hit test: a threshold of 0 or less accepts every point, above 1 none; otherwise
  /// the point is mapped through the nine-slice onto the sprite and its alpha compared.
  bool IsRaycastLocationValid(glm::vec2 screenPoint, const engine::Camera* eventCamera) const override;
  /// A point of the drawn rectangle (from its lower-left corner) in sprite pixels, as one
  /// nine-slice over the whole rectangle.
  glm::vec2 MapCoordinate(glm::vec2 local, const engine::Rect& rect) const;

 protected:
  void OnPopulateMesh(engine::VertexHelper& vh) override;

 private:
  void GenerateSlicedSprite(engine::VertexHelper& vh);
};

}  // namespace Morvane::Utils
