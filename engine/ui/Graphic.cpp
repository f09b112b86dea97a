/*
 * Keeps a graphic's mesh, material state and tint up to date and decides whether a pointer may hit
 * it. Setters only raise dirty flags, and Rebuild later does the work for those that are set. The
 * tint lives apart from the vertex colour, so OnUpdate can fade it without rebuilding the mesh.
 * Enabling registers the graphic with the interface system and marks everything dirty; disabling
 * withdraws it.
 */
#include "engine/ui/Graphic.h"

#include <algorithm>

#include "engine/core/Node.h"
#include "engine/core/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/IRaycastFilter.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"

namespace engine {

// The mesh has room for the one quad most graphics draw from the start: a pooled copy shown
// for the first time while the game runs builds its mesh then.
Graphic::Graphic() { mesh_.ReserveQuads(1); }

void Graphic::SetColor(const Color& color) {
  if (color_ == color) return;
  color_ = color;
  SetVerticesDirty();
}

void Graphic::SetMaterial(std::shared_ptr<Material> material) {
  if (material_ == material) return;
  material_ = std::move(material);
  SetMaterialDirty();
}

void Graphic::SetAllDirty() {
  SetLayoutDirty();
  SetVerticesDirty();
  SetMaterialDirty();
}

void Graphic::SetVerticesDirty() { verticesDirty_ = true; }
void Graphic::SetMaterialDirty() { materialDirty_ = true; }
// The mark is not tied to this graphic: it tells the rect transforms as a whole that layout
// changed.
void Graphic::SetLayoutDirty() { RectTransform::MarkLayoutChanged(); }

void Graphic::Rebuild() {
  if (verticesDirty_) {
    // Lowered before the mesh is filled, so a mark made while filling survives for the next
    // rebuild.
    verticesDirty_ = false;
    mesh_.Clear();
    OnPopulateMesh(mesh_);
  }
  if (materialDirty_) {
    materialDirty_ = false;
    UpdateMaterial();
  }
}

void Graphic::OnPopulateMesh(VertexHelper& vh) {
  const Rect r = GetPixelAdjustedRect();
  const Color32 c = ToColor32(color_);
  vh.Clear();
  vh.AddVert({r.x, r.y, 0.0f}, c, {0.0f, 0.0f});
  vh.AddVert({r.x, r.YMax(), 0.0f}, c, {0.0f, 1.0f});
  vh.AddVert({r.XMax(), r.YMax(), 0.0f}, c, {1.0f, 1.0f});
  vh.AddVert({r.XMax(), r.y, 0.0f}, c, {1.0f, 0.0f});
  // The corners go round the rectangle from (x, y), and the two triangles share the diagonal from
  // corner 0 to corner 2, both wound the same way.
  vh.AddTriangle(0, 1, 2);
  vh.AddTriangle(2, 3, 0);
}

Rect Graphic::GetPixelAdjustedRect() const {
  RectTransform* rt = GetRectTransform();
  return rt ? rt->GetRect() : Rect();
}

Canvas* Graphic::GetCanvas() const {
  for (Node* n = GetNode(); n; n = n->Parent()) {
    Canvas* c = n->GetComponent<Canvas>();
    // A disabled canvas is passed over and the search goes on to those above it.
    if (c && c->Enabled()) return c;
  }
  return nullptr;
}

bool Graphic::Raycast(glm::vec2 screenPoint, const Camera* eventCamera) const {
  if (!CanvasGroup::GroupsAllowRaycast(GetNode())) return false;
  // The walk goes up to the root, so one refusing filter on any ancestor is enough to reject the
  // point.
  for (const Node* n = GetNode(); n; n = n->Parent()) {
    for (const auto& c : n->Components()) {
      if (c->IsDestroyed() || !c->IsActiveAndEnabled()) continue;
      auto* filter = dynamic_cast<const IRaycastFilter*>(c.get());
      if (filter && !filter->IsRaycastLocationValid(screenPoint, eventCamera)) return false;
    }
  }
  return true;
}

void Graphic::CrossFadeColor(const Color& target, float duration, bool ignoreTimeScale, bool useAlpha) {
  Color goal = target;
  if (!useAlpha) goal.a = canvasRenderer_.color.a;
  // Ends any running fade as well, and keeps a zero duration out of the division in OnUpdate.
  if (duration <= 0.0f) {
    canvasRenderer_.color = goal;
    fading_ = false;
    return;
  }
  // Starting from the present tint lets a fade that interrupts another carry on without a jump.
  fadeFrom_ = canvasRenderer_.color;
  fadeTo_ = goal;
  fadeDuration_ = duration;
  fadeElapsed_ = 0.0f;
  fadeIgnoreTimeScale_ = ignoreTimeScale;
  fading_ = true;
}

void Graphic::CrossFadeAlpha(float alpha, float duration, bool ignoreTimeScale) {
  // There is one fade per graphic, so a colour fade still running is replaced and its colour stays
  // where it had got to.
  Color goal = canvasRenderer_.color;
  goal.a = alpha;
  CrossFadeColor(goal, duration, ignoreTimeScale, true);
}

void Graphic::OnUpdate() {
  if (!fading_) return;
  fadeElapsed_ += fadeIgnoreTimeScale_ ? Time::UnscaledDeltaTime() : Time::DeltaTime();
  // With a duration of 0.2, 0.15 elapsed gives 0.75; 0.25 is clamped to 1, so a late frame lands
  // on the target instead of passing it.
  const float t = std::clamp(fadeElapsed_ / fadeDuration_, 0.0f, 1.0f);
  canvasRenderer_.color = glm::mix(fadeFrom_, fadeTo_, t);
  if (t >= 1.0f) fading_ = false;
}

void Graphic::OnEnable() {
  if (UISystem* ui = UISystem::Get()) ui->RegisterComponent(this, UISystem::GRAPHIC);
  SetAllDirty();
}

void Graphic::OnDisable() {
  // A negative depth makes the event system's ray casts skip this graphic.
  depth = -1;
  // Looks the system up without assuming there is one, so disabling also works with no engine or
  // interface system present.
  if (Engine::HasInstance()) {
    if (UISystem* ui = Engine::Instance().FindSystem<UISystem>()) {
      ui->ForgetGraphic(this);
      ui->UnregisterComponent(this);
    }
  }
  SetLayoutDirty();
}

}  // namespace engine
