#pragma once

#include <string>
#include <vector>

#include "engine/core/Log.h"

/// Collects the engine's log entries while it lives and keeps them off the console, so that a
/// tool decides what its user sees.
class LogCollector {
 public:
  struct Entry {
    engine::LogLevel level;
    std::string message;
  };

  LogCollector();
  ~LogCollector();
  LogCollector(const LogCollector&) = delete;
  LogCollector& operator=(const LogCollector&) = delete;

  /// The entries since construction or the last Clear, oldest first.
  const std::vector<Entry>& Entries() const { return entries; }
  void Clear() { entries.clear(); }

 private:
  int sinkId;
  std::vector<Entry> entries;
};
