/*
 * Turns a mission type into its member name through a switch with no default, so a value cast from
 * outside the enumeration falls through to "?".
 */
#include "model/MissionStartedType.h"

namespace Morvane::Gapdrive {

const char* MissionStartedTypeName(MissionStartedType type) {
  switch (type) {
    case MissionStartedType::COLD_START: return "COLD_START";
    case MissionStartedType::NEW_LEVEL: return "NEW_LEVEL";
    case MissionStartedType::RESTART_LEVEL: return "RESTART_LEVEL";
    case MissionStartedType::SKIP_LEVEL: return "SKIP_LEVEL";
    case MissionStartedType::DEBUG_SKIP: return "DEBUG_SKIP";
    case MissionStartedType::DEBUG_RESTART: return "DEBUG_RESTART";
  }
  return "?";
}

}  // namespace Morvane::Gapdrive
