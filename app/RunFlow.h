#pragma once
// The flow of a level above the run and the interface: it opens the start screen when the level
// is ready, the game-over dialog after a crash and the finish dialogs at the finish, each as the
// run raises it (synchronously, so every log line keeps its place), and it serves the dialogs'
// requests: the next scene, the advertisements, holding the world under a dialog, starting the
// run and the HUD's coin counter. The application controller owns it and installs it as the
// dialogs' services while it runs; the content attaches each level scene's run and HUD.

#include <memory>

#include "engine/core/Object.h"
#include "ui/dialogs/DialogServices.h"

namespace Morvane::Gapdrive {

class Game;
class GameModel;
class UI;
struct LevelFinish;

class RunFlow final : public DialogServices {
 public:
  /// What the finish dialog offers for watching an advertisement: the reward times this.
  static constexpr int AD_REWARD_MULTIPLIER = 3;

  RunFlow() = default;
  RunFlow(const RunFlow&) = delete;
  RunFlow& operator=(const RunFlow&) = delete;
  ~RunFlow() override;

  /// The level scene's run and its HUD (`hud` may be null); called while the scene is built,
  /// before the run's Init. The run of an earlier scene is let go.
  void Attach(Game& game, UI* hud);

  AdsManager* Ads() override;
  void LoadScene(MissionStartedType type) override;
  GameState HoldWorld() override;
  void ReleaseWorld(GameState original) override;
  void StartPlaying() override;
  void GenerateLevel() override;
  void OpenStartScreen() override;
  void ShowHudCoins(int amount) override;

 private:
  void Detach();
  void OnLevelReady();
  void OnCrashed();
  void OnFinished(const LevelFinish& finish);
  /// Between the finish and the reward card a level is done and saved as done, but its reward
  /// is not paid yet: sent away then, the reward is paid at once, and the card pays the rest.
  void OnSentAway();
  GameModel* WorldModel() const;

  /// The finish's reward while its card has not opened yet, and how much of it is paid.
  struct OwedReward {
    int amount = 0;
    int paid = 0;
  };
  std::shared_ptr<OwedReward> owed_;

  engine::Ref<Game> game_;
  engine::Ref<UI> hud_;
};

}  // namespace Morvane::Gapdrive
