#include "tools/LogCollector.h"

LogCollector::LogCollector() {
  engine::Log::SetConsoleEnabled(false);
  sinkId = engine::Log::AddSink(
      [this](const engine::LogEntry& entry) { entries.push_back({entry.level, std::string(entry.message)}); });
}

LogCollector::~LogCollector() {
  engine::Log::RemoveSink(sinkId);
  engine::Log::SetConsoleEnabled(true);
}
