#include "engine/platform/Network.h"

#include <emscripten.h>

namespace engine {

// A page cannot see the device's interfaces, only whether the browser believes it is online;
// it cannot tell a phone's carrier data from a local network either.
NetworkReachability CurrentNetworkReachability() {
  const int online = EM_ASM_INT({ return (typeof navigator === 'undefined' || navigator.onLine) ? 1 : 0; });
  return online ? NetworkReachability::VIA_LOCAL_AREA_NETWORK : NetworkReachability::NOT_REACHABLE;
}

}  // namespace engine
