#include "ui/hud/Progression.h"

#include <string>

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "model/ControllerModel.h"
#include "model/Resource.h"

namespace Morvane::Gapdrive {

void Progression::UpdateLevel() {
  ControllerModel* model = ControllerModel::Current();
  const int level = model && model->ResLevel() ? model->ResLevel()->amount : 0;
  if (textLevel) textLevel->SetText(std::to_string(level));
  // Counted wider than the level: the level after the last one a 32-bit count holds still
  // has a number.
  if (textLevelNext) textLevelNext->SetText(std::to_string(static_cast<long long>(level) + 1));
  SetPercent(0.0f);
}

void Progression::SetPercent(float percentage) {
  if (progressBar) progressBar->SetFillAmount(percentage);
}

}  // namespace Morvane::Gapdrive
