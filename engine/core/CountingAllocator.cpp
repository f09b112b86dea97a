// The game's global `operator new` and `operator delete`, every replaceable form of them (plain,
// array, nothrow, over-aligned, sized): malloc or aligned_alloc and free, with every block's
// usable size added to or taken from engine::HeapUsage and every allocation counted. Linked into
// the game, the benchmarks and the tests of the count, not into the engine library.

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

#include <cstddef>
#include <cstdlib>
#include <new>

namespace {

// aligned_alloc wants a size that is a multiple of the alignment.
std::size_t RoundUp(std::size_t size, std::size_t alignment) { return (size + alignment - 1) / alignment * alignment; }

void* TryAllocate(std::size_t size, std::size_t alignment) {
  if (alignment <= alignof(std::max_align_t)) return std::malloc(size);
  return std::aligned_alloc(alignment, RoundUp(size, alignment));
}

void* Allocate(std::size_t size, std::size_t alignment = alignof(std::max_align_t)) {
  if (size == 0) size = 1;
  for (;;) {
    if (void* block = TryAllocate(size, alignment)) {
      engine::HeapUsage::Allocated(static_cast<long long>(malloc_usable_size(block)));
      return block;
    }
    // The standard's loop: a new-handler may free memory and let the allocation try again.
    std::new_handler handler = std::get_new_handler();
    if (!handler) throw std::bad_alloc();
    handler();
  }
}

void* AllocateOrNull(std::size_t size, std::size_t alignment = alignof(std::max_align_t)) noexcept {
  try {
    return Allocate(size, alignment);
  } catch (...) {
    return nullptr;
  }
}

void Release(void* block) noexcept {
  if (!block) return;
  engine::HeapUsage::Released(static_cast<long long>(malloc_usable_size(block)));
  std::free(block);
}

std::size_t Bytes(std::align_val_t alignment) { return static_cast<std::size_t>(alignment); }

[[maybe_unused]] const bool marked = (engine::HeapUsage::MarkCounted(), true);

}  // namespace

// GCC cannot see that the operators below take their memory from malloc and give it to free.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t size) { return Allocate(size); }
void* operator new[](std::size_t size) { return Allocate(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept { return AllocateOrNull(size); }
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept { return AllocateOrNull(size); }
void* operator new(std::size_t size, std::align_val_t alignment) { return Allocate(size, Bytes(alignment)); }
void* operator new[](std::size_t size, std::align_val_t alignment) { return Allocate(size, Bytes(alignment)); }
void* operator new(std::size_t size, std::align_val_t alignment, const std::nothrow_t&) noexcept {
  return AllocateOrNull(size, Bytes(alignment));
}
void* operator new[](std::size_t size, std::align_val_t alignment, const std::nothrow_t&) noexcept {
  return AllocateOrNull(size, Bytes(alignment));
}

void operator delete(void* block) noexcept { Release(block); }
void operator delete[](void* block) noexcept { Release(block); }
void operator delete(void* block, std::size_t) noexcept { Release(block); }
void operator delete[](void* block, std::size_t) noexcept { Release(block); }
void operator delete(void* block, const std::nothrow_t&) noexcept { Release(block); }
void operator delete[](void* block, const std::nothrow_t&) noexcept { Release(block); }
void operator delete(void* block, std::align_val_t) noexcept { Release(block); }
void operator delete[](void* block, std::align_val_t) noexcept { Release(block); }
void operator delete(void* block, std::size_t, std::align_val_t) noexcept { Release(block); }
void operator delete[](void* block, std::size_t, std::align_val_t) noexcept { Release(block); }
void operator delete(void* block, std::align_val_t, const std::nothrow_t&) noexcept { Release(block); }
void operator delete[](void* block, std::align_val_t, const std::nothrow_t&) noexcept { Release(block); }
#pragma GCC diagnostic pop

#endif
