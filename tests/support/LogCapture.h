#pragma once
// Captures log lines for assertions and keeps the console quiet while it lives.

#include <string>
#include <vector>

#include "engine/core/Log.h"

namespace testing_support {

class LogCapture {
 public:
  LogCapture();
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  struct Line {
    engine::LogLevel level;
    std::string text;
  };
  const std::vector<Line>& Lines() const { return lines_; }
  /// Just the texts, in order.
  std::vector<std::string> Texts() const;
  /// True if some line equals `text` exactly.
  bool Has(const std::string& text) const;
  /// True if some line contains `fragment`.
  bool HasFragment(const std::string& fragment) const;
  /// Number of lines equal to `text`.
  int Count(const std::string& text) const;
  /// Texts of the lines of one level.
  std::vector<std::string> Of(engine::LogLevel level) const;
  void Clear() { lines_.clear(); }

 private:
  int sink_;
  std::vector<Line> lines_;
};

}  // namespace testing_support
