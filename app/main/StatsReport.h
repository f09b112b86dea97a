#pragma once
// The run's statistics on the console, for a page: the browser build has no file a tester can
// open afterwards, so it prints the summary as one line "Stats {json}" at the end of the run
// and whenever the page calls Module.printStats(). Module.printInterface() prints what the
// interface shows ("Interface {json}") for the page's tests.

#include <functional>

#include <nlohmann/json.hpp>

namespace Morvane::Gapdrive {

#if defined(__EMSCRIPTEN__)
inline constexpr bool kStatsOnConsole = true;
#else
inline constexpr bool kStatsOnConsole = false;
#endif

/// Sets where the summary comes from (the run's statistics); none until set.
void SetStatsReport(std::function<nlohmann::json()> summary);
/// Prints "Stats " and the summary on one line; nothing before SetStatsReport.
void PrintStatsReport();

}  // namespace Morvane::Gapdrive
