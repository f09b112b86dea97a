#pragma once
// The mode-driven form of the subdivided image: one sprite drawn as a row or a column of
// nine-slice panels (optionally inset and cut at a fill fraction), as a horizontally filled
// bar of segments with gaps, or as a vertical stack of cells with a colour per cell. Every
// touch inside the rectangle hits it.

#include <vector>

#include "engine/render/Color.h"
#include "engine/ui/RectOffset.h"
#include "ui/widgets/SubdividedImageBase.h"

namespace Morvane::Utils {

class SubdividedImage2 : public SubdividedImageBase {
 public:
  enum class Mode { DEFAULT = 0, TILE_HORIZONTAL = 1, TILE_VERTICAL = 2, FILL_HORIZONTAL = 3, CELL_VERTICAL = 4 };

  int m_subdivide = 1;
  bool m_FillCenter = true;
  /// Draw the border parts of tiled panels (tiled modes only).
  bool m_FillBorder = true;
  /// Inset of the tiled area (tiled modes only).
  engine::RectOffset pad;
  /// Filled fraction (tiled modes and the filled bar).
  float fill = 1.0f;
  /// Gap between segments or cells (bar and cell modes).
  float spacing = 0.0f;
  /// Per-cell colours (cell mode); the last one repeats; empty means the graphic's colour.
  std::vector<engine::Color> colors;
  Mode mode = Mode::DEFAULT;

  int Subdivide() const { return m_subdivide; }
  /// Stores max(1, value); a change marks everything dirty.
  void SetSubdivide(int value);
  float Fill() const { return fill; }
  void SetFill(float value);
  const std::vector<engine::Color>& Colors() const { return colors; }
  void SetColors(std::vector<engine::Color> value);
  const engine::RectOffset& Pad() const { return pad; }
  void SetPad(const engine::RectOffset& value);

  /// Always true: this form has no alpha hit test.
  bool IsRaycastLocationValid(glm::vec2 screenPoint, const engine::Camera* eventCamera) const override;

 protected:
  void OnPopulateMesh(engine::VertexHelper& vh) override;

 private:
  void GenerateTiledSprite(engine::VertexHelper& vh, int columns, int rows);
  void GenerateFilledHorizontal(engine::VertexHelper& vh);
  void GenerateCellVertical(engine::VertexHelper& vh);
  engine::Color32 CellColor(int k) const;
};

}  // namespace Morvane::Utils
