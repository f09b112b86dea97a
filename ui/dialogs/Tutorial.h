#pragma once
// The start screen shown at every level start over the idle road: a looping hint, a press
// anywhere to start driving, the remove-advertisements button, the car collection button
// with a badge when a new car is affordable, and the gear button to the settings. While it stays open it rebuilds the idle level
// every REBUILD_SECONDS.

#include "engine/core/Object.h"
#include "engine/task/Routine.h"
#include "engine/ui/EventHandlers.h"
#include "ui/DialogBase.h"

class Resource;

namespace engine {
class Animation;
class Image;
class Text;
}  // namespace engine

namespace Morvane::Utils {
class ButtonBase;
}

namespace Morvane::Gapdrive {

class Tutorial : public Morvane::DialogBase, public engine::IPointerDownHandler {
 public:
  /// Seconds between rebuilds of the idle level behind the screen.
  static constexpr float REBUILD_SECONDS = 15.0f;
  static constexpr float FADE_IN_SECONDS = 0.3f;
  static constexpr float FADE_OUT_SECONDS = 0.2f;

  // --- set in the template ---------------------------------------------------------------------
  engine::Ref<Morvane::Utils::ButtonBase> removeAdsButton;
  engine::Ref<Morvane::Utils::ButtonBase> carCollectionButton;
  /// Opens the settings.
  engine::Ref<Morvane::Utils::ButtonBase> settingsButton;
  /// Backdrop (not driven).
  engine::Ref<engine::Image> background;
  /// Badge on the car collection button.
  engine::Ref<engine::Image> counter;
  /// The badge's text, always "1".
  engine::Ref<engine::Text> number;
  /// Holds the looping hint clip "Tutorial".
  engine::Ref<engine::Animation> tutorialAnimation;
  /// The running idle-level refresh.
  engine::RoutineHandle resetRoutine;

  /// Wires the buttons and the player model's events, fades in, opens through the manager,
  /// starts the idle refresh and the hint clip.
  void Init() override;
  /// Stops the refresh, removes the subscriptions, then the base Destroy.
  void Destroy() override;
  /// Fades out from the current alpha in any state, then OnHideEnd.
  void Hide() override;
  /// OPENING until the fade-in started by Init has ended: the screen and its buttons take no
  /// press before the player can see them (a second tap of the Claim that loaded the level
  /// must not start the run).
  void Show() override;
  /// The remove-ads button shows exactly when advertisements are on and the network reachable.
  void UpdateButtons();
  /// The badge shows exactly when `coins` reach the next car's price and a car is left to buy.
  void UpdateShopButton(Resource& coins);
  void OnCarCollectionClick(Morvane::Utils::ButtonBase* button);
  void OnRemovedAdsClick(Morvane::Utils::ButtonBase* button);
  /// Tap sound; opens the settings; hides.
  void OnSettingsClick(Morvane::Utils::ButtonBase* button);
  /// A press anywhere on the screen (the buttons take their own): starts the run, then hides.
  /// Only the first press of the screen's life counts, only once the screen is OPEN, and none
  /// while another dialog is listed over it.
  void OnPointerDown(engine::PointerEventData& data) override;
  /// Not taken (false): the start screen is where every level begins, and hiding it would leave
  /// the player without a way to start.
  bool OnBackPress() override { return false; }

 private:
  engine::Routine ResetGame();
  /// True while a newer live dialog than this one is listed by the dialog manager.
  bool CoveredByAnotherDialog() const;
};

}  // namespace Morvane::Gapdrive
