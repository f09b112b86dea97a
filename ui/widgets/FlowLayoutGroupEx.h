#pragma once
// A layout group that places its children one after another at their own sizes and starts a
// new line when the next child would pass the inner edge: left to right with lines stacked
// downward, or top to bottom with lines stacked to the right. The cell size only feeds the
// reported layout sizes and the alignment of the block.

#include <glm/glm.hpp>

#include "engine/ui/LayoutGroup.h"

namespace Morvane::Utils {

class FlowLayoutGroupEx : public engine::LayoutGroup {
 public:
  glm::vec2 m_CellSize{100.0f, 100.0f};
  glm::vec2 m_Spacing{0.0f, 0.0f};
  bool m_Horizontal = true;
  /// Results of the last layout pass.
  int cellsPerMainAxis = 0;
  int actualCellCountX = 0;
  int actualCellCountY = 0;
  float totalWidth = 0.0f;
  float totalHeight = 0.0f;
  /// Largest cross size of the current line (reset at the start of each pass).
  float lastMax = 0.0f;

  const glm::vec2& cellSize() const { return m_CellSize; }
  void SetCellSize(glm::vec2 value);
  const glm::vec2& spacing() const { return m_Spacing; }
  void SetSpacing(glm::vec2 value);
  bool horizontal() const { return m_Horizontal; }
  void SetHorizontal(bool value);

  /// Collects the children, then reports min = padding + one cell, preferred = padding + a
  /// square-ish row of cells (ceil(sqrt(n)) of them), flexible -1.
  void CalculateLayoutInputHorizontal() override;
  /// Reports one row of cells as minimum and preferred height.
  void CalculateLayoutInputVertical() override;
  void SetLayoutHorizontal() override { SetCellsAlongAxis(0); }
  void SetLayoutVertical() override { SetCellsAlongAxis(1); }

 private:
  void SetCellsAlongAxis(int axis);
};

}  // namespace Morvane::Utils
