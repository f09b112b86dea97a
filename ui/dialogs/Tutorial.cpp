#include "ui/dialogs/Tutorial.h"

namespace Morvane::Gapdrive {

void Tutorial::Init() {}

}  // namespace Morvane::Gapdrive
