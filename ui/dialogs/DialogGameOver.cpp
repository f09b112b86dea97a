#include "ui/dialogs/DialogGameOver.h"

namespace Morvane::Gapdrive {

void DialogGameOver::Init(bool /*canContinue*/) {}

}  // namespace Morvane::Gapdrive
