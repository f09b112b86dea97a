#include "app/autopilot/RunCheckpoint.h"

#include <cstdlib>
#include <fstream>
#include <string>

#include "utils/Pooler.h"
#include "utils/PoolerPart.h"

namespace Morvane::Gapdrive {

namespace {

// A "Name:   1234 kB" line of /proc/self/status; 0 when absent (not Linux).
long long StatusKb(const std::string& name) {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line)) {
    if (line.rfind(name + ":", 0) == 0) return std::atoll(line.c_str() + name.size() + 1);
  }
  return 0;
}

}  // namespace

RunCheckpoint RunCheckpoint::Take() {
  RunCheckpoint out;
  out.rssKb = StatusKb("VmRSS");
  out.peakRssKb = StatusKb("VmHWM");
  for (const auto& part : Morvane::Utils::Pooler::Poolers()) {
    if (part) out.pooledObjects += part->CopiesAlive();
  }
  return out;
}

nlohmann::json RunCheckpoint::ToJson() const {
  return {{"rss_kb", rssKb}, {"peak_rss_kb", peakRssKb}, {"pooled_objects", pooledObjects}};
}

}  // namespace Morvane::Gapdrive
