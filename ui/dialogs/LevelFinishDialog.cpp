#include "ui/dialogs/LevelFinishDialog.h"

namespace Morvane::Gapdrive {

void LevelFinishDialog::Init(int /*level*/, std::function<void()> /*afterAnimation*/) {}

}  // namespace Morvane::Gapdrive
