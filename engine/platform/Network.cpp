/*
 * Looks through the local interface list and stops at the first match. Nothing is sent, so a
 * positive answer does not prove a working route; a failed query counts as unreachable.
 */
#include "engine/platform/Network.h"

#include <ifaddrs.h>
#include <net/if.h>

namespace engine {

NetworkReachability CurrentNetworkReachability() {
  ifaddrs* list = nullptr;
  if (getifaddrs(&list) != 0) return NetworkReachability::NOT_REACHABLE;
  bool reachable = false;
  for (ifaddrs* a = list; a; a = a->ifa_next) {
    if (!a->ifa_addr || (a->ifa_flags & IFF_LOOPBACK) || !(a->ifa_flags & IFF_UP)) continue;
    reachable = true;
    break;
  }
  freeifaddrs(list);
  return reachable ? NetworkReachability::VIA_LOCAL_AREA_NETWORK : NetworkReachability::NOT_REACHABLE;
}

}  // namespace engine
