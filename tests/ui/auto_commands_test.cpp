// The explorer's "&Auto" menu, "Try To Recover..." and the command-line run
// on the headless backend: the enable rules, the commands reaching the
// transaction file, and a command line that names something that cannot be
// run.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "accounts/AccountCommands.h"
#include "ftp/FtpSession.h"
#include "model/TransactionFile.h"
#include "ops/CTransferDlg.h"
#include "tests/support/RealFtpServer.h"
#include "tests/ui/ExplorerFixture.h"
#include "ui/CommandIds.h"
#include "ui/FtpAccess.h"

namespace tallow::test {
namespace {

namespace fs = std::filesystem;

// The fixture adds a start-up with a command line, a way to write a transaction file, and a filter
// for the warnings shown.
class AutoCommandsTest : public ExplorerFixture {
 protected:
  // Start-up with a command line, as main() passes it.
  void StartWith(const std::string& commandLine) {
    app = std::make_unique<CBrindleApp>();
    // argv[0] is the program name and argv[1] the path under test, so the count is always 2.
    const char* argv[] = {"tallow", commandLine.c_str()};
    // The command line is set before InitInstance, so start-up can act on it, as the command-line
    // tests below expect.
    app->SetCommandLine(2, argv);
    explorer = std::make_unique<Explorer>(*app);
    ASSERT_TRUE(app->InitInstance([this] { return explorer->Create(); }));
    frame().UserActivate();
    Idle();
  }
  // A transaction file below the device root with no records.
  void MakeTransaction(const std::string& relative, const TransactionHeader& header) {
    TransactionFile file;
    // Only the header is written, so executing such a file gets no further than its log-in, which
    // is all the command-line tests need.
    ASSERT_TRUE(file.open(relative, true, true));
    ASSERT_TRUE(file.writeHeader(header));
  }
  std::vector<fw::headless::ShownMessage> Exclamations() const {
    // Only exclamation boxes count, so other messages shown during start-up do not change the
    // counts the tests check.
    std::vector<fw::headless::ShownMessage> found;
    for (const auto& m : ui.messages())
      if (m.icon == fw::Icon::Exclamation) found.push_back(m);
    return found;
  }
};

// These seven commands are expected to be enabled only while a transaction is open and no paste
// runs; New and Load are checked separately because they stay enabled when nothing is open.
const fw::CommandId kNeedsOpen[] = {kCmdCloseTransaction,      kCmdAppendTransaction,
                                    kCmdClearTransaction,      kCmdExecuteTransaction,
                                    kCmdTransactionProperties, kCmdShowTransaction,
                                    kCmdViewTransactionReport};

TEST_F(AutoCommandsTest, EnableRulesFollowTheOpenTransactionAndTheRunningPaste) {
  Start();
  // The `when` label goes into each failure message, so a failing check names the state it was
  // made in.
  auto expectAll = [this](bool newLoad, bool others, const char* when) {
    Idle();  // the rules are evaluated at idle
    for (fw::CommandId id : {kCmdNewTransaction, kCmdLoadTransaction})
      EXPECT_EQ(frame().IsCommandEnabled(id), newLoad) << id << " " << when;
    for (fw::CommandId id : kNeedsOpen)
      EXPECT_EQ(frame().IsCommandEnabled(id), others) << id << " " << when;
  };
  expectAll(true, false, "nothing open");

  ui.ScriptFileChoice("\\t.ftx");
  ASSERT_TRUE(frame().UserChooseMenu(kCmdNewTransaction));
  ASSERT_TRUE(fs::exists(sandbox.Device("t.ftx")));
  EXPECT_EQ(doc().transaction.path(), "\\t.ftx");
  expectAll(true, true, "open");

  // Setting pasteRunning by hand stands in for a paste in progress; all nine commands, New and
  // Load included, must then be disabled.
  doc().pasteRunning = true;
  expectAll(false, false, "busy");
  doc().pasteRunning = false;

  // Close ends the open transaction, after which New and Load are enabled again and the other
  // seven are not.
  ASSERT_TRUE(frame().UserChooseMenu(kCmdCloseTransaction));
  expectAll(true, false, "closed");
  EXPECT_TRUE(fs::exists(sandbox.Device("t.ftx"))) << "Close leaves the file";
}

TEST_F(AutoCommandsTest, LoadRefusesAFileThatIsNoTransactionAndViewReportOpensTheReport) {
  Make("notes.txt");
  // A header-only plan is enough for Load to accept; notes.txt holds the single "x" that Make
  // writes and must be refused.
  MakeTransaction("\\plan.ftx", {"example.org", "bob", "pw", 0});
  Start();
  ui.ScriptFileChoice("\\notes.txt");
  frame().UserChooseMenu(kCmdLoadTransaction);
  ASSERT_FALSE(ui.messages().empty());
  EXPECT_EQ(ui.messages().back().text, "This is not valid transaction file!");
  EXPECT_FALSE(doc().transaction.isOpen());

  ui.ScriptFileChoice("\\plan.ftx");
  frame().UserChooseMenu(kCmdLoadTransaction);
  ASSERT_TRUE(doc().transaction.isOpen());
  std::string opened;
  // The launcher is replaced, so nothing is really opened and the test sees the path that View
  // Report hands over: the transaction's path with ".txt" appended.
  doc().fileLauncher = [&opened](const std::string& path, std::string*) {
    opened = path;
    return true;
  };
  frame().UserChooseMenu(kCmdViewTransactionReport);
  EXPECT_EQ(opened, "\\plan.ftx.txt");
}

// Append records the clipboard towards the document's destination after the
// "Append Transaction" question; Cancel records nothing.
TEST_F(AutoCommandsTest, AppendRecordsTheSchemeAfterTheQuestion) {
  Make("src/");
  Make("src/a.txt");
  Make("dst/");
  Start();
  ui.ScriptFileChoice("\\t.ftx");
  ASSERT_TRUE(frame().UserChooseMenu(kCmdNewTransaction));
  // Neither view is active, so the test sets the destination itself through destFolder and
  // destKind.
  doc().treeActive = doc().listActive = false;
  doc().clipboard.add("a.txt", "src\\a.txt", kLocalFile);
  doc().destFolder = "dst";
  doc().destKind = kLocalFolder;
  // Each call reopens and rewinds the file, so it reads what is on disk after the latest Append.
  auto records = [] {
    TransactionFile file;
    EXPECT_TRUE(file.open("\\t.ftx", false, true));
    EXPECT_TRUE(file.rewind());
    return file.readAllRecords();
  };

  ui.ScriptDialog("Append Transaction", [](fw::Dialog& d) { d.UserPress(fw::kIdCancel); });
  // The idle moment runs the enable rules, so Append, which needs an open transaction, is enabled
  // when it is chosen.
  Idle();
  frame().UserChooseMenu(kCmdAppendTransaction);
  EXPECT_TRUE(records().empty());

  ui.ScriptDialog("Append Transaction", [](fw::Dialog& d) { d.UserPress(fw::kIdOk); });
  frame().UserChooseMenu(kCmdAppendTransaction);
  const auto written = records();
  ASSERT_EQ(written.size(), 1u);
  // The paths are checked by substring, not as whole stored paths: the first holds the source file
  // and the second the destination folder.
  EXPECT_EQ(written[0].kind, RecordKind::LocalCopy);
  EXPECT_NE(written[0].firstPath.find("a.txt"), std::string::npos);
  EXPECT_NE(written[0].secondPath.find("dst"), std::string::npos);
  EXPECT_EQ(doc().clipboard.count(), 1u) << "the clipboard stays";
}

// Against a real server: New records the present account with its port, and
// executing with that account logged in runs without a new log-in and keeps
// the transaction open.
TEST_F(AutoCommandsTest, ExecuteWithThePresentAccountDownloadsAndStaysLoggedIn) {
  const auto kind = RealFtpServer::Preferred();
  // With no usable server on this machine the test is skipped, and the reason is reported, rather
  // than failing.
  if (std::string why = RealFtpServer::Unavailable(kind); !why.empty()) GTEST_SKIP() << why;
  RealFtpServer server(kind);
  WriteFile(server.root() + "/hello.txt", "hello\n");
  server.HandRootToServerUser();
  Make("dst/");
  Start();
  const FtpAccount account{"127.0.0.1:" + std::to_string(server.port()), RealFtpServer::kUser,
                           RealFtpServer::kPassword};
  {
    // The log-in goes through the app's own session before New, so New records this account;
    // loggedIn is set by hand because the log-in object is used on its own.
    ExplorerSessionLogIn logIn(*app->ftpSession);
    logIn.currentAccount() = account;
    ASSERT_EQ(logIn.LogIn(MakeLogInRequest(account, app->settings())), LogInOutcome::LoggedIn);
    app->loggedIn = true;
  }
  ui.ScriptFileChoice("\\t.ftx");
  ASSERT_TRUE(frame().UserChooseMenu(kCmdNewTransaction));
  EXPECT_EQ(doc().transaction.account(), account);

  doc().treeActive = doc().listActive = false;
  doc().clipboard.add("hello.txt", "/hello.txt", kFtpFile);
  doc().destFolder = "dst";
  doc().destKind = kLocalFolder;
  ui.ScriptDialog("Append Transaction", [](fw::Dialog& d) { d.UserPress(fw::kIdOk); });
  Idle();
  frame().UserChooseMenu(kCmdAppendTransaction);
  // The start press is queued so that the transfer window shown by Execute begins at once.
  ui.ScriptDialog("", [](fw::Dialog& d) { d.UserPress(CTransferDlg::kStart); });
  Idle();
  frame().UserChooseMenu(kCmdExecuteTransaction);
  EXPECT_EQ(ReadFile(sandbox.Device("dst/hello.txt")), "hello\n");
  EXPECT_TRUE(app->loggedIn);
  EXPECT_TRUE(doc().transaction.isOpen()) << "the account check passed";
  // The session logs out before the local server object is destroyed at the end of the test body,
  // which happens before TearDown.
  app->ftpSession->LogOut();
  app->loggedIn = false;
}

// One bad command line: name becomes the test name's suffix, autoQuit is stored as
// CmdLineCallAutoQuit, and shownPart must appear in the warning.
struct BadPathCase {
  const char* name;
  const char* path;  // below the device root
  int autoQuit;
  const char* shownPart;
};

class CommandLineProblemTest : public AutoCommandsTest,
                               public ::testing::WithParamInterface<BadPathCase> {};

TEST_P(CommandLineProblemTest, NamesThePathAndQuitsOnlyWhenAsked) {
  const BadPathCase& c = GetParam();
  Make("plans/");
  Make("notes.txt");
  // The setting is stored before start-up, as an earlier run would have left it.
  Store([&c](Settings& s) { s.WriteInt("Auto", "CmdLineCallAutoQuit", c.autoQuit); });
  StartWith(sandbox.Device(c.path));
  const auto shown = Exclamations();
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_NE(shown[0].text.find(sandbox.Device(c.path)), std::string::npos) << shown[0].text;
  EXPECT_NE(shown[0].text.find(c.shownPart), std::string::npos) << shown[0].text;
  // A quit must be pending exactly when autoQuit is 1; with 0 the window stays open after the
  // warning.
  EXPECT_EQ(ui.QuitPending(), c.autoQuit == 1);
  EXPECT_FALSE(doc().transaction.isOpen());
  EXPECT_FALSE(fs::exists(sandbox.Device("missing.ftx"))) << "nothing is created";
}

INSTANTIATE_TEST_SUITE_P(
    Paths, CommandLineProblemTest,
    ::testing::Values(BadPathCase{"Missing", "missing.ftx", 0, "does not exist"},
                      BadPathCase{"MissingAutoQuit", "missing.ftx", 1, "does not exist"},
                      BadPathCase{"Folder", "plans", 1, "is a folder"},
                      BadPathCase{"NotATransaction", "notes.txt", 0, "is not a transaction"}),
    [](const auto& param) { return std::string(param.param.name); });

// A shell's relative path counts from the working directory and is named
// as the whole path; the program's own form counts from the device root.
TEST_F(AutoCommandsTest, CommandLinePathsRelativeToTheWorkingDirectoryOrTheDevice) {
  StartWith("no-such-plan.ftx");
  ASSERT_EQ(Exclamations().size(), 1u);
  // A bare relative name is expected to be resolved against the process's working directory, not
  // the sandbox.
  const std::string whole = (fs::current_path() / "no-such-plan.ftx").string();
  EXPECT_NE(Exclamations()[0].text.find(whole), std::string::npos) << Exclamations()[0].text;
  // The first program is ended, so StartWith can build a new app; the earlier warning is cleared
  // just below.
  Quit();

  // The header names an account the run cannot log in to, so the one warning expected comes from
  // the failed log-in.
  MakeTransaction("\\plan.ftx", {"127.0.0.1:1", "bob", "pw", 0});
  ui.ClearMessages();
  StartWith("\\plan.ftx");
  ASSERT_EQ(Exclamations().size(), 1u) << "the run's failed log-in, nothing about the path";
  // That warning must not name plan.ftx, which shows that the leading-backslash path was found
  // from the device root.
  EXPECT_EQ(Exclamations()[0].text.find("plan.ftx"), std::string::npos) << Exclamations()[0].text;
}

// A transaction whose server cannot be reached: the command line loads and
// executes it, the failed log-in lands in the report and in a message, and
// the program quits afterwards.
TEST_F(AutoCommandsTest, CommandLineExecutesTheTransaction) {
  // kGenerateReport makes the failed run write plan.ftx.txt next to the plan.
  MakeTransaction("\\plan.ftx", {"127.0.0.1:1", "bob", "pw", kGenerateReport});
  Store([](Settings& s) { s.WriteInt("Auto", "CmdLineCallAutoQuit", 1); });
  StartWith(sandbox.Device("plan.ftx"));
  EXPECT_EQ(Exclamations().size(), 1u);
  const std::string report = ReadFile(sandbox.Device("plan.ftx.txt"));
  // rfind with start 0 matches only at the beginning, so the report must open with "START: "; the
  // ERROR line must follow a CRLF.
  EXPECT_EQ(report.rfind("START: ", 0), 0u) << report;
  EXPECT_NE(report.find("\r\nERROR: "), std::string::npos) << report;
  EXPECT_TRUE(ui.QuitPending());
  EXPECT_FALSE(app->loggedIn);
}

TEST_F(AutoCommandsTest, TryToRecoverFollowsTheJobFileLeftByTheLastRun) {
  Start();
  EXPECT_FALSE(frame().IsCommandEnabled(kCmdTryToRecover)) << "no job file";
  Quit();
  {
    // The job file is written in its own block, so the job object is gone before the second Start:
    // one Download record, marked Failed.
    TransactionFile job;
    ASSERT_TRUE(job.openJobFile(true, true));
    ASSERT_TRUE(job.writeHeader({"l", "l", "l", 0}));
    ASSERT_TRUE(job.writeRecord(RecordKind::Download, "/pub/a", "dst\\a", 5, 0));
    ASSERT_TRUE(job.setStatus(RecordStatus::Failed));
  }
  Start();
  EXPECT_TRUE(frame().IsCommandEnabled(kCmdTryToRecover));
  // pasteRunning again stands in for a paste in progress, and the idle moment after it applies the
  // rule.
  doc().pasteRunning = true;
  Idle();
  EXPECT_FALSE(frame().IsCommandEnabled(kCmdTryToRecover)) << "busy";
  doc().pasteRunning = false;
  Idle();

  // Not logged in: the run is refused and stays available.
  frame().UserChooseMenu(kCmdTryToRecover);
  // With no session, choosing the command only shows this message, and after the next idle it is
  // still enabled.
  ASSERT_FALSE(ui.messages().empty());
  EXPECT_EQ(ui.messages().back().text, "Not logged in FTP site!");
  Idle();
  EXPECT_TRUE(frame().IsCommandEnabled(kCmdTryToRecover));
}

}  // namespace
}  // namespace tallow::test
