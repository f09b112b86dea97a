#include "app/main/StatsReport.h"

#include <cstdio>
#include <utility>

#if defined(__EMSCRIPTEN__)
#include <emscripten.h>
#endif

namespace Morvane::Gapdrive {
namespace {

std::function<nlohmann::json()>& Summary() {
  static std::function<nlohmann::json()> summary;
  return summary;
}

}  // namespace

void AddTimings(nlohmann::json& summary, const std::string& name, const engine::TimingHistogram& timings) {
  const bool none = timings.Empty();
  summary[name + "_p50"] = none ? nlohmann::json(nullptr) : nlohmann::json(timings.Percentile(0.5));
  summary[name + "_p99"] = none ? nlohmann::json(nullptr) : nlohmann::json(timings.Percentile(0.99));
  summary[name + "_max"] = none ? nlohmann::json(nullptr) : nlohmann::json(timings.Max());
}

void SetStatsReport(std::function<nlohmann::json()> summary) { Summary() = std::move(summary); }

void PrintStatsReport() {
  if (!Summary()) return;
  std::printf("Stats %s\n", Summary()().dump().c_str());
  std::fflush(stdout);
}

}  // namespace Morvane::Gapdrive

#if defined(__EMSCRIPTEN__)
/// Called by the page (Module.printStats).
extern "C" EMSCRIPTEN_KEEPALIVE void gapdrive_print_stats() { Morvane::Gapdrive::PrintStatsReport(); }
#endif
