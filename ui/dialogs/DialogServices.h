#pragma once
// What the dialogs and the HUD ask of the game's flow, which sits above the interface: the
// advertising facade, the next scene, holding the world while a dialog covers the start screen,
// starting the run, the start screen and the HUD's coin counter. The flow installs its
// implementation; without one, requests reach nothing (and Ads is the facade's singleton).

#include "game/GameState.h"
#include "model/MissionStartedType.h"

namespace Morvane::Gapdrive {

class AdsManager;

class DialogServices {
 public:
  virtual ~DialogServices() = default;

  /// The application's advertising facade, else the facade's singleton; may be null.
  virtual AdsManager* Ads() = 0;
  /// Leaves the level for the next scene load, recorded as `type`.
  virtual void LoadScene(MissionStartedType type) = 0;
  /// Pauses the world for a dialog opened over the start screen; returns the state it was in
  /// (MENU without a level).
  virtual GameState HoldWorld() = 0;
  /// Gives the world back as the start screen's (`original`, then MENU), but only while it is
  /// still in the pause HoldWorld set: a player who started a run while the dialog was still
  /// closing has moved on, and the run must not be overwritten.
  virtual void ReleaseWorld(GameState original) = 0;
  /// Starts the run / builds the level's world afresh, on the loaded level.
  virtual void StartPlaying() = 0;
  virtual void GenerateLevel() = 0;
  /// Opens a fresh start screen (the way back from the shop and the settings).
  virtual void OpenStartScreen() = 0;
  /// The HUD's coin counter shows `amount` until the coins change again (a count-up on screen).
  virtual void ShowHudCoins(int amount) = 0;

  bool RewardedVideoReady();
  bool InterstitialReady();

  /// The installed services, else ones that reach nothing.
  static DialogServices& Current();
  /// Installs `services` (null: none).
  static void Install(DialogServices* services);
  /// Uninstalls `services` if they are the installed ones.
  static void Uninstall(const DialogServices* services);
};

}  // namespace Morvane::Gapdrive
