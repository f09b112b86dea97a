#include "engine/platform/FatalNotice.h"

namespace engine {

void FatalNotice::Show(const std::string& /*title*/, const std::string& /*message*/) {}

}  // namespace engine
