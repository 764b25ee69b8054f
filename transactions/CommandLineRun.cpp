/*
 * Turns a tallow-run command line into RunArguments, gives its help text, checks whether a path
 * names a runnable transaction file, and maps a run's outcome to the process exit code. Messages
 * that name a path come from the string table, with the path put in place of their "%s".
 */
#include "transactions/CommandLineRun.h"

#include "app/StringTable.h"
#include "model/TransactionFile.h"
#include "platform/FileOps.h"

namespace tallow {
namespace {

// Only the first "%s" is replaced; a string without one comes back unchanged and does not show the
// path.
std::string WithPath(int id, const std::string& path) {
  std::string text = LoadResString(id);
  const size_t at = text.find("%s");
  if (at != std::string::npos) text.replace(at, 2, path);
  return text;
}

}  // namespace

RunArguments ParseRunArguments(int argc, const char* const* argv) {
  RunArguments arguments;
  bool optionsEnded = false;
  // Starts at 1 to skip the program name. When several problems occur, the last one found is the
  // error kept.
  for (int i = 1; i < argc; ++i) {
    const std::string_view argument = argv[i];
    // After "--" every argument is a path, so a file named "-x.ftx" can be given as "-- -x.ftx".
    if (!optionsEnded && argument == "--") {
      optionsEnded = true;
    } else if (!optionsEnded && (argument == "-h" || argument == "--help")) {
      arguments.help = true;
    } else if (!optionsEnded && argument == "--version") {
      arguments.version = true;
    } else if (!optionsEnded && (argument == "-q" || argument == "--quiet")) {
      arguments.quiet = true;
    } else if (!optionsEnded && argument.size() > 1 && argument.front() == '-') {
      arguments.error = "unknown option '" + std::string(argument) + "'";
    } else if (arguments.path.empty()) {
      arguments.path = argument;
    } else {
      arguments.error = "only one transaction file can be run at a time";
    }
  }
  if (arguments.path.empty() && arguments.error.empty() && !arguments.help && !arguments.version) {
    arguments.error = "no transaction file given";
  }
  return arguments;
}

std::string RunUsage() {
  return "Usage: tallow-run [OPTION]... FILE.ftx\n"
         "Run a Tallow automatic transaction without a window: log in to its server,\n"
         "upload and download what it records, write its report, and log out.\n"
         "\n"
         "  -q, --quiet    draw no progress bar\n"
         "  -h, --help     show this help and exit\n"
         "      --version  show the version and exit\n"
         "\n"
         "Existing files are replaced only when the transaction's \"Always Overwrite If\n"
         "File Exist\" option is set; otherwise they are skipped.\n"
         "\n"
         "Exit status: 0 if every record was done, 1 if some failed or broke off,\n"
         "2 if nothing was run (no such file, not a transaction, log-in failed).\n";
}

std::optional<std::string> TransactionPathProblem(std::string_view devicePath,
                                                  const std::string& shownPath) {
  const std::string path = TransactionFile::unquotedPath(devicePath);
  const std::string& shown = shownPath.empty() ? path : shownPath;
  // The folder test comes first so a folder gets its own message. An empty path counts as missing.
  if (platform::FolderExists(path)) return WithPath(IDS_TRANSACTION_PATH_IS_FOLDER, shown);
  if (path.empty() || !platform::PathExists(path)) {
    return WithPath(IDS_TRANSACTION_PATH_MISSING, shown);
  }
  TransactionFile file;
  // Opened without create and quietly, so the check neither makes a file nor shows a message box;
  // a readable header is what marks a transaction file.
  if (!file.open(path, /*create=*/false, /*quiet=*/true) || !file.readHeader()) {
    return WithPath(IDS_TRANSACTION_PATH_NOT_VALID, shown);
  }
  return std::nullopt;
}

int ExitCodeOf(TransactionOutcome outcome) {
  switch (outcome) {
    case TransactionOutcome::AllDone:
      return kExitAllDone;
    case TransactionOutcome::SomeFailed:
      return kExitSomeFailed;
    case TransactionOutcome::NotRun:
      break;
  }
  // NotRun, and any value outside the three enumerators, gives 2.
  return kExitNotRun;
}

}  // namespace tallow
