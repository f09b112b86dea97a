#pragma once
// The player's settings, opened from the start screen's gear button: sound, haptic feedback,
// steering sensitivity, the left-handed layout of the HUD's buttons, full screen, the frame-rate
// cap, and
// installing the game where the platform offers it.
// Every change goes to the player model at once, which applies and saves it; the steering
// slider hands its value over when the finger lets go. The close button, the back key and a
// press on the shade return to a fresh start screen. The game model is paused while it is open.

#include "engine/core/Object.h"
#include "game/GameState.h"
#include "ui/DialogBase.h"

namespace engine {
class Slider;
class Text;
class Toggle;
}  // namespace engine

namespace Morvane::Utils {
class ButtonBase;
}

namespace Morvane::Gapdrive {

class DialogSettings : public Morvane::DialogBase {
 public:
  /// The steering slider moves in steps of this many percent.
  static constexpr int STEERING_STEP_PERCENT = 5;
  /// Name of the child of each switch that slides to the side of its state.
  static constexpr const char* SWITCH_KNOB = "Knob";

  // --- set in the template ---------------------------------------------------------------------
  engine::Ref<Morvane::Utils::ButtonBase> ButtonClose;
  /// Shown only while the platform offers to install the game; a press asks the platform.
  engine::Ref<Morvane::Utils::ButtonBase> ButtonInstall;
  /// On while sound plays (the opposite of the muted flag).
  engine::Ref<engine::Toggle> toggleSound;
  engine::Ref<engine::Toggle> toggleHaptics;
  engine::Ref<engine::Toggle> toggleLeftHanded;
  engine::Ref<engine::Toggle> toggleFullScreen;
  /// Steering sensitivity in percent of the scene's value.
  engine::Ref<engine::Slider> sliderSteering;
  /// Shows the slider's value, e.g. "100 %".
  engine::Ref<engine::Text> textSteering;
  /// The frame-rate choices, one of them on.
  engine::Ref<engine::Toggle> toggleFrameRateLow;
  engine::Ref<engine::Toggle> toggleFrameRateHigh;

  /// The game state when the dialog opened.
  GameState originalState = GameState::MENU;

  /// Shows the player model's settings, wires the controls, pauses the game model and opens
  /// through the manager.
  void Init() override;
  /// Hands over a steering value still held by the slider, removes the subscriptions and gives
  /// the game model back in MENU, unless the player has started a run meanwhile.
  void Destroy() override;
  /// Every control shows the player model's value, without sending it back.
  void UpdateControls();
  /// Hides the dialog and opens a fresh start screen (only while the dialog is open).
  void OnCloseClick(Morvane::Utils::ButtonBase* button);
  /// The back key and a press on the shade leave like the close button (the back press is
  /// taken: true).
  bool OnBackPress() override;
  void OnShadeClick() override;
  /// Hands the press to the platform's install prompt; the button goes, the offer being used.
  void OnInstallClick(Morvane::Utils::ButtonBase* button);

 private:
  void Subscribe(bool subscribe);
  void OnSoundChanged(bool on);
  void OnHapticsChanged(bool on);
  void OnLeftHandedChanged(bool on);
  void OnFullScreenChanged(bool on);
  void OnFrameRateLowChanged(bool on);
  void OnFrameRateHighChanged(bool on);
  void OnSteeringMoved(float percent);
  void OnSteeringReleased(float percent);
  /// The steering slider's value as a whole percent.
  int SteeringPercent() const;
};

}  // namespace Morvane::Gapdrive
