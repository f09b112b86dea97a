/*
 * Mirrors the player model in switches, a slider and two frame-rate choices, and writes the
 * player's changes back to it. Init fills the controls, attaches the handlers, holds the world and
 * only then opens; Destroy commits the slider, detaches the handlers and releases the world. The
 * handlers that write look the current model up on each call and keep no copy of a setting.
 * Filling uses the setters without notification, so a refresh is not mistaken for a player's
 * change.
 */
#include "ui/dialogs/DialogSettings.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Node.h"
#include "engine/platform/AppInstall.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "model/ControllerModel.h"
#include "ui/ButtonBase.h"
#include "ui/RunAccess.h"
#include "ui/dialogs/DialogServices.h"

namespace Morvane::Gapdrive {

using Morvane::Utils::ButtonBase;

namespace {

// Units between the knob and the end of its track.
constexpr float SWITCH_KNOB_INSET = 4.0f;

// The knob rests at the end of the track that matches the state: right for on. It stays
// centred on its anchor and only slides, so the track's own layout decides where the ends are.
void ShowSwitch(engine::Toggle* toggle) {
  if (!toggle) return;
  engine::Node* knob = toggle->GetNode()->Find(DialogSettings::SWITCH_KNOB);
  if (!knob) return;
  engine::RectTransform& rect = engine::RectTransform::Of(*knob);
  const float track = engine::RectTransform::Of(*toggle->GetNode()).Size().x;
  // Half of the free width minus the inset: a track 100 wide with a knob of 40 gives (100 - 40) *
  // 0.5 - 4 = 26, so the knob sits at 26 or -26. A knob as wide as its track would give -4, which
  // the clamp turns into 0 so that on and off do not swap sides.
  const float travel = std::max(0.0f, (track - rect.Size().x) * 0.5f - SWITCH_KNOB_INSET);
  rect.SetAnchoredPosition(glm::vec2(toggle->IsOn() ? travel : -travel, 0.0f));
}

// Setting without notification skips the change handlers, which otherwise move the knob, so it is
// placed here by hand.
void SetSwitch(const engine::Ref<engine::Toggle>& toggle, bool on) {
  if (!toggle) return;
  toggle->SetIsOnWithoutNotify(on);
  ShowSwitch(toggle.Get());
}

std::string PercentText(int percent) { return std::to_string(percent) + " %"; }

}  // namespace

void DialogSettings::Init() {
  SetSizeStretched();
  UpdateControls();
  Subscribe(true);
  originalState = DialogServices::Current().HoldWorld();
  DialogBase::Init();
}

void DialogSettings::UpdateControls() {
  ControllerModel* model = ControllerModel::Current();
  if (!model) return;
  SetSwitch(toggleSound, !model->Muted());
  SetSwitch(toggleHaptics, model->HapticsOn());
  SetSwitch(toggleLeftHanded, model->LeftHanded());
  SetSwitch(toggleFullScreen, model->FullScreenOn());
  if (engine::Slider* slider = sliderSteering.Get()) {
    // Range and step go in before the value, so the value is not set against the slider's earlier
    // limits.
    slider->SetRange(static_cast<float>(SaveData::STEERING_PERCENT_MIN), static_cast<float>(SaveData::STEERING_PERCENT_MAX));
    slider->SetStep(static_cast<float>(STEERING_STEP_PERCENT));
    slider->SetValueWithoutNotify(static_cast<float>(model->SteeringPercent()));
  }
  if (textSteering) textSteering->SetText(PercentText(model->SteeringPercent()));
  if (ButtonInstall) ButtonInstall->GetNode()->SetActive(engine::AppInstall::Offered());
  // Both choices come from one comparison, so exactly one is on; a cap other than the low one
  // shows as high.
  const bool low = model->FrameRateCap() == SaveData::FRAME_RATE_LOW;
  if (toggleFrameRateLow) toggleFrameRateLow->SetIsOnWithoutNotify(low);
  if (toggleFrameRateHigh) toggleFrameRateHigh->SetIsOnWithoutNotify(!low);
}

void DialogSettings::Subscribe(bool subscribe) {
  // One list serves both directions, so a control added here is detached as well as attached. The
  // lambda is generic because the events carry different arguments.
  auto wire = [subscribe](auto& event, auto* subscriber, auto member) {
    if (subscribe) {
      event.Add(subscriber, member);
    } else {
      event.Remove(subscriber, member);
    }
  };
  if (ButtonClose) wire(ButtonClose->OnClicked, this, &DialogSettings::OnCloseClick);
  if (ButtonInstall) wire(ButtonInstall->OnClicked, this, &DialogSettings::OnInstallClick);
  if (toggleSound) wire(toggleSound->onValueChanged, this, &DialogSettings::OnSoundChanged);
  if (toggleHaptics) wire(toggleHaptics->onValueChanged, this, &DialogSettings::OnHapticsChanged);
  if (toggleLeftHanded) wire(toggleLeftHanded->onValueChanged, this, &DialogSettings::OnLeftHandedChanged);
  if (toggleFullScreen) wire(toggleFullScreen->onValueChanged, this, &DialogSettings::OnFullScreenChanged);
  if (toggleFrameRateLow) wire(toggleFrameRateLow->onValueChanged, this, &DialogSettings::OnFrameRateLowChanged);
  if (toggleFrameRateHigh) wire(toggleFrameRateHigh->onValueChanged, this, &DialogSettings::OnFrameRateHighChanged);
  if (sliderSteering) {
    wire(sliderSteering->onValueChanged, this, &DialogSettings::OnSteeringMoved);
    wire(sliderSteering->onRelease, this, &DialogSettings::OnSteeringReleased);
  }
}

void DialogSettings::OnSoundChanged(bool on) {
  ShowSwitch(toggleSound.Get());
  if (ControllerModel* model = ControllerModel::Current()) model->SetMute(!on);
  // Played after the change, so switching sound on is heard and switching it off is not.
  RunAccess::PlayTap();
}

void DialogSettings::OnHapticsChanged(bool on) {
  ShowSwitch(toggleHaptics.Get());
  RunAccess::PlayTap();
  if (ControllerModel* model = ControllerModel::Current()) model->SetHaptics(on);
}

void DialogSettings::OnLeftHandedChanged(bool on) {
  ShowSwitch(toggleLeftHanded.Get());
  RunAccess::PlayTap();
  if (ControllerModel* model = ControllerModel::Current()) model->SetLeftHanded(on);
}

void DialogSettings::OnFullScreenChanged(bool on) {
  ShowSwitch(toggleFullScreen.Get());
  RunAccess::PlayTap();
  if (ControllerModel* model = ControllerModel::Current()) model->SetFullScreen(on);
}

// When one choice replaces the other, only the handler of the one going on acts, so the cap is set
// and the tap played once.
void DialogSettings::OnFrameRateLowChanged(bool on) {
  if (!on) return;
  RunAccess::PlayTap();
  if (ControllerModel* model = ControllerModel::Current()) model->SetFrameRateCap(SaveData::FRAME_RATE_LOW);
}

void DialogSettings::OnFrameRateHighChanged(bool on) {
  if (!on) return;
  RunAccess::PlayTap();
  if (ControllerModel* model = ControllerModel::Current()) model->SetFrameRateCap(SaveData::FRAME_RATE_HIGH);
}

int DialogSettings::SteeringPercent() const {
  // Rounded rather than truncated: a slider value of 104.99999 must read 105, not 104.
  return sliderSteering ? static_cast<int>(std::lround(sliderSteering->Value())) : 100;
}

void DialogSettings::OnSteeringMoved(float /*percent*/) {
  if (textSteering) textSteering->SetText(PercentText(SteeringPercent()));
}

void DialogSettings::OnSteeringReleased(float /*percent*/) {
  // Saved once per gesture rather than at every step the finger passes.
  ControllerModel* model = ControllerModel::Current();
  // An unchanged value is not written, which lets Destroy call this after an ordinary release
  // without a second save.
  if (model && SteeringPercent() != model->SteeringPercent()) model->SetSteeringPercent(SteeringPercent());
}

void DialogSettings::OnCloseClick(ButtonBase* /*button*/) {
  // Only an open dialog leaves: a press while it still scales in would open a second start
  // screen over a dialog that stays.
  if (state != DialogState::OPEN) return;
  RunAccess::PlayTap();
  Hide();
  DialogServices::Current().OpenStartScreen();
}

void DialogSettings::OnInstallClick(ButtonBase* /*button*/) {
  if (state != DialogState::OPEN) return;
  RunAccess::PlayTap();
  engine::AppInstall::Prompt();
  // Hidden right after asking; a later UpdateControls shows it again only if the install is still
  // offered.
  if (ButtonInstall) ButtonInstall->GetNode()->SetActive(false);
}

// Reports the press as taken even when OnCloseClick ignores it because the dialog is not open.
bool DialogSettings::OnBackPress() {
  OnCloseClick(nullptr);
  return true;
}

void DialogSettings::OnShadeClick() { OnCloseClick(nullptr); }

// The commit goes through OnSteeringReleased, whose argument is ignored: it reads the slider
// itself, so it runs before DialogBase::Destroy.
void DialogSettings::Destroy() {
  // A drag cut short by the dialog closing still counts.
  OnSteeringReleased(0.0f);
  Subscribe(false);
  DialogServices::Current().ReleaseWorld(originalState);
  DialogBase::Destroy();
}

}  // namespace Morvane::Gapdrive
