// The game's global `operator new` and `operator delete`: malloc and free, with every block's
// usable size added to or taken from engine::HeapUsage. Linked into the game and into the tests
// of the count, not into the engine library: benchmarks and tests bring their own counters.

#include "engine/core/HeapUsage.h"

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define GAPDRIVE_HEAP_UNCOUNTED 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__) || !defined(__GLIBC__)
#define GAPDRIVE_HEAP_UNCOUNTED 1
#endif

#if !defined(GAPDRIVE_HEAP_UNCOUNTED)

#include <malloc.h>

#include <cstdlib>
#include <new>

namespace {

void* Allocate(std::size_t size) {
  if (size == 0) size = 1;
  for (;;) {
    if (void* block = std::malloc(size)) {
      engine::HeapUsage::Allocated(static_cast<long long>(malloc_usable_size(block)));
      return block;
    }
    // The standard's loop: a new-handler may free memory and let the allocation try again.
    std::new_handler handler = std::get_new_handler();
    if (!handler) throw std::bad_alloc();
    handler();
  }
}

void Release(void* block) noexcept {
  if (!block) return;
  engine::HeapUsage::Released(static_cast<long long>(malloc_usable_size(block)));
  std::free(block);
}

[[maybe_unused]] const bool marked = (engine::HeapUsage::MarkCounted(), true);

}  // namespace

// GCC cannot see that the operators below take their memory from malloc and give it to free.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
// Over-aligned forms stay the standard library's: they pair among themselves and are rare.
void* operator new(std::size_t size) { return Allocate(size); }
void* operator new[](std::size_t size) { return Allocate(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
  try {
    return Allocate(size);
  } catch (...) {
    return nullptr;
  }
}
void* operator new[](std::size_t size, const std::nothrow_t& tag) noexcept { return operator new(size, tag); }
void operator delete(void* block) noexcept { Release(block); }
void operator delete[](void* block) noexcept { Release(block); }
void operator delete(void* block, std::size_t) noexcept { Release(block); }
void operator delete[](void* block, std::size_t) noexcept { Release(block); }
void operator delete(void* block, const std::nothrow_t&) noexcept { Release(block); }
void operator delete[](void* block, const std::nothrow_t&) noexcept { Release(block); }
#pragma GCC diagnostic pop

#endif
