#pragma once
// Replaces the global allocator with one that counts, so a benchmark can show that a hot path
// does not allocate. Include it in exactly one source file of a benchmark binary.

#include <atomic>
#include <cstdlib>
#include <new>

namespace bench {

/// Allocations made while counting was on (it is on from the start).
inline std::atomic<long long> allocations{0};
inline std::atomic<bool> countingAllocations{true};

}  // namespace bench

void* operator new(std::size_t size) {
  if (bench::countingAllocations.load(std::memory_order_relaxed)) {
    bench::allocations.fetch_add(1, std::memory_order_relaxed);
  }
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}
void* operator new[](std::size_t size) { return operator new(size); }
// GCC cannot see that the replaced operator new above takes its memory from malloc.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
#pragma GCC diagnostic pop
