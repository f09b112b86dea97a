#include "app/main/StatsReport.h"

#include <cstdio>
#include <utility>

#if defined(__EMSCRIPTEN__)
#include <emscripten.h>

#include "app/autopilot/InterfaceDump.h"
#include "engine/platform/SafeArea.h"
#endif

namespace Morvane::Gapdrive {
namespace {

std::function<nlohmann::json()>& Summary() {
  // Built on first use, so it starts empty and no static initialisation order matters.
  static std::function<nlohmann::json()> summary;
  return summary;
}

}  // namespace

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

/// Called by the page (Module.printInterface): what the interface shows now and the safe area
/// it keeps to, as one line "Interface {json}" (InterfaceDump::Read with "safe_area" [top,
/// right, bottom, left] in screen pixels), so a browser test can check the page's insets.
extern "C" EMSCRIPTEN_KEEPALIVE void gapdrive_print_interface() {
  nlohmann::json dump = Morvane::Gapdrive::InterfaceDump::Read();
  const engine::SafeAreaInsets insets = engine::CurrentSafeArea();
  dump["safe_area"] = {insets.top, insets.right, insets.bottom, insets.left};
  std::printf("Interface %s\n", dump.dump().c_str());
  std::fflush(stdout);
}
#endif
