#pragma once

#include "utils/Poolable.h"

namespace Morvane::Gapdrive {

class Rotateable;

/// A pooled reward coin on the road; the player's car picks it up through its trigger volume.
class RewardCoin : public Morvane::Utils::Poolable {
 public:
  /// Finds the Rotateable on the same object and, when there is one, sets its speed (degrees
  /// per second). A coin without one still works; it does not spin. Returns this.
  RewardCoin* Init(float rotationSpeed);
  /// Forgets the Rotateable, then returns to the pool.
  void Destroy() override;
  /// The spinner found by Init, or null.
  Rotateable* Spinner() const { return rotateable; }

 private:
  Rotateable* rotateable = nullptr;
};

}  // namespace Morvane::Gapdrive
