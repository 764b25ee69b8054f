// "Log In" from end to end: a stored account chosen in the Select Account
// dialog logs the real FTP session in, against the scripted server and a real
// one, through the adapter the explorer puts between its session and the
// account commands.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "accounts/AccountCommands.h"
#include "accounts/AccountModes.h"
#include "accounts/AccountStore.h"
#include "accounts/PasswordRequiredDialog.h"
#include "accounts/SelectAccountDialog.h"
#include "app/AskPasswordMarker.h"
#include "app/CBrindleApp.h"
#include "ftp/FtpSession.h"
#include "tests/accounts/AccountsFixture.h"
#include "tests/support/RealFtpServer.h"
#include "tests/support/ScriptedFtpServer.h"

namespace tallow::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using Strings = std::vector<std::string>;

// The session as the account commands see it. The password prompt passes
// through here so that a cancelled prompt is told apart from a failure.
class SessionAdapter : public SessionLogIn, private PasswordPrompt {
 public:
  // The session keeps this adapter as its password prompt, so any password request made while
  // session_.LogIn runs comes back through AskPassword below. The fixture declares the session
  // before the adapter, so the session exists when this runs.
  explicit SessionAdapter(FtpSession& session) : session_(session) {
    session_.passwordPrompt = this;
  }
  FtpAccount& currentAccount() override { return account_; }
  // Each request is recorded for the tests to inspect. The cancel flag is cleared before the
  // session is asked, so a prompt cancelled in an earlier call cannot turn a later refusal from
  // the server into Cancelled.
  LogInOutcome LogIn(const LogInRequest& request) override {
    requests.push_back(request);
    cancelled_ = false;
    if (session_.LogIn(request.host, request.port, request.userName, request.password)) {
      return LogInOutcome::LoggedIn;
    }
    // A failed session log in is reported as Cancelled only if AskPassword saw no typed password
    // during this same call; otherwise it is Failed, and the caller can show LastMessage.
    return cancelled_ ? LogInOutcome::Cancelled : LogInOutcome::Failed;
  }
  const std::string& LastMessage() const override { return session_.lastMessage; }

  std::vector<LogInRequest> requests;

 private:
  // An empty optional from the dialog means the prompt was cancelled. Whatever was typed is handed
  // back unchanged, so the session sends exactly that text.
  std::optional<std::string> AskPassword(const std::string& account) override {
    std::optional<std::string> typed = dialog_.AskPassword(account);
    cancelled_ = !typed;
    return typed;
  }

  FtpSession& session_;
  FtpAccount account_;
  DialogPasswordPrompt dialog_;
  bool cancelled_ = false;
};

class AccountLogInTest : public AccountsFixture {
 protected:
  // The store is opened in a scope of its own and closed again before the command runs, because a
  // second AccountStore on the same file does not open while this one is held.
  void Store(const AccountRecord& record) {
    AccountStore accounts(StorePath());
    ASSERT_TRUE(accounts.Add(record));
  }
  // "Log In", choosing the account `key` in the Select Account dialog.
  bool LogInWith(const std::string& key) {
    // The script selects every list row whose text equals key and then presses OK anyway. If no
    // row matches, OK is pressed with whatever selection the dialog started with.
    ui.ScriptDialog("Select Account", [key](fw::Dialog& d) {
      for (int i = 0; i < d.GetCount(SelectAccountDialog::kAccounts); ++i) {
        if (d.GetString(SelectAccountDialog::kAccounts, i) == key) {
          d.UserSelect(SelectAccountDialog::kAccounts, i);
        }
      }
      d.UserPress(fw::kIdOk);
    });
    return RunLogInCommand(adapter, settings);
  }

  // Members are built in declaration order: app before session, which takes app, and session
  // before adapter, which takes session and hooks itself into it.
  ScriptedFtpServer server;
  CBrindleApp app{sandbox.configHome() + "/app.ini"};
  FtpSession session{app};
  SessionAdapter adapter{session};
};

TEST_F(AccountLogInTest, AStoredAccountWithAPortLogsTheSessionIn) {
  const std::string serverText = "127.0.0.1:" + std::to_string(server.port());
  Store({"bob@" + serverText, "bob", "secret"});
  // Passive mode is stored under the full account key, port included, and the request below is
  // expected to carry it.
  SetAccountPassiveMode(settings, "bob@" + serverText, true);
  server.On("USER", ServerReply::Text("331 Password please.\r\n"));
  server.On("PASS", ServerReply::Text("230 Welcome.\r\n"));

  EXPECT_TRUE(LogInWith("bob@" + serverText));
  EXPECT_EQ(server.commands(), (Strings{"USER bob", "PASS secret"}));
  EXPECT_TRUE(app.loggedIn);
  EXPECT_EQ(app.ftpRootCaption, "FTP: bob@127.0.0.1");
  EXPECT_EQ(adapter.currentAccount(), (FtpAccount{serverText, "bob", "secret"}));
  ASSERT_EQ(adapter.requests.size(), 1u);
  // The port is taken from the key text after the colon.
  EXPECT_EQ(adapter.requests[0].port, server.port());
  EXPECT_TRUE(adapter.requests[0].passive) << "the account's own mode";
  EXPECT_THAT(ui.messages(), IsEmpty());
  session.LogOut();
}

TEST_F(AccountLogInTest, TheAskMarkerAsksForThePasswordAndCancelContactsNoServer) {
  const std::string key = "bob@127.0.0.1:" + std::to_string(server.port());
  Store({key, "bob", std::string(kAskPasswordMarker)});
  // A message is left over from before, so the empty message list after the cancel shows that the
  // old reply is not shown again.
  session.lastMessage = "an earlier reply";

  ui.ScriptDialog("Password Required", [](fw::Dialog& d) {
    EXPECT_EQ(d.GetText(PasswordRequiredDialog::kAccountBox), "bob@127.0.0.1");
    d.UserSetText(PasswordRequiredDialog::kPasswordBox, "never sent");
    d.UserPress(fw::kIdCancel);
  });
  EXPECT_FALSE(LogInWith(key));
  // No connection is made, because the prompt comes before any contact with the server.
  EXPECT_EQ(server.connectionCount(), 0);
  EXPECT_THAT(ui.messages(), IsEmpty()) << "nothing to report after a cancel";
  EXPECT_FALSE(app.loggedIn);

  ui.ScriptDialog("Password Required", [](fw::Dialog& d) {
    d.UserSetText(PasswordRequiredDialog::kPasswordBox, "typed");
    d.UserPress(fw::kIdOk);
  });
  server.On("USER", ServerReply::Text("331 Password please.\r\n"));
  server.On("PASS", ServerReply::Text("230 Welcome.\r\n"));
  EXPECT_TRUE(LogInWith(key));
  EXPECT_EQ(server.commands(), (Strings{"USER bob", "PASS typed"}));
  // The typed password is used for this log in only; the store still holds the marker.
  EXPECT_EQ(AccountStore(StorePath()).Find(key)->password, kAskPasswordMarker)
      << "the typed password is not kept";
  session.LogOut();
}

TEST_F(AccountLogInTest, AFailedLogInShowsTheServersReply) {
  const std::string key = "eve@127.0.0.1:" + std::to_string(server.port());
  Store({key, "eve", "wrong"});
  server.On("USER", ServerReply::Text("331 Password please.\r\n"));
  server.On("PASS", ServerReply::Text("530 Login incorrect.\r\n"));
  EXPECT_FALSE(LogInWith(key));
  ASSERT_EQ(ui.messages().size(), 1u);
  EXPECT_EQ(ui.messages()[0].text, "530 Login incorrect.");
  // The server's reply is shown without its line ending and with no icon.
  EXPECT_EQ(ui.messages()[0].icon, fw::Icon::None);
  // After a failure the caption stays "FTP", with no account part.
  EXPECT_EQ(app.ftpRootCaption, "FTP");

  // A cancelled selection contacts nobody.
  ui.ClearMessages();
  EXPECT_FALSE(RunLogInCommand(adapter, settings));
  // The single connection is the one from the failed log in above.
  EXPECT_EQ(server.connectionCount(), 1);
  EXPECT_THAT(ui.messages(), IsEmpty());
}

TEST_F(AccountLogInTest, AnAccountLogsInToARealServerOffPort21) {
  const RealFtpServer::Kind kind = RealFtpServer::Preferred();
  // When no real FTP server can run here, the test is skipped with the reason given.
  if (std::string why = RealFtpServer::Unavailable(kind); !why.empty()) GTEST_SKIP() << why;
  RealFtpServer real(kind);
  real.HandRootToServerUser();
  const std::string key =
      std::string(RealFtpServer::kUser) + "@127.0.0.1:" + std::to_string(real.port());
  Store({key, RealFtpServer::kUser, RealFtpServer::kPassword});

  EXPECT_TRUE(LogInWith(key)) << session.lastMessage << real.Log();
  EXPECT_EQ(app.ftpRootCaption, std::string("FTP: ") + RealFtpServer::kUser + "@127.0.0.1");
  // A PWD command that succeeds after the log in shows that the session works, not just that the
  // log in reported success.
  EXPECT_TRUE(session.Command("PWD")) << session.lastMessage;
  session.LogOut();
}

}  // namespace
}  // namespace tallow::test
