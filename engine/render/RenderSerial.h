#pragma once
// Creation numbers of render assets. Draw order falls back on them where the renderer would
// otherwise compare addresses, so two runs of the same game draw coplanar surfaces in the same
// order and give the same pixels (heap addresses shift from run to run).

#include <cstdint>

namespace engine {

/// The next creation number; main thread only, like every render asset.
inline uint64_t NextRenderSerial() {
  static uint64_t last = 0;
  return ++last;
}

}  // namespace engine
