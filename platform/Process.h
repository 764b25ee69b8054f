#pragma once
// Processes: starting another program, and the file of the running one.
#include <string>

namespace platform {

// Starts the program at `path` as a new process with no arguments (its own
// path is its argv[0]), the environment and working folder of this process,
// and returns at once: the child is never waited for, and it is handed to the
// system so that it leaves no zombie behind. The path is used as given (no
// search of PATH, no shell), so names with blanks or quotes need no quoting.
// True when the program was started; false when it could not be (missing,
// not executable, not a program).
bool StartProgram(const std::string& path);

// The absolute path of the running program's own file (symbolic links
// resolved); empty when the system does not tell.
std::string RunningProgramPath();

}  // namespace platform
