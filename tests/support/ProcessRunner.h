#pragma once
// Runs a binary of the project and collects its exit status and output (standard output and
// standard error together), for end-to-end tests.

#include <string>
#include <vector>

namespace testing_support {

struct ProcessResult {
  int exitCode = -1;  // -1 when the process did not exit normally
  std::string output;
  std::vector<std::string> lines;
  /// True if some line equals `text` exactly.
  bool HasLine(const std::string& text) const;
  /// True if the output contains `fragment` anywhere.
  bool Contains(const std::string& fragment) const { return output.find(fragment) != std::string::npos; }
};

/// Runs `executable` with `arguments` (a shell-quoted argument string) and waits for it.
ProcessResult RunProcess(const std::string& executable, const std::string& arguments);

/// Runs `executable` like RunProcess and sends it `signal` once, as soon as it has written a line
/// equal to `trigger`; `signalled` tells whether the line came.
ProcessResult RunProcessSignalledAfter(const std::string& executable, const std::string& arguments, const std::string& trigger,
                                       int signal, bool& signalled);

/// Quotes one argument for the shell.
std::string ShellQuote(const std::string& argument);

}  // namespace testing_support
