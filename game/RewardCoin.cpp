/*
 * Looks up the spinner on the coin's own node at Init and drops that pointer before the base
 * class's Destroy runs.
 */
#include "game/RewardCoin.h"

#include "engine/core/Node.h"
#include "game/Rotateable.h"

namespace Morvane::Gapdrive {

RewardCoin* RewardCoin::Init(float rotationSpeed) {
  rotateable = GetNode()->GetComponent<Rotateable>();
  if (rotateable) rotateable->Init(rotationSpeed);
  return this;
}

void RewardCoin::Destroy() {
  rotateable = nullptr;
  Poolable::Destroy();
}

}  // namespace Morvane::Gapdrive
