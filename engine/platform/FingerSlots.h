#pragma once
// Touch screens and browsers name each finger with a number of their own (iOS Safari gives large
// arbitrary ones, Linux touch screens their driver's); the engine numbers fingers as a player
// counts them: 0 for the first finger down, the lowest free number for each finger added while
// others are held. Input with multi-touch off follows finger 0 only, so a press must be 0
// whatever the platform called it.

#include <cstdint>
#include <vector>

namespace engine {

class FingerSlots {
 public:
  /// The number of a finger that touches down (its number so far when it is down already).
  int Press(int64_t platformId);
  /// The number of a finger that is down; -1 when it is not.
  int Find(int64_t platformId) const;
  /// Frees the number of a finger that lifts and returns it; -1 when it was not down.
  int Release(int64_t platformId);
  /// Forgets every finger (the page or window lost the touches).
  void Clear() { slots_.clear(); }

 private:
  std::vector<int64_t> slots_;  // platform id by number; FREE where no finger is
};

}  // namespace engine
