/*
 * Takes one reading of memory and pool sizes and turns it into JSON. Take reads the process
 * figures from the platform, the heap figure from the engine's counter and the copies from the
 * registered pools; ToJson writes an uncounted heap as null, so that it cannot be mistaken for
 * zero.
 */
#include "app/autopilot/RunCheckpoint.h"

#include <cstdlib>
#include <fstream>
#include <string>

#if defined(__EMSCRIPTEN__)
#include <emscripten/heap.h>
#endif

#include "engine/core/HeapUsage.h"
#include "utils/Pooler.h"
#include "utils/PoolerPart.h"

namespace Morvane::Gapdrive {

namespace {

#if !defined(__EMSCRIPTEN__)
// A "Name:   1234 kB" line of /proc/self/status; 0 when absent (not Linux).
long long StatusKb(const std::string& name) {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line)) {
    // The name must start the line and end at the colon; atoll then skips the padding and stops
    // before the unit.
    if (line.rfind(name + ":", 0) == 0) return std::atoll(line.c_str() + name.size() + 1);
  }
  return 0;
}
#endif

}  // namespace

RunCheckpoint RunCheckpoint::Take() {
  RunCheckpoint out;
#if defined(__EMSCRIPTEN__)
  // A page's memory is its module's linear memory, which grows and never shrinks.
  out.rssKb = out.peakRssKb = static_cast<long long>(emscripten_get_heap_size() / 1024);
#else
  out.rssKb = StatusKb("VmRSS");
  out.peakRssKb = StatusKb("VmHWM");
#endif
  if (auto bytes = engine::HeapUsage::LiveBytes()) out.heapKb = *bytes / 1024;
  for (const auto& part : Morvane::Utils::Pooler::Poolers()) {
    if (part) out.pooledObjects += part->CopiesAlive();
  }
  return out;
}

nlohmann::json RunCheckpoint::ToJson() const {
  return {{"heap_kb", heapKb ? nlohmann::json(*heapKb) : nlohmann::json(nullptr)},
          {"rss_kb", rssKb}, {"peak_rss_kb", peakRssKb}, {"pooled_objects", pooledObjects}};
}

}  // namespace Morvane::Gapdrive
