/*
 * Drives one dialog through CLOSED, OPENING, OPEN and CLOSING. Init hands it to its manager, which
 * calls Show on the first CLOSED dialog in its list; the show and hide tweens then advance the
 * state from their completion callbacks. The end of a hide leads to Destroy, which unlists the
 * dialog, so that the manager can show the next one, and returns it to the pool.
 */
#include "ui/DialogBase.h"

#include "engine/core/Node.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "ui/IDialogView.h"
#include "utils/PoolHandle.h"

namespace Morvane {

namespace {
// Dialogs are shown over a game whose time scale may be 0 (start screen, pause, level end), so
// their animations run on real time.
constexpr engine::TweenTime DIALOG_TIME = engine::TweenTime::UNSCALED;
constexpr float HIDDEN_SCALE = 0.0001f;
}  // namespace

const char* DialogStateName(DialogState state) {
  switch (state) {
    case DialogState::OPEN: return "OPEN";
    case DialogState::OPENING: return "OPENING";
    case DialogState::CLOSED: return "CLOSED";
    case DialogState::CLOSING: return "CLOSING";
  }
  return "?";
}

// The state is not reset here: the manager shows only CLOSED dialogs, and Destroy leaves a pooled
// one so. OnInitDialog comes last because it may call Show before returning.
void DialogBase::Init() {
  choiceTaken_ = false;
  GetNode()->SetActive(false);
  if (dialogView) dialogView->OnInitDialog(this);
}

bool DialogBase::OnBackPress() {
  Hide();
  return true;
}

void DialogBase::OnShadeClick() { Hide(); }

void DialogBase::Show() {
  OnShowStart();
  if (!useDefaultAnimation) {
    OnShowEnd();
    return;
  }
  engine::Node* node = GetNode();
  engine::KillTweensOf(node);
  node->localScale = glm::vec3(HIDDEN_SCALE);
  // OPEN is reached 0.2 + 0.3 = 0.5 real seconds after Show; until then Hide does nothing.
  engine::TweenLocalScale(node, 1.0f, SHOW_SECONDS)
      .SetDelay(SHOW_DELAY)
      .SetEase(engine::Ease::OUT_BACK)
      .SetUpdate(DIALOG_TIME)
      .OnComplete([this] { OnShowEnd(); });
}

void DialogBase::OnShowStart() {
  if (canvasGroup) canvasGroup->SetInteractable(false);
  GetNode()->SetActive(true);
  state = DialogState::OPENING;
}

void DialogBase::OnShowEnd() {
  if (canvasGroup) canvasGroup->SetInteractable(true);
  state = DialogState::OPEN;
}

void DialogBase::Hide() {
  if (state != DialogState::OPEN) return;
  engine::Node* node = GetNode();
  engine::KillTweensOf(node);
  OnHideStart();
  if (!useDefaultAnimation) {
    // Destroy runs inside this call, so the dialog's life is over before Hide returns.
    OnHideEnd();
    return;
  }
  engine::TweenLocalScale(node, HIDDEN_SCALE, HIDE_SECONDS)
      .SetEase(engine::Ease::IN_BACK)
      .SetUpdate(DIALOG_TIME)
      .OnComplete([this] { OnHideEnd(); });
}

void DialogBase::OnHideStart() {
  if (canvasGroup) canvasGroup->SetInteractable(false);
  state = DialogState::CLOSING;
}

void DialogBase::OnHideEnd() {
  state = DialogState::CLOSED;
  Destroy();
}

bool DialogBase::TakeChoice() {
  if (choiceTaken_ || state == DialogState::CLOSING || state == DialogState::CLOSED) return false;
  choiceTaken_ = true;
  return true;
}

std::function<bool()> DialogBase::StillThisLife() {
  // The lambda holds the handle by value, not `this`, so a late callback asks the handle first.
  const Utils::PoolHandle<DialogBase> self(this);
  return [self] { return static_cast<bool>(self); };
}

void DialogBase::Destroy() {
  state = DialogState::CLOSED;
  // No show or hide completion of this life may run once the dialog is back in the pool.
  engine::KillTweensOf(GetNode());
  // This can show the next dialog before it returns; the manager erases this one first, so its
  // CLOSED state does not get it shown again.
  if (IDialogView* view = dialogView) view->OnRemoveDialog(this);
  dialogView = nullptr;
  GetNode()->SetActive(false);
  PoolableUI::Destroy();
}

void DialogBase::Center() { GetRectTransform()->SetAnchoredPosition(glm::vec2(0.0f)); }

void DialogBase::SetSizeStretched() {
  engine::RectTransform* rect = GetRectTransform();
  rect->SetAnchors(glm::vec2(0.0f), glm::vec2(1.0f));
  rect->SetSizeDelta(glm::vec2(0.0f));
  rect->SetAnchoredPosition(glm::vec2(0.0f));
}

}  // namespace Morvane
