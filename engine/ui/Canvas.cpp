/*
 * Fits a root canvas to the screen and answers questions about the canvas tree by walking up the
 * parent nodes, where only enabled canvases count. OnEnable registers the canvas with UISystem and
 * then fits it; OnDisable unregisters it. EventCamera decides from the top-most canvas, so a
 * nested canvas's own render mode has no say.
 */
#include "engine/ui/Canvas.h"

#include "engine/core/Engine.h"
#include "engine/core/Screen.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"

namespace engine {

void Canvas::SetScaleFactor(float value) {
  // The negated test also turns away NaN, which would spoil the division in FitToScreen.
  if (!(value > 0.0f)) return;  // a zero or negative factor would collapse the interface
  scaleFactor_ = value;
}

bool Canvas::IsRootCanvas() const {
  Node* node = GetNode();
  if (!node) return true;
  for (Node* n = node->Parent(); n; n = n->Parent()) {
    Canvas* c = n->GetComponent<Canvas>();
    if (c && c->Enabled()) return false;
  }
  return true;
}

Canvas* Canvas::RootCanvas() const {
  Canvas* root = const_cast<Canvas*>(this);
  Node* node = GetNode();
  if (!node) return root;
  for (Node* n = node->Parent(); n; n = n->Parent()) {
    Canvas* c = n->GetComponent<Canvas>();
    // No early exit: each enabled canvas found higher up replaces the last, so the top-most wins.
    if (c && c->Enabled()) root = c;
  }
  return root;
}

Camera* Canvas::EventCamera() const {
  const Canvas* root = RootCanvas();
  if (root->renderMode != RenderMode::WORLD_SPACE) return nullptr;
  return root->worldCamera.Get();
}

glm::vec2 Canvas::ScreenSize() const {
  return glm::vec2(static_cast<float>(Screen::Width()), static_cast<float>(Screen::Height()));
}

void Canvas::FitToScreen() {
  if (!IsRootCanvas() || renderMode == RenderMode::WORLD_SPACE) return;
  Node* node = GetNode();
  RectTransform& rect = RectTransform::Of(*node);
  const glm::vec2 screen = ScreenSize();
  rect.SetAnchors(glm::vec2(0.0f), glm::vec2(0.0f));
  rect.SetPivot(glm::vec2(0.5f));
  // On a 1920x1080 screen with factor 2 the rectangle is 960x540 units, and the node scale of 2
  // brings it back to full size.
  rect.SetSizeDelta(screen / scaleFactor_);
  rect.SetAnchoredPosition(screen * 0.5f);
  node->localScale = glm::vec3(scaleFactor_);
  node->localRotation = glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
  node->localPosition.z = 0.0f;
}

void Canvas::OnEnable() {
  if (Engine::HasInstance()) {
    Engine::Instance().GetSystem<UISystem>().RegisterCanvas(this);
    // Called so that the event system exists; the result is not needed.
    Engine::Instance().GetSystem<EventSystem>();
  }
  FitToScreen();
}

void Canvas::OnDisable() {
  if (Engine::HasInstance()) {
    if (UISystem* ui = Engine::Instance().FindSystem<UISystem>()) ui->UnregisterCanvas(this);
  }
}

}  // namespace engine
