/*
 * Keeps platform ids in a vector whose index is the finger's number, so a held finger keeps its
 * number while others lift. Press asks Find first, so a repeated press takes no second slot.
 */
#include "engine/platform/FingerSlots.h"

#include <algorithm>
#include <limits>

namespace engine {
namespace {

constexpr int64_t FREE = std::numeric_limits<int64_t>::min();

}  // namespace

int FingerSlots::Press(int64_t platformId) {
  if (int known = Find(platformId); known >= 0) return known;
  // With 0 and 1 down, lifting 0 and pressing again gives 0, not 2.
  auto free = std::find(slots_.begin(), slots_.end(), FREE);
  if (free == slots_.end()) free = slots_.insert(slots_.end(), FREE);
  *free = platformId;
  return static_cast<int>(free - slots_.begin());
}

int FingerSlots::Find(int64_t platformId) const {
  // The marker would otherwise match an empty slot.
  if (platformId == FREE) return -1;
  auto it = std::find(slots_.begin(), slots_.end(), platformId);
  return it == slots_.end() ? -1 : static_cast<int>(it - slots_.begin());
}

int FingerSlots::Release(int64_t platformId) {
  const int number = Find(platformId);
  if (number < 0) return -1;
  slots_[static_cast<size_t>(number)] = FREE;
  while (!slots_.empty() && slots_.back() == FREE) slots_.pop_back();
  return number;
}

}  // namespace engine
