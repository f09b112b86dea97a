/*
 * Add counts each duration in a microsecond bin, and Percentile walks the bins upwards, flat table
 * first and then the slow list, until its running total reaches the wanted rank.
 */
#include "engine/core/TimingHistogram.h"

#include <algorithm>
#include <cmath>

namespace engine {

TimingHistogram::TimingHistogram() : flat_(FLAT_MICROS, 0) { slow_.reserve(SLOW_ROOM); }

void TimingHistogram::Add(float millis) {
  const double micros = std::round(static_cast<double>(millis) * 1000.0);
  // NaN fails this comparison too, so it counts as 0 and never reaches the cast.
  const uint64_t bin = micros > 0.0 ? static_cast<uint64_t>(micros) : 0;
  if (bin < FLAT_MICROS) {
    ++flat_[bin];
  } else {
    // Inserting at the lower bound keeps slow_ ascending, which Percentile's running total depends
    // on.
    auto at = std::lower_bound(slow_.begin(), slow_.end(), bin, [](const auto& entry, uint64_t b) { return entry.first < b; });
    if (at != slow_.end() && at->first == bin) {
      ++at->second;
    } else {
      slow_.insert(at, {bin, 1});
    }
  }
  ++count_;
  maxMicros_ = std::max(maxMicros_, bin);
}

double TimingHistogram::Percentile(double fraction) const {
  if (count_ == 0) return 0.0;
  fraction = std::clamp(fraction, 0.0, 1.0);
  // With 10 durations, 0.95 gives ceil(9.5), rank 10. The minimum of 1 makes fraction 0 return the
  // shortest duration; rank 0 would stop at bin 0 even if empty.
  const size_t rank = std::max<size_t>(1, static_cast<size_t>(std::ceil(fraction * static_cast<double>(count_))));
  size_t seen = 0;
  for (size_t bin = 0; bin < flat_.size(); ++bin) {
    seen += flat_[bin];
    if (seen >= rank) return static_cast<double>(bin) / 1000.0;
  }
  for (const auto& [bin, n] : slow_) {
    seen += n;
    if (seen >= rank) return static_cast<double>(bin) / 1000.0;
  }
  return Max();
}

}  // namespace engine
