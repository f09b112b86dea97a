/*
 * Collects log entries through a sink registered for the object's lifetime, and answers questions
 * about them by scanning the list.
 */
#include "tests/support/LogCapture.h"

#include <algorithm>

namespace testing_support {

LogCapture::LogCapture() {
  engine::Log::SetConsoleEnabled(false);
  // The sink holds this object's address, so the destructor must remove it and the object cannot
  // be copied. The message is copied into a string of its own to outlast the call.
  sink_ = engine::Log::AddSink([this](const engine::LogEntry& e) { lines_.push_back({e.level, std::string(e.message)}); });
}

LogCapture::~LogCapture() {
  engine::Log::RemoveSink(sink_);
  engine::Log::SetConsoleEnabled(true);
}

std::vector<std::string> LogCapture::Texts() const {
  std::vector<std::string> out;
  for (const auto& l : lines_) out.push_back(l.text);
  return out;
}

bool LogCapture::Has(const std::string& text) const { return Count(text) > 0; }

bool LogCapture::HasFragment(const std::string& fragment) const {
  return std::any_of(lines_.begin(), lines_.end(), [&](const Line& l) { return l.text.find(fragment) != std::string::npos; });
}

int LogCapture::Count(const std::string& text) const {
  return static_cast<int>(std::count_if(lines_.begin(), lines_.end(), [&](const Line& l) { return l.text == text; }));
}

std::vector<std::string> LogCapture::Of(engine::LogLevel level) const {
  std::vector<std::string> out;
  for (const auto& l : lines_) {
    if (l.level == level) out.push_back(l.text);
  }
  return out;
}

}  // namespace testing_support
