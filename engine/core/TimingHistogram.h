#pragma once
// Durations kept as counts per whole microsecond instead of one value a frame, so timing a run
// costs the same memory after ten minutes as after ten hours. Percentiles and the maximum come
// out rounded to the microsecond, as the run statistics print them anyway.

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

namespace engine {

class TimingHistogram {
 public:
  /// Durations below this many microseconds are counted in a flat table; the rare longer ones in
  /// a sorted list with room for SLOW_ROOM different ones. Both are made with the histogram, so
  /// that counting a frame allocates nothing in a run being watched for that.
  static constexpr uint32_t FLAT_MICROS = 100000;
  static constexpr size_t SLOW_ROOM = 1024;

  TimingHistogram();
  /// Counts one duration of `millis` milliseconds (negative ones count as 0).
  void Add(float millis);
  /// Durations counted.
  size_t Count() const { return count_; }
  bool Empty() const { return count_ == 0; }
  /// Nearest-rank percentile (`fraction` clamped to [0, 1]) in milliseconds, rounded to the
  /// microsecond; 0 when empty.
  double Percentile(double fraction) const;
  /// The longest duration in milliseconds, rounded to the microsecond; 0 when empty.
  double Max() const { return static_cast<double>(maxMicros_) / 1000.0; }

 private:
  std::vector<uint32_t> flat_;
  std::vector<std::pair<uint64_t, uint32_t>> slow_;  // (microseconds, count), by duration
  size_t count_ = 0;
  uint64_t maxMicros_ = 0;
};

}  // namespace engine
