#pragma once
// Process-wide log with pluggable sinks. The default sink writes to standard error; tests add a
// capturing sink (tests/support/LogCapture.h) and assert exact lines.

#include <exception>
#include <functional>
#include <string>
#include <string_view>

namespace engine {

class Object;

/// Severity of a log entry.
enum class LogLevel { INFO, WARNING, ERROR, EXCEPTION };

/// One entry as delivered to sinks. `context` may be null; it is only valid during the call.
struct LogEntry {
  LogLevel level;
  std::string_view message;
  const Object* context;
};

/// Static log facade. Safe to call before any engine exists.
class Log {
 public:
  using Sink = std::function<void(const LogEntry&)>;

  static void Info(std::string_view message, const Object* context = nullptr);
  static void Warning(std::string_view message, const Object* context = nullptr);
  static void Error(std::string_view message, const Object* context = nullptr);
  /// Logs an exception with its message, as "Exception: <what>".
  static void Exception(const std::exception& error, const Object* context = nullptr);
  /// Logs whatever `error` holds; a null pointer logs nothing.
  static void Exception(const std::exception_ptr& error, const Object* context = nullptr);

  /// Adds a sink; returns an id for RemoveSink.
  static int AddSink(Sink sink);
  static void RemoveSink(int id);
  /// True when an entry written now would reach the console or a sink; a caller whose message
  /// costs something to build checks this first.
  static bool IsEnabled();
  /// Switches the standard-error sink on or off (tests switch it off to keep output short).
  static void SetConsoleEnabled(bool enabled);
};

}  // namespace engine
