#pragma once

#include <string>

#include "app/RunFlow.h"
#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/task/Task.h"
#include "model/MissionStartedType.h"

class ControllerLocal;

namespace Morvane {
class DialogView;
}

namespace Morvane::Gapdrive {

class AdsManager;
class AnalyticsManager;
class ControllerModel;
class DebugUI;

/// The one application-wide component. It lives on the boot scene's object, keeps that object
/// alive for the whole process, boots the game (publisher SDK, frame pacing, graphics level,
/// dialogs, debug panel, definitions and save game, splash) and is the only place that switches
/// scenes: every level change, restart, skip and full reload goes through LoadScene or
/// ReloadGame. The referenced components live under the kept-alive object; the controller only
/// calls their Init and Destroy.
class Controller : public engine::Component {
 public:
  /// The reason for a scene load; recorded, never branched on.
  using MissionStartedType = Morvane::Gapdrive::MissionStartedType;

  /// Shortest time from the start of loading until the first level scene is loaded.
  static constexpr double SPLASH_SECONDS = 2.0;
  static constexpr int TARGET_FRAME_RATE = 60;

  // References, set by the boot scene before the component is created.
  engine::Ref<ControllerModel> model;
  engine::Ref<Morvane::DialogView> dialogView;
  engine::Ref<DebugUI> debugUI;
  engine::Ref<AnalyticsManager> analytics;
  engine::Ref<AdsManager> ads;
  /// The reason passed to the latest LoadScene.
  MissionStartedType missionStartedType = MissionStartedType::COLD_START;

  /// The running controller (set by boot); null before boot and once it is gone.
  static Controller* Instance();
  /// The persistent player model; valid on the main thread from the third boot step on.
  static ControllerModel* Model();
  AnalyticsManager* Analytics() const;
  AdsManager* Ads() const;
  /// The flow of the level scenes; the dialogs' services from boot until the controller is gone.
  RunFlow& Flow() { return runFlow_; }

  /// Starts the boot sequence as one task.
  void OnCreate() override;
  /// Tears down the player model, then the debug panel.
  void OnDestroy() override;

  /// Leaves the current level scene and loads the scene of the player model's current level
  /// (the caller sets the level resource first). The new scene's ControllerLocal is initialised
  /// once it has loaded; the old one is torn down now.
  void LoadScene(MissionStartedType type);
  /// Why the latest LoadScene could not switch scenes (no current level, no city row, or a city
  /// that names a scene the game lacks), in words a player can read; empty when it could. The
  /// boot splash shows it in place of its loading bar.
  const std::string& LoadProblem() const { return loadProblem_; }
  /// Starts a full reload: definitions, save game, then a cold start. See ReloadGameTask.
  void ReloadGame();
  /// Tears down the scene-local controller, reloads every definition table and the save game
  /// and loads the current level's scene again. Values not saved are lost.
  engine::Task<void> ReloadGameTask();
  /// Called by every button when tapped; has no effect.
  static void SoundTap() {}

 protected:
  /// Boot steps 11 and 12 (and the same steps of a reload): the player model's LoadData, then
  /// its Init. Tests override it to control how long loading takes.
  virtual engine::Task<void> LoadModel();

 private:
  engine::Task<void> Boot();
  void OnSceneLoaded(engine::Scene* scene, engine::LoadSceneMode mode);
  /// True when `component` sits in this controller's object tree (so it is still in memory
  /// while that tree is being torn down, even though its Ref already reads empty).
  bool OwnsInSubtree(const engine::Component* component) const;

  static engine::Ref<Controller> instance_;
  std::string loadProblem_;
  RunFlow runFlow_;
  ControllerModel* modelAtBoot_ = nullptr;
  DebugUI* debugUIAtBoot_ = nullptr;
};

}  // namespace Morvane::Gapdrive
