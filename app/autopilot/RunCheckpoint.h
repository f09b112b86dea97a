#pragma once
// What a long run is watched for, taken at one moment: the memory the game holds, the process's
// resident memory and the copies the object pools hold. A soak compares two of them to see
// whether anything grows.

#include <cstddef>
#include <optional>

#include <nlohmann/json.hpp>

namespace Morvane::Gapdrive {

struct RunCheckpoint {
  /// Resident memory now and at its peak, in KiB; 0 where the system does not tell.
  long long rssKb = 0;
  long long peakRssKb = 0;
  /// Held through `new` (engine::HeapUsage), in KiB; nothing where the build does not count.
  std::optional<long long> heapKb;
  /// Copies held by every registered pool holder: inactive ones queued plus those handed out.
  size_t pooledObjects = 0;

  /// Measures now.
  static RunCheckpoint Take();
  /// {"heap_kb" (null when not counted), "rss_kb", "peak_rss_kb", "pooled_objects"}.
  nlohmann::json ToJson() const;
};

}  // namespace Morvane::Gapdrive
