// tallow-run, the program, against real servers on 127.0.0.1: what it
// transfers, what it prints and the exit code that cron sees.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <string>

#include "tests/ftp/RealServerFixture.h"
#include "transactions/TransactionCommands.h"
#include "transactions/TransactionRun.h"

namespace tallow::test {
namespace {

namespace fs = std::filesystem;

// exitCode stays -1 when popen fails or the shell did not exit normally.
struct Ran {
  int exitCode = -1;
  std::string out;  // standard output and standard error together
};

// Runs tallow-run (beside this test in the build's bin folder) with the
// sandbox's environment, from the device root as working folder.
Ran RunTallowRun(const std::string& arguments, const std::string& workingFolder) {
  // /proc/self/exe resolves to this test binary, so tallow-run is looked up in the same folder.
  const fs::path program = fs::read_symlink("/proc/self/exe").parent_path() / "tallow-run";
  // The paths are single-quoted, while arguments go in unquoted so a test can pass several words
  // ("-q path"). Standard input comes from /dev/null so the program can never wait for input.
  const std::string command = "cd '" + workingFolder + "' && '" + program.string() + "' " +
                              arguments + " </dev/null 2>&1";
  Ran ran;
  FILE* pipe = popen(command.c_str(), "r");
  if (pipe == nullptr) return ran;
  std::array<char, 4096> buffer{};
  while (size_t got = fread(buffer.data(), 1, buffer.size(), pipe)) ran.out.append(buffer.data(), got);
  // pclose returns the shell's wait status. With && that is tallow-run's own exit code, or the
  // failed cd's.
  const int status = pclose(pipe);
  ran.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return ran;
}

// A SessionLogIn whose LogIn always reports Failed. Record only sets its account before appending
// records.
class NoLogIn : public SessionLogIn {
 public:
  FtpAccount& currentAccount() override { return account; }
  LogInOutcome LogIn(const LogInRequest&) override { return LogInOutcome::Failed; }
  const std::string& LastMessage() const override { return message; }
  FtpAccount account;
  std::string message;
};

class TallowRunTest : public RealServerFixture {
 protected:
  void SetUp() override {
    RealServerFixture::SetUp();
    // Without a server nothing is prepared here, and the base fixture's SetUp decides what happens
    // to the test.
    if (!server) return;
    fs::create_directories(Served("pub/tree"));
    WriteFile(Served("pub/tree/e.txt"), "e1");
    fs::create_directories(Served("in"));
    fs::create_directories(sandbox.Device("dst"));
    WriteFile(sandbox.Device("a.txt"), "a1");
    server->HandRootToServerUser();
  }

  // A transaction on `password`'s account that downloads pub/tree into dst
  // and uploads a.txt (and, with `missing`, a file that does not exist) into in.
  void Record(const std::string& password, bool missing = false) {
    const FtpAccount account{"127.0.0.1:" + std::to_string(server->port()), RealFtpServer::kUser,
                             password};
    // The New dialog is given "\\plan.ftx" at the device root, which is why the tests run
    // "plan.ftx" from sandbox.deviceRoot().
    ui.ScriptFileChoice("\\plan.ftx");
    ASSERT_TRUE(transaction.newTransaction(account));
    recorder.account = account;
    // Two dialogs are scripted, one for each appendTransaction call below, and both are accepted
    // with OK.
    for (int i = 0; i < 2; ++i)
      ui.ScriptDialog("Append Transaction", [](fw::Dialog& d) { d.UserPress(fw::kIdOk); });
    clipboard.add("tree", "pub/tree", kFtpFolder);
    ASSERT_TRUE(runner.appendTransaction("dst", Side::Local, false));
    // The clipboard is cleared so the second append carries only the local files, not the FTP
    // folder.
    clipboard.clear();
    clipboard.add("a.txt", "a.txt", kLocalFile);
    if (missing) clipboard.add("gone.txt", "gone.txt", kLocalFile);
    ASSERT_TRUE(runner.appendTransaction("in", Side::Ftp, false));
  }

  Clipboard clipboard;
  JobEngine engine{session, clipboard};
  TransactionCommands transaction;
  NoLogIn recorder;
  TransactionRunner runner{session, recorder, engine, clipboard, transaction};
};

TEST_P(TallowRunTest, RunsATransactionAndTellsByItsExitCode) {
  Record(RealFtpServer::kPassword);
  Ran ran = RunTallowRun("plan.ftx", sandbox.deviceRoot());
  EXPECT_EQ(ran.exitCode, 0) << ran.out;
  EXPECT_EQ(ReadFile(sandbox.Device("dst/tree/e.txt")), "e1");
  EXPECT_EQ(ReadFile(Served("in/a.txt")), "a1");

  // A record that cannot be done: exit code 1, the rest still done.
  fs::remove(Served("in/a.txt"));
  // in/a.txt was removed first, so the check below proves that this run uploaded it again even
  // though gone.txt failed.
  Record(RealFtpServer::kPassword, /*missing=*/true);
  // An absolute plan path with "/" as the working folder shows the file is found without relying
  // on the working folder.
  ran = RunTallowRun("-q " + sandbox.Device("plan.ftx"), "/");
  EXPECT_EQ(ran.exitCode, 1) << ran.out;
  EXPECT_EQ(ReadFile(Served("in/a.txt")), "a1");
}

TEST_P(TallowRunTest, ALogInThatFailsRunsNothing) {
  Record("not-the-password");
  const Ran ran = RunTallowRun("plan.ftx", sandbox.deviceRoot());
  // A failed log-in gives 2, not 1, and the message starts with the program's name.
  EXPECT_EQ(ran.exitCode, 2) << ran.out;
  EXPECT_NE(ran.out.find("tallow-run: "), std::string::npos) << ran.out;
  EXPECT_FALSE(fs::exists(Served("in/a.txt")));
}

// Every TEST_P above runs once against each server kind, with each instance named by ServerName.
INSTANTIATE_TEST_SUITE_P(Servers, TallowRunTest,
                         ::testing::Values(RealFtpServer::Kind::Vsftpd,
                                           RealFtpServer::Kind::Pyftpdlib),
                         ServerName);

// Paths that cannot be run are named in the message; nothing is created.
TEST(TallowRunArgumentsTest, BadPathsAndCommandLinesExitWithTwo) {
  Sandbox sandbox;
  fs::create_directories(sandbox.Device("plans"));
  WriteFile(sandbox.Device("notes.txt"), "not a transaction");
  const struct {
    std::string arguments;
    std::string says;
  } cases[] = {
      {"missing.ftx", "The transaction file \"" + sandbox.Device("missing.ftx") + "\" does not exist."},
      {"plans", "\"" + sandbox.Device("plans") + "\" is a folder, not a transaction file."},
      {"notes.txt", "\"" + sandbox.Device("notes.txt") + "\" is not a transaction file."},
      {"", "no transaction file given"},
      {"--bogus x.ftx", "unknown option '--bogus'"},
  };
  for (const auto& c : cases) {
    const Ran ran = RunTallowRun(c.arguments, sandbox.deviceRoot());
    EXPECT_EQ(ran.exitCode, 2) << c.arguments;
    EXPECT_NE(ran.out.find(c.says), std::string::npos) << c.arguments << ": " << ran.out;
  }
  EXPECT_FALSE(fs::exists(sandbox.Device("missing.ftx")));

  const Ran help = RunTallowRun("--help", sandbox.deviceRoot());
  EXPECT_EQ(help.exitCode, 0);
  // rfind with start 0 matches only at the very beginning, so this checks that the output opens
  // with the usage line.
  EXPECT_EQ(help.out.rfind("Usage: tallow-run [OPTION]... FILE.ftx", 0), 0u) << help.out;
}

}  // namespace
}  // namespace tallow::test
