#pragma once
// Runs another program to its end and keeps what it printed, for the few
// system tools the program talks to (NetworkManager's nmcli).
#include <string>
#include <vector>

namespace platform {

struct ProgramResult {
  bool started = false;  // false: missing, not executable, or not a program
  int exitCode = -1;     // -1 also when the program was ended by a signal
  std::string output;    // everything it wrote to standard output
  std::string errors;    // everything it wrote to standard error
};

// Runs `program` (looked up in PATH when it holds no "/") with `arguments`,
// standard input from /dev/null, and waits until it has ended. No shell is
// involved, so arguments need no quoting.
ProgramResult RunProgram(const std::string& program, const std::vector<std::string>& arguments);

}  // namespace platform
