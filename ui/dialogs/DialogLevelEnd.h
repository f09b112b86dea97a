#pragma once

#include "utils/PoolableUI.h"

namespace Morvane::Gapdrive {

/// The reward screen after the finish: counts the reward up, pays it on claim and loads the
/// next level.
class DialogLevelEnd : public Morvane::Utils::PoolableUI {
 public:
  void Init(int reward, int rewardTime, int factor, int speedBonusReward);
};

}  // namespace Morvane::Gapdrive
