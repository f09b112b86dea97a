/*
 * Builds identities from instance ids and compares them with the last one seen. Changed stores
 * what it reports, so asking twice gives true, then false.
 */
#include "app/autopilot/Identity.h"

#include "game/Game.h"
#include "ui/DialogBase.h"

namespace Morvane::Gapdrive {

Identity LevelIdentity(const Game& game) { return {game.InstanceId(), 0}; }

Identity DialogIdentity(const DialogBase& dialog) { return {dialog.InstanceId(), dialog.PoolGeneration()}; }

bool ChangeWatch::Changed(Identity now) {
  if (last_ == now) return false;
  last_ = now;
  return true;
}

}  // namespace Morvane::Gapdrive
