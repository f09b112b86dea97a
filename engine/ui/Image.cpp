#include "engine/ui/Image.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Log.h"
#include "engine/render/Material.h"
#include "engine/render/Texture.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/TextureSampling.h"

namespace engine {

namespace {

constexpr float PI = 3.14159265358979f;
// The most quads an image that is not tiled draws: a sliced one's nine (a radial fill's fan of
// at most seven points fits too). Kept from the start, so that a pooled copy shown for the first
// time or a fill that comes and goes while the game runs never grows the mesh.
constexpr size_t MOST_QUADS = 9;

// Splits the quad along the diagonal from bottom left to top right. Indices count from the
// vertices already present, so a second quad on an empty mesh uses 4, 5, 6 and 6, 7, 4.
void AddQuad(VertexHelper& vh, glm::vec2 posMin, glm::vec2 posMax, Color32 color, glm::vec2 uvMin, glm::vec2 uvMax) {
  const int start = vh.CurrentVertCount();
  vh.AddVert({posMin.x, posMin.y, 0.0f}, color, {uvMin.x, uvMin.y});
  vh.AddVert({posMin.x, posMax.y, 0.0f}, color, {uvMin.x, uvMax.y});
  vh.AddVert({posMax.x, posMax.y, 0.0f}, color, {uvMax.x, uvMax.y});
  vh.AddVert({posMax.x, posMin.y, 0.0f}, color, {uvMax.x, uvMin.y});
  vh.AddTriangle(start, start + 1, start + 2);
  vh.AddTriangle(start + 2, start + 3, start);
}

// Scales the borders down so that the two of one axis never exceed the rectangle.
glm::vec4 FitBorders(glm::vec4 border, const Rect& r) {
  for (int axis = 0; axis < 2; ++axis) {
    const float size = axis == 0 ? r.width : r.height;
    const float sum = border[axis] + border[axis + 2];
    // Components axis and axis + 2 are opposite sides. Borders of 40 and 40 on a width of 60 give
    // a ratio of 0.75, so both become 30 and nothing is left between them.
    if (size < sum && sum != 0.0f) {
      const float ratio = size / sum;
      border[axis] *= ratio;
      border[axis + 2] *= ratio;
    }
  }
  return border;
}

}  // namespace

void Image::SetSprite(std::shared_ptr<Sprite> sprite) {
  if (sprite_ == sprite) return;
  sprite_ = std::move(sprite);
  // A new sprite can change the texture and the preferred size as well as the vertices, so marking
  // the vertices alone would not be enough.
  SetAllDirty();
}

void Image::SetOverrideSprite(std::shared_ptr<Sprite> sprite) {
  if (overrideSprite_ == sprite) return;
  overrideSprite_ = std::move(sprite);
  SetAllDirty();
}

void Image::SetType(Type type) {
  if (type_ == type) return;
  type_ = type;
  SetVerticesDirty();
}
void Image::SetFillMethod(FillMethod method) {
  if (fillMethod_ == method) return;
  fillMethod_ = method;
  // An origin number means a different side for each kind of method, so the old one is dropped.
  // Set the method before the origin, or a change of method resets it to 0.
  fillOrigin_ = 0;
  SetVerticesDirty();
}
void Image::SetFillOrigin(int origin) {
  if (fillOrigin_ == origin) return;
  fillOrigin_ = origin;
  SetVerticesDirty();
}
void Image::SetFillAmount(float amount) {
  amount = std::clamp(amount, 0.0f, 1.0f);
  if (fillAmount_ == amount) return;
  fillAmount_ = amount;
  SetVerticesDirty();
}
void Image::SetFillClockwise(bool clockwise) {
  if (fillClockwise_ == clockwise) return;
  fillClockwise_ = clockwise;
  SetVerticesDirty();
}
void Image::SetPreserveAspect(bool preserve) {
  if (preserveAspect_ == preserve) return;
  preserveAspect_ = preserve;
  SetVerticesDirty();
}
void Image::SetFillCenter(bool fill) {
  if (fillCenter_ == fill) return;
  fillCenter_ = fill;
  SetVerticesDirty();
}

// A sprite of 200 pixels per unit on a canvas with reference 100 gives 2, so 64 sprite pixels
// cover 32 interface units. A missing sprite or canvas counts as 100, and a reference of zero or
// less is replaced by 100 before dividing.
float Image::PixelsPerUnit() const {
  const float spritePpu = ActiveSprite() ? ActiveSprite()->PixelsPerUnit() : 100.0f;
  const Canvas* canvas = GetCanvas();
  const float reference = canvas ? canvas->referencePixelsPerUnit : 100.0f;
  return reference > 0.0f ? spritePpu / reference : spritePpu / 100.0f;
}

std::shared_ptr<Texture> Image::MainTexture() const {
  if (const auto& s = ActiveSprite()) return s->GetTexture();
  if (const auto& m = MaterialOverride()) {
    if (auto t = m->GetMainTexture()) return t;
  }
  return Texture::White();
}

void Image::UpdateMaterial() {
  const auto& s = ActiveSprite();
  // Written even without a sprite, so that the alpha texture of an earlier sprite does not stay on
  // the renderer.
  GetCanvasRenderer().alphaTexture = s ? s->alphaTexture : nullptr;
}

void Image::SetNativeSize() {
  const auto& s = ActiveSprite();
  if (!s) return;
  RectTransform* rect = GetRectTransform();
  rect->SetAnchorMax(rect->AnchorMin());
  rect->SetSizeDelta(s->Size() / PixelsPerUnit());
  SetAllDirty();
}

float Image::PreferredWidth() const {
  const auto& s = ActiveSprite();
  if (!s) return 0.0f;
  // Sliced and tiled images ask only for their left and right borders, since the middle can take
  // any width: borders of 12 and 12 at 2 pixels per unit give 12.
  if (type_ == Type::SLICED || type_ == Type::TILED) return (s->Border().x + s->Border().z) / PixelsPerUnit();
  return s->Size().x / PixelsPerUnit();
}

float Image::PreferredHeight() const {
  const auto& s = ActiveSprite();
  if (!s) return 0.0f;
  if (type_ == Type::SLICED || type_ == Type::TILED) return (s->Border().y + s->Border().w) / PixelsPerUnit();
  return s->Size().y / PixelsPerUnit();
}

Rect Image::DrawingRect() const {
  Rect r = GetPixelAdjustedRect();
  const auto& s = ActiveSprite();
  if (!preserveAspect_ || !s || s->Size().x <= 0.0f || s->Size().y <= 0.0f || r.width <= 0.0f || r.height <= 0.0f) {
    return r;
  }
  const float spriteRatio = s->Size().x / s->Size().y;
  const float rectRatio = r.width / r.height;
  const glm::vec2 pivot = GetRectTransform()->Pivot();
  // A 200 by 100 sprite in a 100 by 100 rectangle has ratio 2 against 1, so the height drops to
  // 50. The pivot shares out the freed 50: 0.5 moves the bottom edge up by 25, 0 leaves it in
  // place.
  if (spriteRatio > rectRatio) {
    const float oldHeight = r.height;
    r.height = r.width / spriteRatio;
    r.y += (oldHeight - r.height) * pivot.y;
  } else {
    const float oldWidth = r.width;
    r.width = r.height * spriteRatio;
    r.x += (oldWidth - r.width) * pivot.x;
  }
  return r;
}

Image::Image() { ReserveMesh(MOST_QUADS); }

void Image::OnPopulateMesh(VertexHelper& vh) {
  const auto& s = ActiveSprite();
  if (!s) {
    // A plain filled rectangle still fills: progress bars are often drawn without a sprite.
    if (type_ == Type::FILLED) {
      vh.Clear();
      GenerateFilled(vh, GetPixelAdjustedRect(), glm::vec4(0.0f, 0.0f, 1.0f, 1.0f));
      return;
    }
    Graphic::OnPopulateMesh(vh);
    return;
  }
  vh.Clear();
  const glm::vec4 uv = s->OuterUV();
  switch (type_) {
    // Only SIMPLE and FILLED go through DrawingRect, so preserveAspect does not affect sliced and
    // tiled images, not even a sliced one drawn as a simple quad for lack of a border.
    case Type::SIMPLE: GenerateSimple(vh, DrawingRect(), uv); break;
    case Type::SLICED:
      if (s->HasBorder()) {
        GenerateSliced(vh, GetPixelAdjustedRect());
      } else {
        GenerateSimple(vh, GetPixelAdjustedRect(), uv);
      }
      break;
    case Type::TILED: GenerateTiled(vh, GetPixelAdjustedRect()); break;
    case Type::FILLED: GenerateFilled(vh, DrawingRect(), uv); break;
  }
}

void Image::GenerateSimple(VertexHelper& vh, const Rect& r, const glm::vec4& uv) const {
  AddQuad(vh, r.Min(), r.Max(), ToColor32(color_), {uv.x, uv.y}, {uv.z, uv.w});
}

// Four cut lines per axis make a 3 by 3 grid. The borders keep their own size unless FitBorders
// shrinks them, and the cells between them stretch to take up the rest.
void Image::GenerateSliced(VertexHelper& vh, const Rect& r) const {
  const auto& s = ActiveSprite();
  const glm::vec4 outer = s->OuterUV();
  const glm::vec4 inner = s->InnerUV();
  const glm::vec4 border = FitBorders(s->Border() / PixelsPerUnit(), r);
  const float xs[4] = {r.x, r.x + border.x, r.XMax() - border.z, r.XMax()};
  const float ys[4] = {r.y, r.y + border.y, r.YMax() - border.w, r.YMax()};
  const float us[4] = {outer.x, inner.x, inner.z, outer.z};
  const float vs[4] = {outer.y, inner.y, inner.w, outer.w};
  const Color32 c = ToColor32(color_);
  for (int x = 0; x < 3; ++x) {
    for (int y = 0; y < 3; ++y) {
      if (!fillCenter_ && x == 1 && y == 1) continue;
      AddQuad(vh, {xs[x], ys[y]}, {xs[x + 1], ys[y + 1]}, c, {us[x], vs[y]}, {us[x + 1], vs[y + 1]});
    }
  }
}

void Image::GenerateTiled(VertexHelper& vh, const Rect& r) const {
  // Repeats the part inside the borders over the rectangle; tiles at the far edges are cut
  // with their texture coordinates cut to match. Borders are not drawn.
  const auto& s = ActiveSprite();
  const glm::vec4 inner = s->InnerUV();
  const glm::vec2 tile = glm::vec2(s->Size().x - s->Border().x - s->Border().z, s->Size().y - s->Border().y - s->Border().w) /
                         PixelsPerUnit();
  const Color32 c = ToColor32(color_);
  // Besides leaving nothing to repeat, a tile size of zero or less would keep the loops below from
  // ever reaching the far edge.
  if (tile.x <= 0.0f || tile.y <= 0.0f) return;
  // Never emit an absurd number of quads for a tiny tile on a large rectangle.
  const float countX = std::ceil(r.width / tile.x), countY = std::ceil(r.height / tile.y);
  if (countX * countY > 16384.0f) {
    AddQuad(vh, r.Min(), r.Max(), c, {inner.x, inner.y}, {inner.z, inner.w});
    return;
  }
  for (float y = r.y; y < r.YMax(); y += tile.y) {
    const float y1 = std::min(r.YMax(), y + tile.y);
    // y1 - y is a whole tile except where the top edge cuts the last row. With tiles of 10 on a
    // height of 25, that row is 5 high and shows the lower half of the tile.
    const float vMax = inner.y + (inner.w - inner.y) * (y1 - y) / tile.y;
    for (float x = r.x; x < r.XMax(); x += tile.x) {
      const float x1 = std::min(r.XMax(), x + tile.x);
      const float uMax = inner.x + (inner.z - inner.x) * (x1 - x) / tile.x;
      AddQuad(vh, {x, y}, {x1, y1}, c, {inner.x, inner.y}, {uMax, vMax});
    }
  }
}

void Image::GenerateFilled(VertexHelper& vh, const Rect& r, const glm::vec4& uv) const {
  if (fillAmount_ <= 0.001f) return;
  const Color32 c = ToColor32(color_);
  // Texture coordinates are taken relative to the full rectangle, so a partial fill uncovers the
  // picture instead of squeezing it. The 1e-6 floor avoids dividing by zero on an empty rectangle.
  auto uvAt = [&](glm::vec2 p) {
    const glm::vec2 t((p.x - r.x) / std::max(r.width, 1e-6f), (p.y - r.y) / std::max(r.height, 1e-6f));
    return glm::vec2(uv.x + (uv.z - uv.x) * t.x, uv.y + (uv.w - uv.y) * t.y);
  };
  if (fillMethod_ == FillMethod::HORIZONTAL || fillMethod_ == FillMethod::VERTICAL) {
    glm::vec2 lo = r.Min(), hi = r.Max();
    const int axis = fillMethod_ == FillMethod::HORIZONTAL ? 0 : 1;
    const float length = (hi[axis] - lo[axis]) * fillAmount_;
    // At amount 0.25 on a rectangle from 0 to 200, origin 1 draws 150 to 200 and any other origin
    // draws 0 to 50.
    if (fillOrigin_ == 1) {
      lo[axis] = hi[axis] - length;
    } else {
      hi[axis] = lo[axis] + length;
    }
    AddQuad(vh, lo, hi, c, uvAt(lo), uvAt(hi));
    return;
  }
  // Radial: a fan around the centre point, cut by the swept angle, following the border.
  glm::vec2 centre;
  float start, sweep;
  const int o = fillOrigin_ & 3;
  if (fillMethod_ == FillMethod::RADIAL_90) {
    const glm::vec2 corners[4] = {r.Min(), {r.x, r.YMax()}, r.Max(), {r.XMax(), r.y}};
    const float firstEdge[4] = {0.0f, -90.0f, 180.0f, 90.0f};  // counter-clockwise start of the quadrant
    centre = corners[o];
    sweep = 90.0f;
    start = firstEdge[o];
  } else if (fillMethod_ == FillMethod::RADIAL_180) {
    const glm::vec2 edges[4] = {{r.Center().x, r.y}, {r.x, r.Center().y}, {r.Center().x, r.YMax()}, {r.XMax(), r.Center().y}};
    const float firstEdge[4] = {0.0f, -90.0f, 180.0f, 90.0f};
    centre = edges[o];
    sweep = 180.0f;
    start = firstEdge[o];
  } else {
    const float origins[4] = {-90.0f, 180.0f, 90.0f, 0.0f};
    centre = r.Center();
    sweep = 360.0f;
    start = origins[o];
  }
  // Clockwise fills start at the far edge of the range and turn towards the near one.
  float from = start, to = start + sweep * fillAmount_;
  if (fillClockwise_) {
    // For a 90 degree sweep starting at 0 with amount 0.25, the clockwise fill runs from 90 to
    // 67.5 and the other from 0 to 22.5.
    from = start + sweep;
    to = start + sweep - sweep * fillAmount_;
  }
  // Casts a ray from the centre and keeps the nearest edge in its direction. Direction components
  // within 1e-6 of zero are skipped, because a ray parallel to an edge never meets it.
  auto boundary = [&](float degrees) {
    const float a = degrees * PI / 180.0f;
    const glm::vec2 d(std::cos(a), std::sin(a));
    float t = 1e9f;
    if (d.x > 1e-6f) t = std::min(t, (r.XMax() - centre.x) / d.x);
    if (d.x < -1e-6f) t = std::min(t, (r.x - centre.x) / d.x);
    if (d.y > 1e-6f) t = std::min(t, (r.YMax() - centre.y) / d.y);
    if (d.y < -1e-6f) t = std::min(t, (r.y - centre.y) / d.y);
    if (t > 1e8f) t = 0.0f;
    return centre + d * std::max(t, 0.0f);
  };
  // Angles of the fan: the ends plus every corner passed on the way.
  float angles[8];
  int count = 0;
  angles[count++] = from;
  const glm::vec2 rectCorners[4] = {r.Min(), {r.x, r.YMax()}, r.Max(), {r.XMax(), r.y}};
  float cornerAngles[4];
  int cornerCount = 0;
  const float lo = std::min(from, to), hi = std::max(from, to);
  for (const glm::vec2& corner : rectCorners) {
    const glm::vec2 d = corner - centre;
    if (glm::length(d) < 1e-5f) continue;
    // atan2 gives -180 to 180, so the angle is then shifted by full turns into the 360 degrees
    // starting at lo. In a fill from 180 to 360, a corner at -45 becomes 315 and is kept.
    float a = std::atan2(d.y, d.x) * 180.0f / PI;
    while (a < lo) a += 360.0f;
    while (a - 360.0f >= lo) a -= 360.0f;
    // A corner exactly on an end is left out because that end has its own entry. Without the
    // corners in between, the fan would cut straight across them.
    if (a > lo && a < hi) cornerAngles[cornerCount++] = a;
  }
  // At most four angles: a plain insertion sort, in the direction of the sweep.
  for (int i = 1; i < cornerCount; ++i) {
    // from > to means a clockwise sweep, which needs descending angles; in any other order the fan
    // would fold over itself.
    for (int j = i; j > 0 && (from > to ? cornerAngles[j] > cornerAngles[j - 1] : cornerAngles[j] < cornerAngles[j - 1]); --j) {
      std::swap(cornerAngles[j], cornerAngles[j - 1]);
    }
  }
  for (int i = 0; i < cornerCount; ++i) angles[count++] = cornerAngles[i];
  angles[count++] = to;
  const int centreIndex = vh.CurrentVertCount();
  vh.AddVert({centre.x, centre.y, 0.0f}, c, uvAt(centre));
  for (int i = 0; i < count; ++i) {
    const glm::vec2 p = boundary(angles[i]);
    vh.AddVert({p.x, p.y, 0.0f}, c, uvAt(p));
  }
  // A fan of n border points has n - 1 triangles. A full RADIAL_360 fill from the bottom has six
  // points, the first and last in the same place, and so five triangles.
  for (int i = 0; i + 1 < count; ++i) vh.AddTriangle(centreIndex, centreIndex + 1 + i, centreIndex + 2 + i);
}

bool Image::IsRaycastLocationValid(glm::vec2 screenPoint, const Camera* eventCamera) const {
  if (alphaHitTestMinimumThreshold <= 0.0f) return true;
  if (alphaHitTestMinimumThreshold > 1.0f) return false;
  const auto& s = ActiveSprite();
  if (!s || !s->GetTexture()) return true;
  glm::vec2 local;
  RectTransform* rect = GetRectTransform();
  // A point that cannot be converted to the rectangle is a miss, whereas a missing or unreadable
  // texture counts as a hit, so the image still reacts to touches.
  if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(*rect, screenPoint, eventCamera, local)) return false;
  const Rect r = GetPixelAdjustedRect();
  const glm::vec2 t((local.x - r.x) / std::max(r.width, 1e-6f), (local.y - r.y) / std::max(r.height, 1e-6f));
  const glm::vec4 uv = s->OuterUV();
  float alpha = 1.0f;
  std::string error;
  if (!SampleAlphaBilinear(*s->GetTexture(), uv.x + (uv.z - uv.x) * t.x, uv.y + (uv.w - uv.y) * t.y, alpha, error)) {
    Log::Error("Using alphaHitTestMinimumThreshold greater than 0 on Image whose sprite texture cannot be read. " + error +
                   " Also make sure to disable sprite packing for this sprite.",
               this);
    return true;
  }
  return alpha >= alphaHitTestMinimumThreshold;
}

}  // namespace engine
