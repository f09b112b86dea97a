#include "engine/platform/AppInstall.h"

namespace engine {

// A desktop program is installed by its package, not from inside itself.
bool AppInstall::Offered() { return false; }
bool AppInstall::Prompt() { return false; }

}  // namespace engine
