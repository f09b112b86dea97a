#include "tools/LogCollector.h"

namespace {
// Collectors nest (a check runs the level mapping inside its own collection); only the
// outermost one switches the console back on.
int liveCollectors = 0;
}  // namespace

LogCollector::LogCollector() {
  if (liveCollectors++ == 0) engine::Log::SetConsoleEnabled(false);
  sinkId = engine::Log::AddSink(
      [this](const engine::LogEntry& entry) { entries.push_back({entry.level, std::string(entry.message)}); });
}

LogCollector::~LogCollector() {
  engine::Log::RemoveSink(sinkId);
  if (--liveCollectors == 0) engine::Log::SetConsoleEnabled(true);
}
