// Automatic transactions recorded and executed against real servers on
// 127.0.0.1: the recorded folder is expanded to what it holds at run time,
// the report gets one START/END block per run, the file is cut back to what
// was stored, and the session ends on the account it had before.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "fw/ScopedBackend.h"
#include "ops/CTransferDlg.h"
#include "tests/ftp/RealServerFixture.h"
#include "accounts/ServerAddress.h"
#include "transactions/TransactionRun.h"

namespace tallow::test {
namespace {

namespace fs = std::filesystem;

// The session's log-in as the explorer offers it, kept simple: the account
// asked for becomes the current one.
class TestLogIn : public SessionLogIn {
 public:
  explicit TestLogIn(FtpSession& session) : session_(session) {}
  FtpAccount& currentAccount() override { return account_; }
  LogInOutcome LogIn(const LogInRequest& request) override {
    ++logIns;
    return session_.LogIn(request.host, request.port, request.userName, request.password)
               ? LogInOutcome::LoggedIn
               : LogInOutcome::Failed;
  }
  const std::string& LastMessage() const override { return session_.lastMessage; }
  int logIns = 0;

 private:
  FtpSession& session_;
  FtpAccount account_;
};

class TransactionRunTest : public RealServerFixture {
 protected:
  void SetUp() override {
    RealServerFixture::SetUp();
    if (!server) return;
    fs::create_directories(Served("pub/tree"));
    WriteFile(Served("pub/tree/e.txt"), "e1");
    fs::create_directories(Served("in"));
    fs::create_directories(sandbox.Device("dst"));
    fs::create_directories(sandbox.Device("src"));
    WriteFile(sandbox.Device("src/a.txt"), "a1");
    server->HandRootToServerUser();
    account = {"127.0.0.1:" + std::to_string(server->port()), RealFtpServer::kUser,
               RealFtpServer::kPassword};
  }

  void LogInAs(const FtpAccount& who) {
    logIn.currentAccount() = who;
    const ServerAddress address = ParseServerAddress(who.server);
    ASSERT_TRUE(session.LogIn(address.host, address.port, who.userName, who.password))
        << session.lastMessage;
    app.loggedIn = true;
  }

  // Records the FTP folder pub/tree into local dst, and local src/a.txt into
  // the server's "in", in a new transaction with `flags`.
  void Record(TransactionFlags flags) {
    ui.ScriptFileChoice("\\plan.ftx");
    ASSERT_TRUE(transaction.newTransaction(account));
    SetFlags(flags);
    for (int i = 0; i < 2; ++i)
      ui.ScriptDialog("Append Transaction", [](fw::Dialog& d) { d.UserPress(fw::kIdOk); });
    clipboard.clear();
    clipboard.add("tree", "pub/tree", kFtpFolder);
    ASSERT_TRUE(runner.appendTransaction("dst", Side::Local, false));
    clipboard.clear();
    clipboard.add("a.txt", "src\\a.txt", kLocalFile);
    ASSERT_TRUE(runner.appendTransaction("in", Side::Ftp, false));
    storedBytes = fs::file_size(sandbox.Device("plan.ftx"));
  }
  void SetFlags(TransactionFlags flags) {
    TransactionFile file;
    ASSERT_TRUE(file.open("\\plan.ftx", false, true));
    auto header = file.readHeader();
    ASSERT_TRUE(header);
    header->flags = flags;
    ASSERT_TRUE(file.seek(0) && file.writeHeader(*header));
  }
  TransactionOutcome Execute() {
    ui.ScriptDialog("", [](fw::Dialog& d) { d.UserPress(CTransferDlg::kStart); });
    return runner.executeTransaction();
  }
  std::string Report() { return ReadFile(sandbox.Device("plan.ftx.txt")); }
  static size_t Count(const std::string& text, const std::string& what) {
    size_t n = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
    return n;
  }

  FtpAccount account;
  TestLogIn logIn{session};
  Clipboard clipboard;
  JobEngine engine{session, clipboard};
  TransactionCommands transaction;
  TransactionRunner runner{session, logIn, engine, clipboard, transaction};
  uintmax_t storedBytes = 0;
};

TEST_P(TransactionRunTest, RunsTwiceWithTheFolderAsItIsAndOneReportBlockPerRun) {
  LogInAs(account);
  Record(kGenerateReport);
  // The recording created and moved nothing.
  EXPECT_FALSE(fs::exists(sandbox.Device("dst/tree")));
  EXPECT_FALSE(fs::exists(Served("in/a.txt")));

  EXPECT_EQ(Execute(), TransactionOutcome::AllDone) << session.lastMessage;
  EXPECT_EQ(ReadFile(sandbox.Device("dst/tree/e.txt")), "e1");
  EXPECT_EQ(ReadFile(Served("in/a.txt")), "a1");
  EXPECT_EQ(fs::file_size(sandbox.Device("plan.ftx")), storedBytes);  // cut back

  // The folder gains a file; both "Always" options set: existing files are
  // skipped, the new one comes.
  WriteFile(Served("pub/tree/new.txt"), "n1");
  WriteFile(Served("pub/tree/e.txt"), "e2");
  server->HandRootToServerUser();
  SetFlags(kGenerateReport | kAlwaysSkipExisting | kAlwaysOverwriteExisting);
  ASSERT_TRUE(transaction.isOpen());
  EXPECT_EQ(Execute(), TransactionOutcome::AllDone) << session.lastMessage;
  EXPECT_EQ(ReadFile(sandbox.Device("dst/tree/new.txt")), "n1");
  EXPECT_EQ(ReadFile(sandbox.Device("dst/tree/e.txt")), "e1");
  EXPECT_EQ(fs::file_size(sandbox.Device("plan.ftx")), storedBytes);

  const std::string report = Report();
  EXPECT_EQ(Count(report, "START: "), 2u) << report;
  EXPECT_EQ(Count(report, "END: "), 2u) << report;
  EXPECT_LT(report.rfind("START: "), report.rfind("FILE DOWNLOAD: /pub/tree/new.txt")) << report;
  EXPECT_EQ(Count(report, "    Download OK\r\n"), 2u) << report;  // e.txt, then new.txt
  EXPECT_EQ(logIn.logIns, 0);  // the session was already on the transaction's account
}

TEST_P(TransactionRunTest, ReturnsToThePreviousAccountOrLogsOutAgain) {
  // Recorded on one spelling of the server; the session is on another.
  LogInAs(account);
  Record(0);
  const FtpAccount other{"localhost:" + std::to_string(server->port()), RealFtpServer::kUser,
                         RealFtpServer::kPassword};
  session.LogOut();
  LogInAs(other);
  EXPECT_EQ(Execute(), TransactionOutcome::AllDone) << session.lastMessage;
  EXPECT_EQ(ReadFile(Served("in/a.txt")), "a1");
  EXPECT_EQ(logIn.logIns, 2);  // to the transaction's account and back
  EXPECT_EQ(logIn.currentAccount(), other);
  EXPECT_TRUE(app.loggedIn);
  EXPECT_FALSE(transaction.isOpen());  // the account check closed it

  // Not logged in: logs in, runs, logs out.
  session.LogOut();
  fs::remove(Served("in/a.txt"));
  ASSERT_TRUE(transaction.loadTransactionFrom("\\plan.ftx"));
  EXPECT_EQ(Execute(), TransactionOutcome::AllDone) << session.lastMessage;
  EXPECT_EQ(ReadFile(Served("in/a.txt")), "a1");
  EXPECT_FALSE(app.loggedIn);
}

TEST_P(TransactionRunTest, AFailedLogInRunsNothingAndIsReported) {
  LogInAs(account);
  Record(kGenerateReport | kRunSilently);
  session.LogOut();
  TransactionFile file;
  ASSERT_TRUE(file.open("\\plan.ftx", false, true));
  auto header = file.readHeader();
  header->password = "wrong";
  ASSERT_TRUE(file.seek(0) && file.writeHeader(*header));
  file.close();
  ASSERT_TRUE(transaction.loadTransactionFrom("\\plan.ftx"));

  EXPECT_EQ(runner.executeTransaction(), TransactionOutcome::NotRun);
  EXPECT_FALSE(fs::exists(Served("in/a.txt")));
  EXPECT_EQ(Count(Report(), "ERROR: "), 1u) << Report();
  EXPECT_TRUE(ui.messages().empty());  // "Run Silently"
}

INSTANTIATE_TEST_SUITE_P(Servers, TransactionRunTest,
                         ::testing::Values(RealFtpServer::Kind::Vsftpd,
                                           RealFtpServer::Kind::Pyftpdlib),
                         ServerName);

}  // namespace
}  // namespace tallow::test
