#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace Morvane::Gapdrive {

/// Turns the game's progression moments into the publisher SDK's progression events. Every
/// `levelNumber` is the player model's level counter at the moment of the call.
class AnalyticsManager : public engine::Component {
 public:
  /// The component created last, or null.
  static AnalyticsManager* Instance() { return instance_.Get(); }

  void OnCreate() override;

  /// Does nothing; part of the controller's life cycle.
  void Init() {}
  void Destroy() {}
  /// A first start (no save game): level-up with 1.
  void FirstStart();
  /// Mission started with `levelNumber`.
  void OnLevelStarted(int levelNumber);
  /// Mission failed (the number is not sent).
  void OnLevelFailed(int levelNumber);
  /// Level-up with `levelNumber` (the level reached: the counter is raised before a finish is
  /// reported), then mission completed.
  void OnLevelFinished(int levelNumber);
  /// Sends nothing.
  void OnLevelContinue(int levelNumber);

 private:
  static engine::Ref<AnalyticsManager> instance_;
};

}  // namespace Morvane::Gapdrive
