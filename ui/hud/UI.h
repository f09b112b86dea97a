#pragma once
// The heads-up display of a level scene: level progress, coins, speedometer, the pause and
// sound buttons, the pause menu and the coins that fly to the counter after near misses.

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace Morvane::Gapdrive {

class Speedometer;

class UI : public engine::Component {
 public:
  engine::Ref<Speedometer> speedometer;

  /// Subscribes to the game's and the player's events and shows the first values.
  void Init();
  /// Removes every subscription Init made.
  void Destroy();
  /// Forwards to the speedometer.
  void UpdateSpeed(float percentage, bool bonus);
  /// Fill of the level progress bar (distance travelled over the level's length).
  void SetDistanceTravelledPercent(float percentage);
};

}  // namespace Morvane::Gapdrive
