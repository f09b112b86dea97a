#pragma once
// The allocations a benchmark makes, so that it can show a hot path allocates nothing. Every
// benchmark binary links the game's counting allocator (engine/core/CountingAllocator.cpp), which
// counts every form of `operator new`: plain, array, nothrow and over-aligned. A build that does
// not count (AddressSanitizer, no glibc) reads 0 throughout and says so through Counted().

#include "engine/core/HeapUsage.h"

namespace bench {

/// Allocations made by the program so far; take the difference around what is measured.
inline long long Allocations() { return engine::HeapUsage::Allocations().value_or(0); }
/// False when this build does not count, so that an allocation count of 0 means nothing.
inline bool Counted() { return engine::HeapUsage::Counted(); }

}  // namespace bench
