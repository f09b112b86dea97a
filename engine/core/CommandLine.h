#pragma once
// A small option parser shared by the game and the tools: "--name VALUE" or "--name=VALUE"
// options, flags, and positional arguments, with generated usage text. Parse errors are
// reported as text so that the caller can print the usage and exit with status 2.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class CommandLine {
 public:
  /// Returns an error message, or an empty string when the value was accepted.
  using ValueHandler = std::function<std::string(std::string_view value)>;

  explicit CommandLine(std::string program, std::string summary);

  void AddFlag(std::string name, std::string help, std::function<void()> onSet);
  void AddOption(std::string name, std::string valueName, std::string help, ValueHandler onValue);
  /// Accepts positional arguments (otherwise they are an error).
  void AllowPositional(std::string valueName, std::string help);

  /// Parses argv[1..]; false with `Error()` set on a malformed or unknown option.
  bool Parse(int argc, const char* const* argv);
  bool Parse(const std::vector<std::string>& args);
  const std::string& Error() const { return error_; }
  bool HelpRequested() const { return help_; }
  const std::vector<std::string>& Positional() const { return positional_; }
  std::string Usage() const;

  /// Helpers for common value types; each reports a clear error for malformed input.
  static std::string ParseInt(std::string_view text, long long minValue, long long maxValue, long long& out);
  static std::string ParseFloat(std::string_view text, double minValue, double maxValue, double& out);

 private:
  struct OptionInfo {
    std::string name;
    std::string valueName;
    std::string help;
    bool takesValue;
    std::function<void()> onFlag;
    ValueHandler onValue;
  };
  const OptionInfo* FindOption(std::string_view name) const;
  std::string program_;
  std::string summary_;
  std::vector<OptionInfo> options_;
  std::string positionalName_;
  std::string positionalHelp_;
  bool allowPositional_ = false;
  std::vector<std::string> positional_;
  std::string error_;
  bool help_ = false;
};

}  // namespace engine
