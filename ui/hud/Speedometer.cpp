#include "ui/hud/Speedometer.h"

namespace Morvane::Gapdrive {

void Speedometer::Set(float /*percentage*/, bool /*bonus*/) {}

}  // namespace Morvane::Gapdrive
