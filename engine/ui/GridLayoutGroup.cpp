/*
 * Measures a grid of equal cells and then places the children in it. The two Calculate methods
 * turn the child count and the constraint into column and row counts and report the space these
 * need. SetCellsAlongAxis then sizes the cells in the horizontal pass and positions them on both
 * axes in the vertical one. The vertical steps read the group's own width, so they must run after
 * widths are set.
 */
#include "engine/ui/GridLayoutGroup.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace engine {

namespace {
// The bounds may cross, which std::clamp does not permit: with no children the upper bound is 0,
// and ClampInt(2, 1, 0) gives 0.
int ClampInt(int value, int min, int max) {
  if (value < min) return min;
  if (value > max) return max;
  return value;
}
// Rounds up so that a partly filled line counts: 7 children in lines of 3 give (7 + 3 - 1) / 3 =
// 3.
int CeilDiv(int a, int b) { return b <= 0 ? 0 : (a + b - 1) / b; }
}  // namespace

void GridLayoutGroup::CalculateLayoutInputHorizontal() {
  LayoutGroup::CalculateLayoutInputHorizontal();
  const int count = static_cast<int>(rectChildren_.size());
  const int fixed = std::max(1, constraintCount);
  int minColumns, preferredColumns;
  if (constraint == Constraint::FIXED_COLUMN_COUNT) {
    minColumns = preferredColumns = fixed;
  } else if (constraint == Constraint::FIXED_ROW_COUNT) {
    minColumns = preferredColumns = CeilDiv(count, fixed);
  } else {
    minColumns = 1;
    // Prefers a grid close to square: 10 children have a root of about 3.16, so 4 columns. The
    // minimum stays at one column, as the rows can take up the rest.
    preferredColumns = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(count))));
  }
  const float pad = static_cast<float>(padding_.Horizontal());
  // Each column brings one spacing and the last is taken back: 3 columns of 100 with spacing 10
  // need 330 - 10 = 320, plus padding.
  SetLayoutInputForAxis(pad + (cellSize.x + spacing.x) * static_cast<float>(minColumns) - spacing.x,
                        pad + (cellSize.x + spacing.x) * static_cast<float>(preferredColumns) - spacing.x, -1.0f, 0);
}

void GridLayoutGroup::CalculateLayoutInputVertical() {
  const int count = static_cast<int>(rectChildren_.size());
  const int fixed = std::max(1, constraintCount);
  int minRows;
  if (constraint == Constraint::FIXED_COLUMN_COUNT) {
    minRows = CeilDiv(count, fixed);
  } else if (constraint == Constraint::FIXED_ROW_COUNT) {
    minRows = fixed;
  } else {
    const float width = OwnSize().x;
    // Adding one spacing to the width makes up for the last column having none: 320 wide with
    // cells of 100 and spacing 10 gives 330 / 110 = 3. The 0.001 keeps float error from losing a
    // column that fits exactly, and a group narrower than one cell still gets one column.
    const int cellCountX = std::max(
        1, static_cast<int>(std::floor((width - static_cast<float>(padding_.Horizontal()) + spacing.x + 0.001f) /
                                       (cellSize.x + spacing.x))));
    minRows = CeilDiv(count, cellCountX);
  }
  const float minSpace =
      static_cast<float>(padding_.Vertical()) + (cellSize.y + spacing.y) * static_cast<float>(minRows) - spacing.y;
  // Minimum and preferred are equal because the row count is already settled by this point.
  SetLayoutInputForAxis(minSpace, minSpace, -1.0f, 1);
}

void GridLayoutGroup::SetCellsAlongAxis(int axis) {
  const int count = static_cast<int>(rectChildren_.size());
  if (axis == 0) {
    // Sizes first; positions come with the vertical pass, when the width is final.
    for (RectTransform* child : rectChildren_) {
      child->SetAnchors(glm::vec2(0.0f, 1.0f), glm::vec2(0.0f, 1.0f));
      child->SetSizeDelta(cellSize);
    }
    return;
  }
  const glm::vec2 size = OwnSize();
  int cellCountX = 1, cellCountY = 1;
  const int fixed = std::max(1, constraintCount);
  if (constraint == Constraint::FIXED_COLUMN_COUNT) {
    cellCountX = fixed;
    // When the children do not fill the first row, the count stays at one row.
    if (count > cellCountX) cellCountY = CeilDiv(count, cellCountX);
  } else if (constraint == Constraint::FIXED_ROW_COUNT) {
    cellCountY = fixed;
    if (count > cellCountY) cellCountX = CeilDiv(count, cellCountY);
  } else {
    cellCountX = cellSize.x + spacing.x <= 0.0f
                     ? INT_MAX
                     : std::max(1, static_cast<int>(std::floor((size.x - static_cast<float>(padding_.Horizontal()) +
                                                                spacing.x + 0.001f) /
                                                               (cellSize.x + spacing.x))));
    cellCountY = cellSize.y + spacing.y <= 0.0f
                     ? INT_MAX
                     : std::max(1, static_cast<int>(std::floor((size.y - static_cast<float>(padding_.Vertical()) +
                                                                spacing.y + 0.001f) /
                                                               (cellSize.y + spacing.y))));
  }
  // The enum values hold two choices: the remainder picks right over left, the quotient lower over
  // upper. LOWER_RIGHT is 3 and gives 1 and 1.
  const int cornerX = static_cast<int>(startCorner) % 2;
  const int cornerY = static_cast<int>(startCorner) / 2;
  int cellsPerMainAxis, actualX, actualY;
  if (startAxis == Axis::HORIZONTAL) {
    cellsPerMainAxis = cellCountX;
    // Counts only the cells in use, so alignment works on the filled block: 2 children where 5
    // columns fit give a block 2 wide.
    actualX = ClampInt(cellCountX, 1, count);
    actualY = ClampInt(cellCountY, 1, CeilDiv(count, cellsPerMainAxis));
  } else {
    cellsPerMainAxis = cellCountY;
    actualY = ClampInt(cellCountY, 1, count);
    actualX = ClampInt(cellCountX, 1, CeilDiv(count, cellsPerMainAxis));
  }
  const glm::vec2 required(static_cast<float>(actualX) * cellSize.x + static_cast<float>(actualX - 1) * spacing.x,
                           static_cast<float>(actualY) * cellSize.y + static_cast<float>(actualY - 1) * spacing.y);
  const glm::vec2 start(GetStartOffset(0, required.x), GetStartOffset(1, required.y));
  for (int i = 0; i < count; ++i) {
    int x, y;
    if (startAxis == Axis::HORIZONTAL) {
      // With 3 cells to a row, child 4 lands in column 1 of row 1, counting from zero.
      x = i % cellsPerMainAxis;
      y = i / cellsPerMainAxis;
    } else {
      x = i / cellsPerMainAxis;
      y = i % cellsPerMainAxis;
    }
    // Mirrors within the used block, not the full capacity: in 3 used columns, column 0 becomes 2.
    if (cornerX == 1) x = actualX - 1 - x;
    if (cornerY == 1) y = actualY - 1 - y;
    RectTransform& child = *rectChildren_[static_cast<size_t>(i)];
    SetChildAlongAxis(child, 0, start.x + (cellSize.x + spacing.x) * static_cast<float>(x), cellSize.x);
    SetChildAlongAxis(child, 1, start.y + (cellSize.y + spacing.y) * static_cast<float>(y), cellSize.y);
  }
}

}  // namespace engine
