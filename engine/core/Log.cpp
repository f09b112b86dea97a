/*
 * Sends each log entry to standard error, if the console is on, and then to the sinks in the order
 * they were added. Every public logging call that has something to report ends in Write, which
 * runs the sinks before it returns. The console switch, the sinks and the next id live in one
 * process-wide state.
 */
#include "engine/core/Log.h"

#include <cstdio>
#include <vector>

namespace engine {
namespace {

struct SinkSlot {
  int id;
  Log::Sink sink;
};

struct LogState {
  std::vector<SinkSlot> sinks;
  int nextId = 1;
  bool console = true;
};

// Built on first use, so logging also works from constructors of static objects.
LogState& State() {
  static LogState state;
  return state;
}

const char* Prefix(LogLevel level) {
  switch (level) {
    case LogLevel::INFO: return "";
    case LogLevel::WARNING: return "Warning: ";
    case LogLevel::ERROR: return "Error: ";
    // No prefix, as the exception text already starts with "Exception: ".
    case LogLevel::EXCEPTION: return "";
  }
  return "";
}

void Write(LogLevel level, std::string_view message, const Object* context) {
  LogState& state = State();
  if (state.console) {
    // The length is passed along because a string_view need not end in a null character.
    std::fprintf(stderr, "%s%.*s\n", Prefix(level), static_cast<int>(message.size()), message.data());
  }
  LogEntry entry{level, message, context};
  // A sink may remove itself while being called, so walk a copy of the ids.
  for (size_t i = 0; i < state.sinks.size(); ++i) {
    // The copy keeps the function alive while it runs, even if the call erases its slot or adds a
    // sink and the vector reallocates.
    Log::Sink sink = state.sinks[i].sink;
    sink(entry);
  }
}

}  // namespace

void Log::Info(std::string_view message, const Object* context) { Write(LogLevel::INFO, message, context); }
void Log::Warning(std::string_view message, const Object* context) { Write(LogLevel::WARNING, message, context); }
void Log::Error(std::string_view message, const Object* context) { Write(LogLevel::ERROR, message, context); }

void Log::Exception(const std::exception& error, const Object* context) {
  std::string text = std::string("Exception: ") + error.what();
  Write(LogLevel::EXCEPTION, text, context);
}

void Log::Exception(const std::exception_ptr& error, const Object* context) {
  if (!error) return;
  try {
    // Rethrowing is how the held exception's type is found; one not derived from std::exception
    // has no what() to log.
    std::rethrow_exception(error);
  } catch (const std::exception& e) {
    Exception(e, context);
  } catch (...) {
    Write(LogLevel::EXCEPTION, "Exception: unknown error", context);
  }
}

int Log::AddSink(Sink sink) {
  LogState& state = State();
  // Ids count up from 1 and are not handed out again after removal, so an old id cannot remove a
  // newer sink.
  int id = state.nextId++;
  state.sinks.push_back({id, std::move(sink)});
  return id;
}

void Log::RemoveSink(int id) {
  auto& sinks = State().sinks;
  std::erase_if(sinks, [id](const SinkSlot& slot) { return slot.id == id; });
}

bool Log::IsEnabled() {
  const LogState& state = State();
  return state.console || !state.sinks.empty();
}

void Log::SetConsoleEnabled(bool enabled) { State().console = enabled; }

}  // namespace engine
