#pragma once
// The small coin that flies from the player's car to the HUD's coin counter after a near miss.
// Pool key "Coin"; the HUD moves it and gives it back when it lands.

#include "utils/Poolable.h"

namespace Morvane::Gapdrive {

class Coin : public Morvane::Utils::Poolable {};

}  // namespace Morvane::Gapdrive
