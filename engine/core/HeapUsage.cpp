/*
 * Keeps process-wide tallies of heap use, fed by Allocated and Released and read through getters
 * that return nothing until MarkCounted has run. Each allocation adds one to either the driver's
 * count or the game's, chosen by the calling thread's scope depth. The tallies are separate
 * relaxed atomics, so values read together need not belong to one instant.
 */
#include "engine/core/HeapUsage.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include <atomic>

namespace engine {

namespace {

// One count for the process, as there is one `operator new`. Constant-initialised: the first
// allocations come before any constructor runs.
constinit std::atomic<long long> liveBytes{0};
constinit std::atomic<long long> allocations{0};
constinit std::atomic<long long> driverAllocations{0};
// Open DriverCalls scopes of this thread.
constinit thread_local int driverDepth = 0;
constinit std::atomic<bool> counted{false};

}  // namespace

bool HeapUsage::Counted() { return counted.load(std::memory_order_relaxed); }

std::optional<long long> HeapUsage::LiveBytes() {
  if (!Counted()) return std::nullopt;
  return liveBytes.load(std::memory_order_relaxed);
}

std::optional<long long> HeapUsage::Allocations() {
  if (!Counted()) return std::nullopt;
  return allocations.load(std::memory_order_relaxed);
}

std::optional<long long> HeapUsage::DriverAllocations() {
  if (!Counted()) return std::nullopt;
  return driverAllocations.load(std::memory_order_relaxed);
}

// A depth rather than a flag lets scopes nest: with two open, closing the inner leaves 1.
HeapUsage::DriverCalls::DriverCalls() { ++driverDepth; }
HeapUsage::DriverCalls::~DriverCalls() { --driverDepth; }

void HeapUsage::ReturnFreeMemory() {
#if defined(__GLIBC__)
  // Zero asks for no spare room at the top of the heap.
  malloc_trim(0);
#endif
}

void HeapUsage::Allocated(long long bytes) {
  // Live bytes take in driver blocks too; only the number of allocations is split.
  liveBytes.fetch_add(bytes, std::memory_order_relaxed);
  (driverDepth > 0 ? driverAllocations : allocations).fetch_add(1, std::memory_order_relaxed);
}

void HeapUsage::Released(long long bytes) { liveBytes.fetch_sub(bytes, std::memory_order_relaxed); }

void HeapUsage::MarkCounted() { counted.store(true, std::memory_order_relaxed); }

}  // namespace engine
