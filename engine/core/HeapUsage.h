#pragma once
// The bytes the program holds through `new` right now. A long run is watched for leaks with it
// rather than with resident memory alone: resident memory also holds the graphics driver's heap
// (on a desktop without a GPU, Mesa's software renderer keeps the working set of the busiest
// level seen so far), which the game neither owns nor can leak. Everything the game allocates
// goes through `new`: containers, strings, nodes, meshes, textures and sounds.
//
// The allocations made are counted too, so that a frame can be shown to allocate nothing.
//
// The counting itself is engine/core/CountingAllocator.cpp, which replaces every form of the
// global `operator new` and `operator delete`; only a program that links it (the game, the
// benchmarks) counts. It
// counts only where the C library tells a block's size (glibc) and not under AddressSanitizer,
// which needs those operators for its own checks.

#include <optional>

namespace engine {

class HeapUsage {
 public:
  /// True when this program counts allocations.
  static bool Counted();
  /// Bytes held through `new` (the allocator's usable size of each block), or nothing when
  /// this program does not count. Taken from any thread.
  static std::optional<long long> LiveBytes();
  /// Allocations made so far through any form of `new` (plain, array, nothrow, over-aligned)
  /// outside the graphics driver's calls, or nothing when this program does not count. Taken
  /// from any thread.
  static std::optional<long long> Allocations();

  /// Hands the pages of freed blocks back to the system where the C library can (glibc), so that
  /// what a process holds after a level is unloaded is what the next one needs, not the largest
  /// amount any level ever needed. Costs a walk of the heap: call between levels, not per frame.
  static void ReturnFreeMemory();

  /// Allocations made inside the graphics driver's calls (see DriverCalls), or nothing when this
  /// program does not count. They are not in Allocations().
  static std::optional<long long> DriverAllocations();

  /// While one lives on a thread, what that thread allocates is the graphics driver's: a desktop
  /// driver without a GPU (Mesa's llvmpipe) compiles a shader variant with the program's own
  /// `new` the first time a draw needs it. The renderer opens one around the calls that draw and
  /// the shell around the ones that clear and show the frame, so that the game's own allocations
  /// stay apart from the driver's.
  class DriverCalls {
   public:
    DriverCalls();
    ~DriverCalls();
    DriverCalls(const DriverCalls&) = delete;
    DriverCalls& operator=(const DriverCalls&) = delete;
  };

  /// For the counting allocator: a block of `bytes` was handed out or given back.
  static void Allocated(long long bytes);
  static void Released(long long bytes);
  /// For the counting allocator, once at start-up: allocations are counted.
  static void MarkCounted();
};

}  // namespace engine
