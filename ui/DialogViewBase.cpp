#include "ui/DialogViewBase.h"

#include <algorithm>

#include "engine/core/Node.h"
#include "engine/task/Routine.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/UITweens.h"

namespace Morvane {

namespace {
bool Showing(DialogState s) { return s == DialogState::OPEN || s == DialogState::OPENING; }
}  // namespace

engine::Node* DialogViewBase::HolderNode() const { return dialogHolder ? dialogHolder->GetNode() : GetNode(); }

void DialogViewBase::PruneDead() {
  std::erase_if(activeDialog, [](const engine::Ref<DialogBase>& d) { return !d; });
}

void DialogViewBase::OnInitDialog(DialogBase* dialog) {
  activeDialog.emplace_back(dialog);
  OnDialogUpdate.Invoke();
  UpdateVisibility();
}

void DialogViewBase::OnRemoveDialog(DialogBase* dialog) {
  std::erase_if(activeDialog, [dialog](const engine::Ref<DialogBase>& d) { return d.Get() == dialog; });
  OnDialogUpdate.Invoke();
  UpdateVisibility();
}

engine::Camera* DialogViewBase::GetCamera() { return dialogCamera.Get(); }

glm::vec3 DialogViewBase::ScreenToWorldPoint(engine::RectTransform* rect, glm::vec2 screenPoint) {
  glm::vec3 world(screenPoint, 0.0f);
  if (rect) engine::RectTransformUtility::ScreenPointToWorldPointInRectangle(*rect, screenPoint, dialogCamera.Get(), world);
  return world;
}

void DialogViewBase::PlaceShadeBehind(DialogBase* dialog) {
  if (!shade) return;
  engine::Node* shadeNode = shade->GetNode();
  engine::Node* dialogNode = dialog->GetNode();
  // Sibling indices can be compared only under one parent, so a shade elsewhere stays where it is.
  if (shadeNode->Parent() != dialogNode->Parent()) return;
  // With the shade at 1 and the dialog at 4, the shade goes to 3 and the dialog stays at 4. With
  // the shade at 6 and the dialog at 4, the shade takes 4 and pushes the dialog to 5.
  const int d = dialogNode->SiblingIndex();
  // Indices count after the shade has been taken out, so a shade before the dialog goes to d - 1
  // and one after it to d; either way it ends directly behind the dialog.
  shadeNode->SetSiblingIndex(shadeNode->SiblingIndex() < d ? d - 1 : d);
}

void DialogViewBase::UpdateVisibility() {
  PruneDead();
  for (size_t i = 0; i < activeDialog.size(); ++i) {
    DialogBase* dialog = activeDialog[i].Get();
    // The oldest waiting dialog wins: in a list of OPEN, CLOSED, CLOSED the second is shown and
    // the third waits for a later call.
    if (dialog->State() != DialogState::CLOSED) continue;
    PlaceShadeBehind(dialog);
    const engine::Ref<DialogBase> keep(dialog);
    dialog->Show();
    // Show may have destroyed the dialog (a template without animation that hides at once).
    if (!keep) return;
    if (dialog->isModal) {
      ShadeShow(0.0f, dialog->shadeOpacity);
    } else {
      ShadeHide();
    }
    return;
  }
  // Reached only when no dialog is waiting. Walking from the newest puts the shade behind the
  // latest modal dialog on screen.
  for (size_t i = activeDialog.size(); i-- > 0;) {
    DialogBase* dialog = activeDialog[i].Get();
    if (!Showing(dialog->State()) || !dialog->isModal) continue;
    PlaceShadeBehind(dialog);
    ShadeShow(0.0f, dialog->shadeOpacity);
    return;
  }
  ShadeHide();
}

void DialogViewBase::HideDialogs() {
  // Copy: a hide without animation removes the dialog from the list at once.
  const auto dialogs = activeDialog;
  // The index is compared before it is decremented, so it runs from size - 1 down to 0 and an
  // empty list skips the loop.
  for (size_t i = dialogs.size(); i-- > 0;) {
    if (DialogBase* d = dialogs[i].Get()) d->Hide();
  }
}

void DialogViewBase::Clear(bool immediate) {
  if (!immediate) {
    HideDialogs();
    return;
  }
  PruneDead();
  while (!activeDialog.empty()) {
    DialogBase* first = activeDialog.front().Get();
    if (!first) {
      activeDialog.erase(activeDialog.begin());
      continue;
    }
    const size_t before = activeDialog.size();
    first->Destroy();
    // A dialog that did not unlist itself (an override that skipped the base) must not stall
    // the loop.
    if (activeDialog.size() == before && !activeDialog.empty() && activeDialog.front().Get() == first) {
      activeDialog.erase(activeDialog.begin());
    }
  }
  OnDialogUpdate.Invoke();
  if (shade) {
    engine::KillTweensOf(shade.Get());
    shade->raycastTarget = false;
    engine::Color c = shade->GetColor();
    c.a = 0.0f;
    shade->SetColor(c);
    shade->GetNode()->SetActive(false);
  }
}

bool DialogViewBase::OnBackPress() {
  const auto dialogs = activeDialog;
  for (size_t i = dialogs.size(); i-- > 0;) {
    DialogBase* d = dialogs[i].Get();
    // A dialog that declines the press passes it on to the next older one; dialogs still animating
    // are skipped.
    if (d && d->State() == DialogState::OPEN && d->OnBackPress()) return true;
  }
  return false;
}

void DialogViewBase::OnShadeClick() {
  const auto dialogs = activeDialog;
  for (size_t i = dialogs.size(); i-- > 0;) {
    DialogBase* d = dialogs[i].Get();
    if (d && d->State() == DialogState::OPEN) d->OnShadeClick();
  }
}

void DialogViewBase::ShadeShow(float delay, float opacity) {
  if (!shade) return;
  shade->GetNode()->SetActive(true);
  // Only a shade that darkens the screen takes presses (its own, for OnShadeClick): a clear one
  // behind the start screen must not swallow the presses of what lies behind.
  shade->raycastTarget = opacity > 0.0f;
  engine::KillTweensOf(shade.Get());
  engine::TweenAlpha(shade.Get(), opacity, SHADE_FADE_SECONDS).SetDelay(delay).SetUpdate(engine::TweenTime::UNSCALED);
}

void DialogViewBase::ShadeHide() {
  if (!shade) return;
  engine::KillTweensOf(shade.Get());
  shade->raycastTarget = false;
  engine::Image* image = shade.Get();
  engine::TweenAlpha(image, 0.0f, SHADE_FADE_SECONDS).SetUpdate(engine::TweenTime::UNSCALED).OnComplete([image] {
    image->GetNode()->SetActive(false);
  });
}

void DialogViewBase::Destroy() {
  engine::StopAllRoutines(this);
  // Listeners go first, so the updates raised while Clear empties the list reach nobody.
  OnDialogUpdate.Clear();
  if (shade) engine::KillTweensOf(shade.Get());
  Clear(true);
}

}  // namespace Morvane
