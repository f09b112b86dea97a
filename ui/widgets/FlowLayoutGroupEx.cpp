/*
 * Places children in a flowing order, wrapping to a new line when the next one no longer fits, and
 * reports layout sizes based on the nominal cell. The input methods run first, because the
 * horizontal one has the base class gather the child list that the later steps read. Both layout
 * passes then run the same placement routine, which sets the two axes together and rewrites the
 * public result fields. The setters request a new layout only when a value really changes.
 */
#include "ui/widgets/FlowLayoutGroupEx.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace Morvane::Utils {

namespace {
int ClampInt(int value, int min, int max) {
  // The lower bound is tested first, so a maximum below 1 wins (an empty group gives 0).
  if (value < min) return min;
  if (value > max) return max;
  return value;
}
// Since n cells need only n - 1 gaps, one gap is added to the space before dividing: an inner
// width of 320 with cells of 100 and gaps of 10 gives 330 / 110 = 3. The 0.001 keeps a rounding
// error from losing a cell that fits exactly. A cell and gap totalling zero or less would break
// the division, so the count is then unbounded.
int CellsThatFit(float space, float padding, float cell, float gap) {
  if (cell + gap <= 0.0f) return INT_MAX;
  return std::max(1, static_cast<int>(std::floor((space - padding + gap + 0.001f) / (cell + gap))));
}
}  // namespace

void FlowLayoutGroupEx::SetCellSize(glm::vec2 value) {
  if (m_CellSize == value) return;
  m_CellSize = value;
  SetDirty();
}

void FlowLayoutGroupEx::SetSpacing(glm::vec2 value) {
  if (m_Spacing == value) return;
  m_Spacing = value;
  SetDirty();
}

void FlowLayoutGroupEx::SetHorizontal(bool value) {
  if (m_Horizontal == value) return;
  m_Horizontal = value;
  SetDirty();
}

void FlowLayoutGroupEx::CalculateLayoutInputHorizontal() {
  LayoutGroup::CalculateLayoutInputHorizontal();
  const float pad = static_cast<float>(padding_.Horizontal());
  // Rounding up keeps the block no taller than it is wide in cells: 5 children give sqrt 2.24, so
  // 3 columns.
  const int columns = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(rectChildren_.size()))));
  SetLayoutInputForAxis(pad + m_CellSize.x, pad + (m_CellSize.x + m_Spacing.x) * static_cast<float>(columns) - m_Spacing.x,
                        -1.0f, 0);
}

void FlowLayoutGroupEx::CalculateLayoutInputVertical() {
  const float size = static_cast<float>(padding_.Vertical()) + m_CellSize.y;
  SetLayoutInputForAxis(size, size, -1.0f, 1);
}

void FlowLayoutGroupEx::SetCellsAlongAxis(int /*axis*/) {
  const glm::vec2 size = OwnSize();
  const int n = static_cast<int>(rectChildren_.size());
  const float padH = static_cast<float>(padding_.Horizontal());
  const float padV = static_cast<float>(padding_.Vertical());
  const int cx = CellsThatFit(size.x, padH, m_CellSize.x, m_Spacing.x);
  const int cy = CellsThatFit(size.y, padV, m_CellSize.y, m_Spacing.y);
  cellsPerMainAxis = cx;
  actualCellCountX = ClampInt(cx, 1, n);
  // Seven children at 3 per line give 1 + 6 / 3 = 3 lines. The usual n + cells - 1 would overflow
  // when the cell count is INT_MAX.
  const int lines = n == 0 ? 0 : 1 + (n - 1) / cellsPerMainAxis;  // ceil without overflow
  actualCellCountY = ClampInt(cy, 1, lines);
  const glm::vec2 required(
      m_CellSize.x * static_cast<float>(actualCellCountX) + m_Spacing.x * static_cast<float>(actualCellCountX - 1),
      m_CellSize.y * static_cast<float>(actualCellCountY) + m_Spacing.y * static_cast<float>(actualCellCountY - 1));
  // The block is aligned by its nominal cell size, while the children below advance by their own
  // sizes.
  const glm::vec2 start(GetStartOffset(0, required.x), GetStartOffset(1, required.y));
  totalWidth = 0.0f;
  totalHeight = 0.0f;
  // Each pass measures its lines afresh: a tall last line of the previous pass must not push
  // the second line of this one down (the pass runs twice per layout, and every frame).
  lastMax = 0.0f;
  // A child is placed before the wrap test, so one wider than the line still gets a place. After
  // the loop the totals hold the position following the last child, not the extent of the block.
  for (int i = 0; i < n; ++i) {
    engine::RectTransform& child = *rectChildren_[static_cast<size_t>(i)];
    const glm::vec2 childSize = child.Size();
    SetChildAlongAxis(child, 0, start.x + totalWidth, childSize.x);
    SetChildAlongAxis(child, 1, start.y + totalHeight, childSize.y);
    const bool hasNext = i + 1 < n;
    const glm::vec2 nextSize = hasNext ? rectChildren_[static_cast<size_t>(i + 1)]->Size() : glm::vec2(0.0f);
    if (m_Horizontal) {
      totalWidth += childSize.x + m_Spacing.x;
      lastMax = std::max(lastMax, childSize.y);
      // With an inner width of 300, no spacing and children of 100, the third still fits (300 >
      // 300 is false) and the fourth starts a new line.
      if (hasNext && totalWidth + nextSize.x + m_Spacing.x > size.x - padH) {
        totalWidth = 0.0f;
        totalHeight += lastMax + m_Spacing.y;
        lastMax = 0.0f;
      }
    } else {
      totalHeight += childSize.y + m_Spacing.y;
      lastMax = std::max(lastMax, childSize.x);
      if (hasNext && totalHeight + nextSize.y + m_Spacing.y > size.y - padV) {
        totalHeight = 0.0f;
        totalWidth += lastMax + m_Spacing.x;
        lastMax = 0.0f;
      }
    }
  }
}

}  // namespace Morvane::Utils
