#pragma once
// The developer panel on the boot scene's kept-alive interface: a toggle button and a container
// of commands that reset the save game, reload everything, add coins, jump levels and open the
// consent dialog. Every refresh clears the player model's visibility flag, so in a normal run
// the commands stay hidden and the toggle is neither drawn nor pressable (a press there is the
// start screen's); with `keepDebugActive` (the --debug-panel launch option) the flag is kept and
// the toggle, drawn, shows and hides them, and the corner gesture of DebugGesture puts the whole
// panel away and brings it back. A player's build offers neither: the commands hand out coins.

#include <string_view>

#include "app/DebugGesture.h"
#include "engine/core/Object.h"
#include "utils/BaseBehaviour.h"

namespace engine {
class Node;
}

namespace Morvane::Utils {
class ButtonBase;
}

namespace Morvane::Gapdrive {

class DebugUI : public Morvane::Utils::BaseBehaviour {
 public:
  /// Preference keys the reset deletes.
  static constexpr std::string_view ABTEST_GROUP_KEY = "abtest_group";
  static constexpr std::string_view ABTestGroupSaveString = "ABTestGroup";
  /// Coins the coin command adds.
  static constexpr int COINS_ADDED = 1000;
  /// Lowest level a jump leads to.
  static constexpr int LOWEST_LEVEL = 1;

  // --- set in the boot scene -------------------------------------------------------------------
  /// The toggle's look; its background and label alpha show whether the commands are shown.
  engine::Ref<Morvane::Utils::ButtonBase> debugButton;
  /// Holds the command buttons; active exactly while the flag is set.
  engine::Ref<engine::Node> debugButtonsContainer;
  engine::Ref<Morvane::Utils::ButtonBase> hideDebugButton;
  engine::Ref<Morvane::Utils::ButtonBase> resetDataButton;
  engine::Ref<Morvane::Utils::ButtonBase> reloadButton;
  engine::Ref<Morvane::Utils::ButtonBase> add1000CoinsButton;
  engine::Ref<Morvane::Utils::ButtonBase> skip1Buton;
  engine::Ref<Morvane::Utils::ButtonBase> skip10Buton;
  engine::Ref<Morvane::Utils::ButtonBase> return1Button;
  engine::Ref<Morvane::Utils::ButtonBase> return10Button;
  /// Opens the consent dialog.
  engine::Ref<Morvane::Utils::ButtonBase> consentButton;
  /// Keep the flag instead of clearing it on every refresh, so the commands can be used.
  bool keepDebugActive = false;
  /// Let the corner gesture put the panel away and bring it back (with --debug-panel only).
  bool gestureEnabled = false;
  /// Open the consent dialog once the first level's start screen is up.
  bool openConsentAtStart = false;

  /// Hidden until Init.
  void OnCreate() override;
  /// Logs "DebugUI Init", refreshes the panel, activates it and subscribes the button handlers.
  /// Called at boot and after every reload.
  void Init();
  /// Unsubscribes the handlers Init subscribed.
  void Destroy();
  /// Clears the flag (unless kept), logs "ShowDebug True|False" and shows the commands exactly
  /// while it is set. The toggle is drawn (alpha 1) and takes presses exactly while the panel
  /// is kept usable.
  void ShowDebug();
  /// Opens the consent dialog through the dialog manager (nothing when one is open already).
  static void OpenConsent();

  void OnHideDebugClick(Morvane::Utils::ButtonBase* button);
  /// Fresh progress (coins 0, level 1, default car only, no advertisements watched, the no-ads
  /// flag cleared), saved, then a full reload.
  void OnResetDataClick(Morvane::Utils::ButtonBase* button);
  /// Pauses the run, tears the level down and reloads everything from the save game.
  void OnReloadClick(Morvane::Utils::ButtonBase* button);
  /// Adds COINS_ADDED coins and saves.
  void OnAdd1000CoinsClick(Morvane::Utils::ButtonBase* button);
  /// Level jumps of +1, +10, -1 and -10 through the level's normal finish; never below
  /// LOWEST_LEVEL, and nothing without a running level.
  void OnSkip1Click(Morvane::Utils::ButtonBase* button);
  void OnSkip10Click(Morvane::Utils::ButtonBase* button);
  void OnReturn1Click(Morvane::Utils::ButtonBase* button);
  void OnReturn10Click(Morvane::Utils::ButtonBase* button);
  void OnConsentClick(Morvane::Utils::ButtonBase* button);

  /// The consent dialog at start, and the gesture that makes the panel usable (commands shown)
  /// or, made again, puts it away.
  void OnUpdate() override;

 private:
  void OnGesture();
  DebugGesture gesture_;
  void JumpLevels(int levels);
  /// Pauses the run, tears down the level's controller and starts the controller's reload.
  void ReloadGame();
};

}  // namespace Morvane::Gapdrive
