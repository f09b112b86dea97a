#include "engine/platform/AppInstall.h"

#include <emscripten.h>

namespace engine {
namespace {

// The page keeps the browser's offer (beforeinstallprompt), which only it can hear.
EM_JS(int, gapdrive_install_offered, (), { return Module['installOffered'] && Module['installOffered']() ? 1 : 0; });
EM_JS(int, gapdrive_install_prompt, (), { return Module['promptInstall'] && Module['promptInstall']() ? 1 : 0; });

}  // namespace

bool AppInstall::Offered() { return gapdrive_install_offered() != 0; }
bool AppInstall::Prompt() { return gapdrive_install_prompt() != 0; }

}  // namespace engine
