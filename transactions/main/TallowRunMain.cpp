// tallow-run: runs one automatic transaction with no display, for the
// terminal and for cron. Messages go to standard error, a progress line to
// standard output when it is a terminal; the exit code says how it went.
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <filesystem>
#include <iostream>

#include "app/CBrindleApp.h"
#include "fw/ScopedBackend.h"
#include "ftp/FtpSession.h"
#include "ftp/FtpSessionLogIn.h"
#include "model/Clipboard.h"
#include "ops/JobEngine.h"
#include "platform/DevicePath.h"
#include "platform/NetworkInit.h"
#include "transactions/CommandLineRun.h"
#include "transactions/TerminalRun.h"

namespace {

tallow::CancelToken* interruptToken = nullptr;

// Ctrl-C stops the transfer after its block, as the window's Cancel does:
// what arrived is kept, and the record is left for "Try To Recover...".
void OnInterrupt(int) {
  if (interruptToken != nullptr) interruptToken->Request();
}

// A path typed on the command line counts from the working folder.
std::string AbsolutePath(const std::string& typed) {
  std::error_code error;
  const std::filesystem::path absolute = std::filesystem::absolute(typed, error);
  return error ? typed : absolute.lexically_normal().string();
}

}  // namespace

int main(int argc, char** argv) {
  using namespace tallow;
  const RunArguments arguments = ParseRunArguments(argc, argv);
  if (arguments.help) {
    std::cout << RunUsage();
    return kExitAllDone;
  }
  if (arguments.version) {
    std::cout << "tallow-run 1.1\n";
    return kExitAllDone;
  }
  if (!arguments.error.empty()) {
    std::cerr << "tallow-run: " << arguments.error << "\nTry 'tallow-run --help'.\n";
    return kExitNotRun;
  }

  // The program's own paths count from the device root.
  const std::string shown = AbsolutePath(arguments.path);
  const std::string path = platform::ToDevicePath(shown);
  if (auto problem = TransactionPathProblem(path, shown)) {
    std::cerr << "tallow-run: " << *problem << "\n";
    return kExitNotRun;
  }

  const bool drawProgress = !arguments.quiet && isatty(STDOUT_FILENO);
  TerminalBackend terminal(drawProgress ? stdout : nullptr);
  fw::ScopedBackend backend(terminal);
  CBrindleApp app;
  app.LoadSettings();
  if (!platform::InitializeNetwork()) {
    std::cerr << "tallow-run: the network cannot be used\n";
    return kExitNotRun;
  }
  interruptToken = &app.cancel;
  std::signal(SIGINT, OnInterrupt);
  std::signal(SIGTERM, OnInterrupt);

  FtpSession session(app);
  TerminalPasswordPrompt prompt;
  FtpSessionLogIn logIn(session, prompt);
  Clipboard clipboard;
  JobEngine engine(session, clipboard);
  TransactionCommands transaction;
  if (!transaction.loadTransactionFrom(path)) return kExitNotRun;
  TransactionRunner runner(session, logIn, engine, clipboard, transaction);
  runner.alwaysAutoStart = true;
  const TransactionOutcome outcome = runner.executeTransaction();
  interruptToken = nullptr;
  return ExitCodeOf(outcome);
}
