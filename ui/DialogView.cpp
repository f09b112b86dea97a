/*
 * Keeps the one application-wide manager in a file-local reference that the static helpers read.
 * Init installs it, OnUpdate polls the back key and offers a press to the dialogs before raising
 * OnBackUnclaimed, and OnDestroy clears the reference.
 */
#include "ui/DialogView.h"

#include "engine/core/Engine.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/render/Camera.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"

namespace Morvane {

namespace {
engine::Ref<DialogView> singleton;
}  // namespace

DialogView* DialogView::Instance() { return singleton.Get(); }

engine::RectTransform* DialogView::ParticleHolder() {
  DialogView* view = singleton.Get();
  return view ? view->particleHolder.Get() : nullptr;
}

glm::vec2 DialogView::WorldToScreenPoint(glm::vec3 worldPoint) {
  DialogView* view = singleton.Get();
  return engine::RectTransformUtility::WorldToScreenPoint(view ? view->dialogCamera.Get() : nullptr, worldPoint);
}

glm::vec2 DialogView::WorldToScreenPoint(engine::RectTransform* rectTransform) {
  if (!rectTransform) return glm::vec2(0.0f);
  rectTransform->SyncChain();
  return WorldToScreenPoint(rectTransform->GetNode()->Position());
}

glm::vec2 DialogView::WorldToScreenPoint(engine::Graphic* graphic) {
  return graphic ? WorldToScreenPoint(graphic->GetRectTransform()) : glm::vec2(0.0f);
}

void DialogView::Init() {
  // Running Init again on the current singleton skips this branch, so it does not destroy its own
  // dialogs.
  if (DialogView* previous = singleton.Get(); previous && previous != this) {
    previous->Destroy();
    singleton.Reset();
  }
  singleton = this;
  engine::Engine& engine = engine::Engine::Instance();
  engine.KeepAlive(GetNode());
  if (dialogCamera) engine.KeepAlive(dialogCamera->GetNode());
  if (shade) shade->GetNode()->SetActive(false);
}

void DialogView::Destroy() { DialogViewBase::Destroy(); }

void DialogView::OnUpdate() {
  if (!engine::Input::BackPressed()) return;
  // Only OPEN dialogs are asked: with a single dialog still OPENING, the press counts as unclaimed
  // and goes to the listeners.
  const bool taken = OnBackPress();
  engine::Log::Info(std::string("$Dialog# Back key ") + (taken ? "closed a dialog" : "found no dialog to close"));
  if (!taken) OnBackUnclaimed.Invoke();
}

void DialogView::OnDestroy() {
  // A replaced manager may be destroyed after its successor took over, and must not clear the new
  // reference.
  if (singleton.Get() == this) singleton.Reset();
}

}  // namespace Morvane
