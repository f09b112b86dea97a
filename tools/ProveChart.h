#pragma once
// The picture of a prove run: per level, the autopilot's deaths (bars, the mean over the seeds)
// and the game time it took to finish (a line, the mean over the seeds that finished), with
// levels some seed did not finish marked, on a white page with axes, labels and a legend.

#include <string>
#include <vector>

#include "tools/Canvas.h"
#include "tools/ProveCommand.h"

namespace ProveChart {

constexpr int WIDTH = 1200;
constexpr int HEIGHT = 640;

/// Draws `results` (any order, several seeds per level).
Canvas Draw(const std::vector<ProveCommand::Result>& results);

/// The smallest of 1, 2, 5 x 10^n, times `steps`, at or above `value` (positive), so that an
/// axis of `steps` ticks ends on a round number.
double RoundAxis(double value, int steps);

}  // namespace ProveChart
