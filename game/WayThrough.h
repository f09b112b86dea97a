#pragma once
// The way through the traffic: wherever the player meets a traffic row or an obstacle, at least
// one lane stays open, and it lies at most one lane away from an open lane of the stretch
// before it, so a careful player who steers in time always gets past. Lanes are a bit set, bit
// i for lane i (0 the leftmost of the four). The run loop asks before it fills a row or lays an
// obstacle; these functions decide, from the lanes alone.

#include <cstdint>
#include <span>

namespace Morvane::Gapdrive {

using Lanes = uint8_t;

constexpr Lanes ALL_LANES = 0xF;
constexpr Lanes LaneBit(int lane) { return static_cast<Lanes>(1u << lane); }

/// The lanes within one lane of `lanes` (a lane change away), `lanes` included.
Lanes WithinOneLane(Lanes lanes);

/// True when some lane open at a place (`open`) can be reached from an open lane of the
/// stretch before it and leads on to an open lane of the stretch after it. Nothing open before
/// means nothing to come from: any open lane then counts.
bool HasWayThrough(Lanes openBefore, Lanes open, Lanes openAfter = ALL_LANES);

/// The lanes a new traffic row fills. `drawn` are the row's lanes in the order they were drawn,
/// `closed` the lanes already closed where the row goes (cars within reach, obstacles) and
/// `openBefore` the lanes open at the stretch before it. All of `drawn` when that leaves a way
/// through; otherwise the row gives up the last-drawn lane that makes one (a reachable lane
/// first), so a row never loses more than one car. A row that no single car can open is kept
/// whole: the lanes closed without it leave no way either.
Lanes FillKeepingAWay(std::span<const int> drawn, Lanes closed, Lanes openBefore);

}  // namespace Morvane::Gapdrive
