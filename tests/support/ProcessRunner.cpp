/*
 * Runs a program through the shell and gathers its merged output, split lines and exit code.
 * RunProcess uses popen, which is enough for waiting. RunProcessSignalledAfter forks by itself
 * because it needs the process id to send a signal while the output is still arriving.
 */
#include "tests/support/ProcessRunner.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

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

// Single quotes keep everything literal except a single quote itself, so each one closes the
// string, adds an escaped quote and opens it again: it's becomes 'it'\''s'.
std::string ShellQuote(const std::string& argument) {
  std::string quoted = "'";
  for (char c : argument) {
    if (c == '\'') quoted += "'\\''";
    else quoted += c;
  }
  return quoted + "'";
}

namespace {

void SplitLines(ProcessResult& result) {
  std::istringstream lines(result.output);
  std::string line;
  while (std::getline(lines, line)) result.lines.push_back(line);
}

}  // namespace

ProcessResult RunProcessSignalledAfter(const std::string& executable, const std::string& arguments, const std::string& trigger,
                                       int signal, bool& signalled) {
  ProcessResult result;
  signalled = false;
  int out[2];
  if (pipe(out) != 0) return result;
  // exec makes the program replace the shell under the same process id, so the signal reaches the
  // program and not a shell around it.
  const std::string command = "exec " + ShellQuote(executable) + " " + arguments + " 2>&1";
  const pid_t pid = fork();
  if (pid < 0) {
    close(out[0]);
    close(out[1]);
    return result;
  }
  if (pid == 0) {
    dup2(out[1], STDOUT_FILENO);
    close(out[0]);
    close(out[1]);
    execl("/bin/sh", "sh", "-c", command.c_str(), static_cast<char*>(nullptr));
    // Reached only if the shell could not be started. _exit leaves the copied stdio buffers and
    // exit handlers of the parent alone.
    _exit(127);
  }
  // While the parent held this end open, read would never report the end of the output.
  close(out[1]);
  std::array<char, 4096> buffer;
  size_t lineStart = 0;
  ssize_t n;
  while ((n = read(out[0], buffer.data(), buffer.size())) > 0) {
    result.output.append(buffer.data(), static_cast<size_t>(n));
    // lineStart stays at the beginning of an unfinished line, so a trigger that arrives as "rea"
    // and then "dy\n" is still matched as "ready".
    for (size_t end; !signalled && (end = result.output.find('\n', lineStart)) != std::string::npos; lineStart = end + 1) {
      if (result.output.compare(lineStart, end - lineStart, trigger) == 0) {
        kill(pid, signal);
        signalled = true;
      }
    }
  }
  close(out[0]);
  int status = 0;
  waitpid(pid, &status, 0);
  result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  SplitLines(result);
  return result;
}

ProcessResult RunProcess(const std::string& executable, const std::string& arguments) {
  ProcessResult result;
  const std::string command = ShellQuote(executable) + " " + arguments + " 2>&1";
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return result;
  std::array<char, 4096> buffer;
  size_t n;
  while ((n = fread(buffer.data(), 1, buffer.size(), pipe)) > 0) result.output.append(buffer.data(), n);
  const int status = pclose(pipe);
  result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  SplitLines(result);
  return result;
}

}  // namespace testing_support
