#include "ui/dialogs/DialogLevelEnd.h"

namespace Morvane::Gapdrive {

void DialogLevelEnd::Init(int /*reward*/, int /*rewardTime*/, int /*factor*/, int /*speedBonusReward*/) {}

}  // namespace Morvane::Gapdrive
