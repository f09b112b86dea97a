#pragma once

#include <cstdint>

namespace Morvane::Gapdrive {

/// The reason for a scene load; recorded, never branched on. The dialogs name it when they ask
/// for the next scene, the application controller records it.
enum class MissionStartedType : int32_t {
  COLD_START = 0,
  NEW_LEVEL = 1,
  RESTART_LEVEL = 2,
  SKIP_LEVEL = 3,
  DEBUG_SKIP = 4,
  DEBUG_RESTART = 5,
};

/// The member name of a mission type ("NEW_LEVEL").
const char* MissionStartedTypeName(MissionStartedType type);

}  // namespace Morvane::Gapdrive
