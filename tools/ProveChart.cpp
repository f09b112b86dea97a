/*
 * Draws the autopilot's results as one picture, with a bar per level for mean deaths and a joined
 * line for mean seconds. Results are first grouped by level and summed, then turned into means;
 * the largest means set the two value axes, and the heights of bars and line points follow from
 * those. Painting goes from back to front, grid, bars, time line, then the frame and level labels,
 * so the order of the draw calls matters.
 */
#include "tools/ProveChart.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>

namespace ProveChart {

namespace {

constexpr Rgb PAGE{255, 255, 255};
constexpr Rgb INK{40, 40, 48};
constexpr Rgb GRID{225, 225, 232};
constexpr Rgb DEATHS{232, 120, 60};
constexpr Rgb SECONDS{40, 100, 200};
constexpr Rgb UNFINISHED{200, 30, 40};

constexpr int LEFT = 90;
constexpr int RIGHT = 90;
constexpr int TOP = 90;
constexpr int BOTTOM = 80;
constexpr int TICKS = 5;

struct Level {
  double deaths = 0.0;   // mean over the seeds
  double seconds = 0.0;  // mean over the seeds that finished
  int seeds = 0;
  int finished = 0;
};

std::string Number(double value) {
  char text[32];
  if (value == std::floor(value)) {
    std::snprintf(text, sizeof(text), "%.0f", value);
  } else {
    std::snprintf(text, sizeof(text), "%.1f", value);
  }
  return text;
}

}  // namespace

// Finds the smallest axis end that is at least `value` and splits into `steps` equal parts of 1, 2
// or 5 times a power of ten. For 37 and 5 steps the raw step is 7.4, its power is 1, and 10 is the
// first factor to reach it, so the axis ends at 50.
double RoundAxis(double value, int steps) {
  const double step = std::max(value, 1e-9) / steps;
  const double power = std::pow(10.0, std::floor(std::log10(step)));
  for (double m : {1.0, 2.0, 5.0, 10.0}) {
    // The small tolerance accepts a step that misses its round value by rounding alone: 1 over 5
    // steps is 0.2 and should stay at 2 times 0.1.
    if (m * power >= step * (1.0 - 1e-9)) return m * power * steps;
  }
  return 10.0 * power * steps;
}

Canvas Draw(const std::vector<ProveCommand::Result>& results) {
  std::map<int, Level> levels;
  for (const auto& r : results) {
    Level& l = levels[r.level];
    ++l.seeds;
    l.deaths += r.deaths;
    if (r.finished) {
      ++l.finished;
      l.seconds += r.seconds;
    }
  }
  // Lower limits for the axes, so levels without deaths or finishes still give a usable scale and
  // no division by zero.
  double mostDeaths = 1.0;
  double mostSeconds = 10.0;
  for (auto& [number, l] : levels) {
    l.deaths /= std::max(1, l.seeds);
    if (l.finished > 0) l.seconds /= l.finished;
    mostDeaths = std::max(mostDeaths, l.deaths);
    mostSeconds = std::max(mostSeconds, l.seconds);
  }
  const double deathsAxis = RoundAxis(mostDeaths, TICKS);
  const double secondsAxis = RoundAxis(mostSeconds, TICKS);

  Canvas canvas(WIDTH, HEIGHT, PAGE);
  const int x0 = LEFT;
  const int x1 = WIDTH - RIGHT;
  const int y0 = HEIGHT - BOTTOM;  // the plot's bottom
  const int y1 = TOP;              // its top
  const int plotHeight = y0 - y1;
  auto deathsY = [&](double v) { return y0 - static_cast<int>(std::lround(v / deathsAxis * plotHeight)); };
  auto secondsY = [&](double v) { return y0 - static_cast<int>(std::lround(v / secondsAxis * plotHeight)); };

  // Title and legend.
  const int seeds = levels.empty() ? 0 : levels.begin()->second.seeds;
  const std::string title = levels.empty() ? "NO LEVELS PLAYED"
                                           : "AUTOPILOT OVER LEVELS " + std::to_string(levels.begin()->first) + "-" +
                                                 std::to_string(levels.rbegin()->first) + ", " + std::to_string(seeds) +
                                                 (seeds == 1 ? " SEED" : " SEEDS");
  canvas.Text((WIDTH - Canvas::TextWidth(title, 3)) / 2, 18, title, INK, 3);
  int legendX = LEFT;
  const int legendY = 56;
  canvas.Fill(legendX, legendY, legendX + 20, legendY + 13, DEATHS);
  canvas.Text(legendX + 28, legendY, "DEATHS PER SEED (MEAN)", INK, 2);
  legendX += 28 + Canvas::TextWidth("DEATHS PER SEED (MEAN)", 2) + 40;
  canvas.Line(legendX, legendY + 7, legendX + 24, legendY + 7, SECONDS, 3);
  canvas.Text(legendX + 32, legendY, "SECONDS TO FINISH (MEAN)", INK, 2);
  legendX += 32 + Canvas::TextWidth("SECONDS TO FINISH (MEAN)", 2) + 40;
  canvas.Text(legendX, legendY, "X", UNFINISHED, 2);
  canvas.Text(legendX + 20, legendY, "A SEED DID NOT FINISH", INK, 2);

  // Grid and the two value axes.
  for (int i = 0; i <= TICKS; ++i) {
    const double deaths = deathsAxis * i / TICKS;
    const int y = deathsY(deaths);
    if (i > 0) canvas.Line(x0 + 1, y, x1 - 1, y, GRID);
    const std::string left = Number(deaths);
    canvas.Text(x0 - 10 - Canvas::TextWidth(left, 2), y - 7, left, DEATHS, 2);
    const std::string right = Number(secondsAxis * i / TICKS);
    canvas.Text(x1 + 10, y - 7, right, SECONDS, 2);
  }
  canvas.TextUp(16, y0 - (plotHeight - Canvas::TextWidth("DEATHS", 2)) / 2, "DEATHS", DEATHS, 2);
  canvas.TextUp(WIDTH - 30, y0 - (plotHeight - Canvas::TextWidth("SECONDS", 2)) / 2, "SECONDS", SECONDS, 2);

  // Bars, the time line and the level axis.
  const int count = levels.empty() ? 1 : levels.rbegin()->first - levels.begin()->first + 1;
  const int first = levels.empty() ? 1 : levels.begin()->first;
  // Slots follow the level numbers, not the count of results, so a level without results leaves a
  // gap: levels 3 and 7 alone give 5 slots.
  const double slot = static_cast<double>(x1 - x0) / count;
  // Takes the first step whose slots together hold the widest label. With 15 pixel slots and 50
  // pixels needed, 1 and 2 give 15 and 30, so 5 is used.
  const int labelEvery = [&] {
    const double widest = Canvas::TextWidth(std::to_string(first + count - 1), 2) + 16;
    for (int every : {1, 2, 5, 10, 20, 50, 100, 200, 500, 1000}) {
      if (slot * every >= widest) return every;
    }
    return 1000;
  }();
  auto centre = [&](int level) { return x0 + static_cast<int>(std::lround((level - first + 0.5) * slot)); };
  const int barHalf = std::max(1, static_cast<int>(slot * 0.35));
  for (const auto& [number, l] : levels) {
    const int x = centre(number);
    if (l.deaths > 0.0) canvas.Fill(x - barHalf, deathsY(l.deaths), x + barHalf, y0 - 1, DEATHS);
    // The mark sits 20 pixels above the bar but no higher than 18 above the plot: a full bar at
    // row 90 would put it at 70, so 72 is used.
    if (l.finished < l.seeds) canvas.Text(x - 5, std::max(y1 - 18, deathsY(l.deaths) - 20), "X", UNFINISHED, 2);
  }
  bool drawn = false;
  int lastX = 0, lastY = 0;
  for (const auto& [number, l] : levels) {
    // No finish means no mean time, so the line breaks here and starts afresh at the next finished
    // level.
    if (l.finished == 0) {
      drawn = false;
      continue;
    }
    const int x = centre(number);
    const int y = secondsY(l.seconds);
    if (drawn) canvas.Line(lastX, lastY, x, y, SECONDS, 3);
    canvas.Fill(x - 3, y - 3, x + 3, y + 3, SECONDS);
    drawn = true;
    lastX = x;
    lastY = y;
  }
  canvas.Line(x0, y0, x1, y0, INK, 2);
  canvas.Line(x0, y0, x0, y1, INK, 2);
  canvas.Line(x1, y0, x1, y1, INK, 2);
  // Round numbers, and the first level when it stands clear of the first of them.
  const double labelWidth = Canvas::TextWidth(std::to_string(first + count - 1), 2) + 12;
  // Starting at 1 with a label every 5, the gap to 5 is 4 slots; starting at 4 it is 1 slot, and
  // the first label is dropped if that is too narrow.
  const bool firstClear = first % labelEvery == 0 || (labelEvery - first % labelEvery) * slot >= labelWidth;
  for (int level = first; level < first + count; ++level) {
    if (level % labelEvery != 0 && !(level == first && firstClear)) continue;
    const int x = centre(level);
    canvas.Line(x, y0, x, y0 + 6, INK, 2);
    const std::string label = std::to_string(level);
    canvas.Text(x - Canvas::TextWidth(label, 2) / 2, y0 + 14, label, INK, 2);
  }
  canvas.Text((x0 + x1 - Canvas::TextWidth("LEVEL", 2)) / 2, y0 + 44, "LEVEL", INK, 2);
  return canvas;
}

}  // namespace ProveChart
