#include "ui/hud/UI.h"

#include "ui/hud/Speedometer.h"

namespace Morvane::Gapdrive {

void UI::Init() {}
void UI::Destroy() {}
void UI::UpdateSpeed(float percentage, bool bonus) {
  if (speedometer) speedometer->Set(percentage, bonus);
}
void UI::SetDistanceTravelledPercent(float /*percentage*/) {}

}  // namespace Morvane::Gapdrive
