/*
 * Parses arguments against registered options and prints a usage text from the same list. Flags
 * and options are added first, then Parse walks the arguments and calls their handlers as it meets
 * them. The first problem stops it with a message in `error_`. ParseInt and ParseFloat are helpers
 * that report in the way a ValueHandler does: an empty string means success.
 */
#include "engine/core/CommandLine.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <sstream>

namespace engine {

CommandLine::CommandLine(std::string program, std::string summary)
    : program_(std::move(program)), summary_(std::move(summary)) {}

void CommandLine::AddFlag(std::string name, std::string help, std::function<void()> onSet) {
  // `takesValue` decides which handler Parse calls; the other one stays null.
  options_.push_back({std::move(name), "", std::move(help), false, std::move(onSet), nullptr});
}

void CommandLine::AddOption(std::string name, std::string valueName, std::string help, ValueHandler onValue) {
  options_.push_back({std::move(name), std::move(valueName), std::move(help), true, nullptr, std::move(onValue)});
}

void CommandLine::AllowPositional(std::string valueName, std::string help) {
  allowPositional_ = true;
  positionalName_ = std::move(valueName);
  positionalHelp_ = std::move(help);
}

// With duplicate names the first one registered wins. The pointer leads into `options_`, so adding
// an option may invalidate it.
const CommandLine::OptionInfo* CommandLine::FindOption(std::string_view name) const {
  for (const auto& s : options_) {
    if (s.name == name) return &s;
  }
  return nullptr;
}

bool CommandLine::Parse(int argc, const char* const* argv) {
  std::vector<std::string> args;
  // Skips argv[0], the program's own name.
  for (int i = 1; i < argc; ++i) args.emplace_back(argv[i]);
  return Parse(args);
}

// Handlers run at once, so options before a faulty one have already taken effect when this returns
// false.
bool CommandLine::Parse(const std::vector<std::string>& args) {
  error_.clear();
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    if (arg == "--help" || arg == "-h") {
      help_ = true;
      continue;
    }
    if (arg.rfind("--", 0) != 0 || arg == "--") {
      // A lone "-" counts as positional, while "-x", "-5" and "--" are refused even where
      // positionals are allowed.
      if (!allowPositional_ || (arg.size() > 1 && arg[0] == '-' && arg != "-")) {
        error_ = "unexpected argument '" + arg + "'";
        return false;
      }
      positional_.push_back(arg);
      continue;
    }
    std::string name = arg;
    std::string value;
    bool inlineValue = false;
    // Splits at the first '=', so "--set=a=b" gives the value "a=b".
    if (size_t eq = arg.find('='); eq != std::string::npos) {
      name = arg.substr(0, eq);
      value = arg.substr(eq + 1);
      inlineValue = true;
    }
    const OptionInfo* option = FindOption(name);
    if (!option) {
      error_ = "unknown option '" + name + "'";
      return false;
    }
    if (!option->takesValue) {
      // A browser page hands its query string over as "--name=value", so a flag also reads
      // "=1" or "=true" as set and "=0" or "=false" as left alone.
      if (inlineValue && value != "1" && value != "true" && value != "0" && value != "false") {
        error_ = "option '" + name + "' takes no value";
        return false;
      }
      if (!inlineValue || value == "1" || value == "true") option->onFlag();
      continue;
    }
    if (!inlineValue) {
      if (i + 1 >= args.size()) {
        error_ = "option '" + name + "' needs a value (" + option->valueName + ")";
        return false;
      }
      // The next argument is taken whatever it looks like, even when it begins with "--"; the
      // increment keeps the loop from reading it again.
      value = args[++i];
    }
    std::string problem = option->onValue(value);
    if (!problem.empty()) {
      error_ = "option '" + name + "': " + problem;
      return false;
    }
  }
  return true;
}

std::string CommandLine::Usage() const {
  std::ostringstream out;
  out << "Usage: " << program_ << " [options]";
  if (allowPositional_) out << " [" << positionalName_ << "...]";
  out << "\n" << summary_ << "\n\nOptions:\n";
  auto line = [&out](const std::string& left, const std::string& help) {
    out << "  " << left;
    // Help starts in column 28, after the indent of 2: a left part of 10 characters gets 16
    // spaces, and one of 26 or more pushes its help to the next line.
    if (left.size() < 26) out << std::string(26 - left.size(), ' ');
    else out << "\n" << std::string(28, ' ');
    out << help << "\n";
  };
  for (const auto& s : options_) line(s.takesValue ? s.name + " " + s.valueName : s.name, s.help);
  // Listed by hand because Parse handles it without an entry in `options_`.
  line("--help", "show this help and exit");
  if (allowPositional_) line(positionalName_, positionalHelp_);
  return out.str();
}

std::string CommandLine::ParseInt(std::string_view text, long long minValue, long long maxValue, long long& out) {
  // strtoll needs a terminated string, which a string_view does not promise.
  std::string s(text);
  // Checked apart, since for empty text strtoll stops at the very end and would pass the test
  // below as 0.
  if (s.empty()) return "expected a whole number";
  char* end = nullptr;
  // strtoll sets errno on overflow but does not clear it, so an old error would spoil the test.
  errno = 0;
  long long v = std::strtoll(s.c_str(), &end, 10);
  // `end` must reach the last character, which rejects "12x".
  if (errno != 0 || end != s.c_str() + s.size()) return "'" + s + "' is not a whole number";
  if (v < minValue || v > maxValue) {
    return "'" + s + "' is out of range (" + std::to_string(minValue) + " to " + std::to_string(maxValue) + ")";
  }
  // `out` is written only on success, so a caller's default survives bad input.
  out = v;
  return {};
}

std::string CommandLine::ParseFloat(std::string_view text, double minValue, double maxValue, double& out) {
  std::string s(text);
  if (s.empty()) return "expected a number";
  char* end = nullptr;
  errno = 0;
  double v = std::strtod(s.c_str(), &end);
  // strtod also reads "inf" and "nan". A NaN would slip through the range test, as both
  // comparisons are false for it.
  if (errno != 0 || end != s.c_str() + s.size() || !std::isfinite(v)) return "'" + s + "' is not a number";
  if (v < minValue || v > maxValue) return "'" + s + "' is out of range";
  out = v;
  return {};
}

}  // namespace engine
