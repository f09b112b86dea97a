#pragma once
// Network reachability as the device reports it.

#include "engine/core/Screen.h"

namespace engine {

/// VIA_LOCAL_AREA_NETWORK when some non-loopback interface is up with an address, otherwise
/// NOT_REACHABLE. (Phones would also report VIA_CARRIER; a desktop has no carrier.)
NetworkReachability CurrentNetworkReachability();

}  // namespace engine
