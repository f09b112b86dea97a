/*
 * Works on lane bit sets alone: HasWayThrough widens the open lanes before and after by one lane,
 * and FillKeepingAWay uses it to thin a row.
 */
#include "game/WayThrough.h"

namespace Morvane::Gapdrive {

Lanes WithinOneLane(Lanes lanes) {
  return static_cast<Lanes>((lanes | (lanes << 1) | (lanes >> 1)) & ALL_LANES);
}

bool HasWayThrough(Lanes openBefore, Lanes open, Lanes openAfter) {
  const Lanes from = openBefore & ALL_LANES ? WithinOneLane(openBefore) : ALL_LANES;
  const Lanes to = openAfter & ALL_LANES ? WithinOneLane(openAfter) : ALL_LANES;
  return (open & from & to & ALL_LANES) != 0;
}

Lanes FillKeepingAWay(std::span<const int> drawn, Lanes closed, Lanes openBefore) {
  Lanes fill = 0;
  for (int lane : drawn) fill |= LaneBit(lane);
  fill &= ALL_LANES;
  const auto openWith = [&](Lanes row) { return static_cast<Lanes>(ALL_LANES & ~(row | closed)); };
  if (HasWayThrough(openBefore, openWith(fill))) return fill;
  // The last car drawn is the one given up, so which lane opens stays as random as the draw.
  for (bool reachableOnly : {true, false}) {
    for (auto it = drawn.rbegin(); it != drawn.rend(); ++it) {
      // With lanes 0 to 3 drawn in that order, none closed and only lane 0 open before, giving up
      // 3 or 2 opens nothing reachable; giving up 1 does.
      const Lanes without = static_cast<Lanes>(fill & ~LaneBit(*it));
      // The second pass settles for any open lane, even one out of reach.
      if (reachableOnly ? HasWayThrough(openBefore, openWith(without)) : openWith(without) != 0) return without;
    }
  }
  return fill;
}

}  // namespace Morvane::Gapdrive
