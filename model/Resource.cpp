/*
 * Changes a counter by storing the new amount first and raising OnChanged last, so listeners
 * already read the new value; a refused change returns before both steps.
 */
#include "model/Resource.h"

#include <algorithm>
#include <cstdint>
#include <limits>

namespace {

// Counters never wrap: a huge reward must not turn a rich player into a debtor.
int Saturate(int64_t value) {
  return static_cast<int>(std::clamp<int64_t>(value, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

}  // namespace

void Resource::AddAmount(int add) {
  // Widened before adding: 2147483647 + 1 becomes 2147483648 in 64 bits and is clamped back, where
  // an int sum would overflow.
  amount = Saturate(static_cast<int64_t>(amount) + add);
  OnChanged.Invoke(*this);
}

void Resource::AddAmount(int add, int min, int max) {
  amount = static_cast<int>(std::clamp<int64_t>(static_cast<int64_t>(amount) + add, min, max));
  OnChanged.Invoke(*this);
}

bool Resource::SetAmount(int value, Condition condition) {
  if (condition == Condition::IF_HIGHER && value < amount) return false;
  if (condition == Condition::IF_LOWER && value > amount) return false;
  amount = value;
  OnChanged.Invoke(*this);
  return true;
}

bool Resource::Spend(int n) {
  // Without the n < 0 test, spending -5 from 10 would leave 15.
  if (n < 0 || amount < n) return false;
  amount -= n;
  OnChanged.Invoke(*this);
  return true;
}

void Resource::DispatchChange() { OnChanged.Invoke(*this); }

void Resource::Destroy() { OnChanged.Clear(); }
