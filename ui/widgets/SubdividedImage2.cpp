/*
 * Builds one of three mesh layouts, chosen by the mode: tiled nine-slice panels, a segmented bar
 * cut at a fill fraction, or a stack of coloured cells. The populate step first brings the
 * subdivision up to at least 1, and the generators and the cell colour lookup rely on that. Tiled
 * panels go through the base class's scratch points, while the bar and the stack lay out their
 * quads directly, measured from the lower-left corner of the rectangle. The mode, the spacing and
 * the two border and centre flags have no setters, so a new value shows only at the next mesh
 * rebuild.
 */
#include "ui/widgets/SubdividedImage2.h"

#include <algorithm>

namespace Morvane::Utils {

namespace {
// The bounds may cross when borders are large for the rectangle, which std::clamp does not allow.
// Here crossed bounds still give a defined result: between 8 and 5, a value of 3 gives 8 and a
// value of 9 gives 5.
float Clamp(float value, float min, float max) {
  // As the toolkit's clamp: the lower bound is tested first.
  if (value < min) return min;
  if (value > max) return max;
  return value;
}
}  // namespace

void SubdividedImage2::SetSubdivide(int value) {
  if (SetPropertyUtility(m_subdivide, std::max(1, value))) SetAllDirty();
}
// The value is stored as given, with no limit to the range 0 to 1.
void SubdividedImage2::SetFill(float value) {
  if (SetPropertyUtility(fill, value)) SetAllDirty();
}
// The lists are compared by content, so passing an equal list does not cause a rebuild.
void SubdividedImage2::SetColors(std::vector<engine::Color> value) {
  if (SetPropertyUtility(colors, value)) SetAllDirty();
}
void SubdividedImage2::SetPad(const engine::RectOffset& value) {
  if (SetPropertyUtility(pad, value)) SetAllDirty();
}

bool SubdividedImage2::IsRaycastLocationValid(glm::vec2, const engine::Camera*) const { return true; }

void SubdividedImage2::OnPopulateMesh(engine::VertexHelper& vh) {
  if (!activeSprite()) {
    MaskableGraphic::OnPopulateMesh(vh);
    return;
  }
  // The field may have been written directly with 0 or less; every mode draws at least one
  // panel, segment or cell, and the cell colours are never read below index 0.
  m_subdivide = std::max(1, m_subdivide);
  switch (mode) {
    case Mode::TILE_VERTICAL: GenerateTiledSprite(vh, 1, m_subdivide); break;
    case Mode::FILL_HORIZONTAL: GenerateFilledHorizontal(vh); break;
    case Mode::CELL_VERTICAL: GenerateCellVertical(vh); break;
    case Mode::DEFAULT:
    case Mode::TILE_HORIZONTAL: GenerateTiledSprite(vh, m_subdivide, 1); break;
  }
}

void SubdividedImage2::GenerateTiledSprite(engine::VertexHelper& vh, int columns, int rows) {
  SetSubdivide(std::max(1, m_subdivide));
  columns = std::max(1, columns);
  rows = std::max(1, rows);
  const SpriteData data = ReadSpriteData();
  const engine::Rect r = GetPixelAdjustedRect();
  const glm::vec4 border = GetAdjustedBorders(data.border / pixelsPerUnit(), r);
  const glm::vec4 padding = data.padding / pixelsPerUnit();
  const engine::Color32 color = engine::ToColor32(color_);
  vh.Clear();
  const float padLeft = static_cast<float>(pad.left), padRight = static_cast<float>(pad.right);
  const float padTop = static_cast<float>(pad.top), padBottom = static_cast<float>(pad.bottom);
  // The fill limit is a position, not a size, and is measured from the inset lower-left corner.
  // With r.x = 0, a width of 200, no insets or padding and a fill of 0.6 it lies at 120.
  const float limitX = padding.x + r.x + padLeft + fill * (r.width - padLeft - padRight);
  const float limitY = padding.y + r.y + padBottom + fill * (r.height - padTop - padBottom);
  const float w = (r.width - padLeft - padRight) / static_cast<float>(columns);
  const float h = (r.height - padTop - padBottom) / static_cast<float>(rows);
  for (int x = 0; x < columns; ++x) {
    for (int y = 0; y < rows; ++y) {
      // The points are rebuilt for each panel since the loop below moves and cuts them in place.
      // The left and bottom insets are added to all four, because the panel width and height were
      // already reduced by the insets.
      s_VertScratch[0] = glm::vec2(padding.x + padLeft, padding.y + padBottom);
      s_VertScratch[1] = glm::vec2(border.x + padLeft, border.y + padBottom);
      s_VertScratch[2] = glm::vec2(w - border.z + padLeft, h - border.w + padBottom);
      s_VertScratch[3] = glm::vec2(w - padding.z + padLeft, h - padding.w + padBottom);
      for (glm::vec2& p : s_VertScratch) {
        p = glm::vec2(std::min(limitX, w * static_cast<float>(x) + p.x + r.x),
                      std::min(limitY, h * static_cast<float>(y) + p.y + r.y));
      }
      AddSlicedCell(vh, data, color, m_FillCenter, m_FillBorder);
    }
  }
}

void SubdividedImage2::GenerateFilledHorizontal(engine::VertexHelper& vh) {
  const SpriteData d = ReadSpriteData();
  const engine::Rect r = GetPixelAdjustedRect();
  const float ppu = pixelsPerUnit();
  const float padX = d.padding.x / ppu;
  const float s = r.width / static_cast<float>(m_subdivide) / ppu;
  const float H = r.height / ppu;
  const glm::vec4 b = GetAdjustedBorders(d.border / ppu, r);
  // L and R are the inner edges of the left and right caps, B and T those of the bottom and top
  // borders. The spacing terms keep a cap from taking up the whole of a narrow segment.
  const float L = std::min(b.x, s - spacing);
  const float R = std::max(r.width - b.z, r.width - s + spacing);
  const float B = std::min(b.y, H - spacing);
  const float T = std::max(r.height - b.w, r.height - H + spacing);
  // The segment lines are measured from the rectangle's lower-left corner, so the fill limit is
  // too; measured with r.x a bar whose pivot is not on its left edge would stop short.
  const float F = padX + fill * r.width;
  const float y0 = Clamp(0.0f, B, T);
  const float y1 = Clamp(H, B, T);
  const engine::Color32 c = engine::ToColor32(color_);
  const glm::vec2 o = r.Min();
  auto quad = [&](glm::vec2 lo, glm::vec2 hi, glm::vec2 uvLo, glm::vec2 uvHi) { AddQuad(vh, lo + o, hi + o, c, uvLo, uvHi); };

  vh.Clear();
  quad({0.0f, y0}, {std::min(F, L), y1}, {d.outer.x, d.inner.y}, {d.inner.x, d.inner.w});
  const float g = spacing / 2.0f;
  for (int k = 0; k < m_subdivide; ++k) {
    const bool last = k == m_subdivide - 1;
    // Half a gap is taken from each side of an inner boundary, and the bar's two ends get none. At
    // one pixel per unit, a width of 100 with 4 segments, borders of 10 and spacing 4 gives 10 to
    // 23, 27 to 48, 52 to 73 and 77 to 90; the clamp leaves the caps free at both ends.
    const float a = Clamp(s * static_cast<float>(k) + (k > 0 ? g : 0.0f), L, R);
    const float e = Clamp(s * static_cast<float>(k + 1) - (last ? 0.0f : g), L, R);
    // A segment starting past the fill limit is skipped, and the one containing the limit is
    // shortened to it. In the example above a fill of 0.4 ends the second segment at 40.
    if (a > F) continue;
    const float end = std::min(F, e);
    quad({a, 0.0f}, {end, B}, {d.inner.x, d.outer.y}, {d.inner.z, d.inner.y});
    if (m_FillCenter) quad({a, y0}, {end, y1}, {d.inner.x, d.inner.y}, {d.inner.z, d.inner.w});
    quad({a, T}, {end, r.height}, {d.inner.x, d.inner.w}, {d.inner.z, d.outer.w});
  }
  if (R < F) quad({R, y0}, {std::min(F, r.width), y1}, {d.inner.z, d.inner.y}, {d.outer.z, d.inner.w});
  if (hasBorder()) {
    const float m = std::min(F, L);
    // A zero-width cap has nothing to cut; keep its coordinates finite.
    const float u = L != 0.0f ? d.outer.x + m * (d.inner.x - d.outer.x) / L : d.inner.x;
    quad({0.0f, 0.0f}, {m, B}, {d.outer.x, d.outer.y}, {u, d.inner.y});
    quad({0.0f, T}, {m, r.height}, {d.outer.x, d.inner.w}, {u, d.outer.w});
    if (F > R) {
      const float n = std::min(F, r.width);
      const float capWidth = r.width - R;
      // The right corners are cropped likewise: with R = 90, a width of 100 and a limit of 95, v
      // lies halfway between the inner and outer edges.
      const float v = capWidth != 0.0f ? d.inner.z + (n - R) * (d.outer.z - d.inner.z) / capWidth : d.inner.z;
      quad({R, T}, {n, r.height}, {d.inner.z, d.inner.w}, {v, d.outer.w});
      quad({R, 0.0f}, {n, B}, {d.inner.z, d.outer.y}, {v, d.inner.y});
    }
  }
}

engine::Color32 SubdividedImage2::CellColor(int k) const {
  if (colors.empty()) return engine::ToColor32(color_);
  // The index is raised to 0 before the cast, as a negative number would turn into a huge unsigned
  // one. With three colours, cell 5 uses index 2.
  return engine::ToColor32(colors[std::min(static_cast<size_t>(std::max(k, 0)), colors.size() - 1)]);
}

void SubdividedImage2::GenerateCellVertical(engine::VertexHelper& vh) {
  const SpriteData d = ReadSpriteData();
  const engine::Rect r = GetPixelAdjustedRect();
  const float ppu = pixelsPerUnit();
  const float cell = r.height / static_cast<float>(m_subdivide) / ppu;
  const float W = r.width / ppu;
  const glm::vec4 b = GetAdjustedBorders(d.border / ppu, r);
  const float L = std::min(b.x, W - spacing);
  const float R = std::max(r.width - b.z, r.width - W + spacing);
  const float B = std::min(b.y, cell - spacing);
  const float T = std::max(r.height - b.w, r.height - cell + spacing);
  const float x0 = Clamp(0.0f, L, R);
  const float x1 = Clamp(W, L, R);
  const glm::vec2 o = r.Min();
  // Cells are counted from the bottom, so the first colour also paints the bottom edge and lower
  // corners, and the last one the top edge and upper corners.
  const engine::Color32 first = CellColor(0);
  const engine::Color32 lastColor = CellColor(m_subdivide - 1);
  auto quad = [&](glm::vec2 lo, glm::vec2 hi, engine::Color32 c, glm::vec2 uvLo, glm::vec2 uvHi) {
    AddQuad(vh, lo + o, hi + o, c, uvLo, uvHi);
  };

  vh.Clear();
  quad({x0, 0.0f}, {x1, B}, first, {d.inner.x, d.outer.y}, {d.inner.z, d.inner.y});
  const float g = spacing / 2.0f;
  for (int k = 0; k < m_subdivide; ++k) {
    const bool last = k == m_subdivide - 1;
    // Gaps are split as in the filled bar, but along the height. At one pixel per unit, a height
    // of 90 with 3 cells, borders of 10 and spacing 6 gives 10 to 27, 33 to 57 and 63 to 80.
    const float a = Clamp(cell * static_cast<float>(k) + (k > 0 ? g : 0.0f), B, T);
    const float e = Clamp(cell * static_cast<float>(k + 1) - (last ? 0.0f : g), B, T);
    const engine::Color32 c = CellColor(k);
    quad({0.0f, a}, {L, e}, c, {d.outer.x, d.inner.y}, {d.inner.x, d.inner.w});
    if (m_FillCenter) quad({x0, a}, {x1, e}, c, {d.inner.x, d.inner.y}, {d.inner.z, d.inner.w});
    quad({R, a}, {r.width, e}, c, {d.inner.z, d.inner.y}, {d.outer.z, d.inner.w});
  }
  quad({x0, T}, {x1, r.height}, lastColor, {d.inner.x, d.inner.w}, {d.inner.z, d.outer.w});
  // Corners exist only when the sprite has a border; without one they would have no area to show.
  if (hasBorder()) {
    quad({0.0f, 0.0f}, {L, B}, first, {d.outer.x, d.outer.y}, {d.inner.x, d.inner.y});
    quad({0.0f, T}, {L, r.height}, lastColor, {d.outer.x, d.inner.w}, {d.inner.x, d.outer.w});
    quad({R, T}, {r.width, r.height}, lastColor, {d.inner.z, d.inner.w}, {d.outer.z, d.outer.w});
    quad({R, 0.0f}, {r.width, B}, first, {d.inner.z, d.outer.y}, {d.outer.z, d.inner.y});
  }
}

}  // namespace Morvane::Utils
