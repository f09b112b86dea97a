#pragma once
// Lays its children out in a grid of equal cells, filling rows (or columns) from a start corner;
// the number of columns follows the width unless constrained.

#include "engine/ui/LayoutGroup.h"

namespace engine {

class GridLayoutGroup : public LayoutGroup {
 public:
  enum class Corner { UPPER_LEFT = 0, UPPER_RIGHT = 1, LOWER_LEFT = 2, LOWER_RIGHT = 3 };
  enum class Axis { HORIZONTAL = 0, VERTICAL = 1 };
  enum class Constraint { FLEXIBLE, FIXED_COLUMN_COUNT, FIXED_ROW_COUNT };

  glm::vec2 cellSize{100.0f, 100.0f};
  glm::vec2 spacing{0.0f};
  Corner startCorner = Corner::UPPER_LEFT;
  Axis startAxis = Axis::HORIZONTAL;
  Constraint constraint = Constraint::FLEXIBLE;
  /// Columns or rows for the fixed constraints (at least 1).
  int constraintCount = 2;

  void CalculateLayoutInputHorizontal() override;
  void CalculateLayoutInputVertical() override;
  void SetLayoutHorizontal() override { SetCellsAlongAxis(0); }
  void SetLayoutVertical() override { SetCellsAlongAxis(1); }

 private:
  void SetCellsAlongAxis(int axis);
};

}  // namespace engine
