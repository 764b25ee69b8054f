#pragma once
// What running a transaction from a command line needs besides the run
// itself: the arguments of `tallow-run`, its help text, the check that names
// a path which cannot be run (also used by the explorer's own command line),
// and the exit codes.
#include <optional>
#include <string>
#include <string_view>

#include "transactions/TransactionRun.h"

namespace tallow {

struct RunArguments {
  std::string path;   // the transaction file, as given
  bool quiet = false;  // no progress bar
  bool help = false;
  bool version = false;
  std::string error;  // a wrong command line: what is wrong
};

RunArguments ParseRunArguments(int argc, const char* const* argv);
// "Usage: tallow-run [OPTION]... FILE.ftx" and the options, for --help.
std::string RunUsage();

// Why the transaction at `devicePath` cannot be run — it does not exist, is
// a folder, or is not a transaction file — naming the path; nothing when it
// can. Never creates the file. The message names `shownPath` when given (a
// terminal user's own spelling of the path), the device path otherwise.
std::optional<std::string> TransactionPathProblem(std::string_view devicePath,
                                                  const std::string& shownPath = {});

// 0 all done, 1 some records failed, 2 nothing was run.
inline constexpr int kExitAllDone = 0;
inline constexpr int kExitSomeFailed = 1;
inline constexpr int kExitNotRun = 2;
int ExitCodeOf(TransactionOutcome outcome);

}  // namespace tallow
