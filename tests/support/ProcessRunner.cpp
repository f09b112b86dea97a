/*
 * Runs a command through the shell, collects its output until the pipe closes, then takes the exit
 * code and splits the text into lines.
 */
#include "tests/support/ProcessRunner.h"

#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <sstream>

namespace testing_support {

bool ProcessResult::HasLine(const std::string& text) const {
  for (const auto& l : lines) {
    if (l == text) return true;
  }
  return false;
}

std::string ShellQuote(const std::string& argument) {
  std::string quoted = "'";
  for (char c : argument) {
    // A single quote cannot be escaped inside single quotes, so the quoting is closed, an escaped
    // quote added and quoting reopened: it's becomes 'it'\''s'.
    if (c == '\'') quoted += "'\\''";
    else quoted += c;
  }
  return quoted + "'";
}

ProcessResult RunProcess(const std::string& executable, const std::string& arguments) {
  ProcessResult result;
  // Only the executable is quoted here; arguments reach the shell as they are.
  const std::string command = ShellQuote(executable) + " " + arguments + " 2>&1";
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return result;
  std::array<char, 4096> buffer;
  size_t n;
  while ((n = fread(buffer.data(), 1, buffer.size(), pipe)) > 0) result.output.append(buffer.data(), n);
  const int status = pclose(pipe);
  result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  std::istringstream lines(result.output);
  std::string line;
  while (std::getline(lines, line)) result.lines.push_back(line);
  return result;
}

}  // namespace testing_support
