// Log-in and log-out against the scripted server: every path through the
// nine methods, the firewall switch, the password prompt, and what the rest
// of the program sees (loggedIn, the FTP root's caption, the hints).
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "accounts/PasswordRequiredDialog.h"
#include "app/Hints.h"
#include "ftp/FtpSession.h"
#include "tests/ftp/SessionFixture.h"

namespace tallow::test {
namespace {

using Strings = std::vector<std::string>;

// The nine methods written out again, independently of ftp/LogInMethods.cpp,
// with the values of Parameters() filled in: each step's command, then where
// a 2xx and a 3xx reply lead (a step index, kOk or kFail).
constexpr int kOk = -2;
// Both targets are negative so they can never be confused with a step index; CollectWalks ends a
// walk at any negative target.
constexpr int kFail = -1;
struct Step {
  const char* command;
  int on2xx;
  // on2xx and on3xx are the index of the next step, or kOk or kFail.
  int on3xx;
};
// clang-format off
const std::vector<std::vector<Step>> kMethods = {
    /* 0 no firewall */
    {{"USER bob", kOk, 1}, {"PASS secret", kOk, 2}, {"ACCT acct7", kOk, kFail}},
    /* 1 SITE hostname */
    {{"USER fwuser", 2, 1}, {"PASS fwpass", 2, kFail}, {"SITE localhost", kFail, 3},
     {"USER bob", kOk, 4}, {"PASS secret", kOk, 5}, {"ACCT acct7", kOk, kFail}},
    /* 2 USER after logon */
    {{"USER fwuser", 2, 1}, {"PASS fwpass", 2, kFail}, {"USER bob@localhost", kOk, 3},
     {"PASS secret", kOk, 4}, {"ACCT acct7", kOk, kFail}},
    /* 3 proxy OPEN */
    {{"OPEN localhost", 1, 1}, {"USER bob", kOk, 2}, {"PASS secret", kOk, 3},
     {"ACCT acct7", kOk, kFail}},
    /* 4 Transparent */
    {{"USER fwuser", 2, 1}, {"PASS fwpass", 2, kFail}, {"USER bob", kOk, 3},
     {"PASS secret", kOk, 4}, {"ACCT acct7", kOk, kFail}},
    /* 5 USER with no logon */
    {{"USER bob@localhost", kOk, 1}, {"PASS secret", kOk, 2}, {"ACCT acct7", kOk, kFail}},
    /* 6 USER fireID@remotehost */
    {{"USER fwuser@localhost", 2, 1}, {"PASS fwpass", 2, kFail}, {"USER bob", kOk, 3},
     {"PASS secret", kOk, 4}, {"ACCT acct7", kOk, kFail}},
    /* 7 USER remoteID@remotehost fireID */
    {{"USER bob@localhost fwuser", kFail, 1}, {"PASS secret", kOk, 2}, {"ACCT acct7", kOk, kFail}},
    /* 8 USER remoteID@fireID@remotehost */
    {{"USER bob@fwuser@localhost", kOk, 1}, {"PASS secret@fwpass", kOk, 2},
     {"ACCT acct7", kOk, kFail}},
};
// clang-format on

// One way through a method: the commands sent, the class of each reply, the outcome.
struct Walk {
  int method;
  Strings commands;
  std::vector<int> replyClasses;
  bool succeeds;
};

// Goes depth first: each step is tried with a 2xx and a 3xx reply, and every target in the table
// is a later step, so the recursion ends. Method 0, for example, yields four walks: USER 2xx
// succeeds, USER 3xx then PASS 2xx succeeds, USER 3xx then PASS 3xx then ACCT 2xx succeeds, and
// the same with ACCT 3xx fails.
void CollectWalks(int method, int step, Walk walk, std::vector<Walk>& out) {
  const Step& s = kMethods[static_cast<size_t>(method)][static_cast<size_t>(step)];
  for (int replyClass : {2, 3}) {
    // Each branch works on its own copy, so the 2xx path and the 3xx path do not share commands.
    Walk next = walk;
    next.commands.push_back(s.command);
    next.replyClasses.push_back(replyClass);
    int to = replyClass == 2 ? s.on2xx : s.on3xx;
    if (to < 0) {
      next.succeeds = to == kOk;
      out.push_back(next);
    } else {
      CollectWalks(method, to, next, out);
    }
  }
}

std::string Describe(const Walk& w) {
  std::string text = "method " + std::to_string(w.method) + ":";
  for (size_t i = 0; i < w.commands.size(); ++i) {
    // For example "method 0: [USER bob -> 3xx] [PASS secret -> 2xx]".
    text += " [" + w.commands[i] + " -> " + std::to_string(w.replyClasses[i]) + "xx]";
  }
  return text;
}

class LogInTest : public SessionFixture {
 protected:
  // The firewall values of the walks; the server is reached on `port` as
  // the firewall (methods 1 to 8) or as the server itself (method 0).
  LogInParameters Parameters(int method, int port, int otherPort) const {
    LogInParameters p;
    p.host = "localhost";
    p.user = "bob";
    p.password = "secret";
    p.account = "acct7";
    p.firewallHost = "127.0.0.1";
    p.firewallUser = "fwuser";
    p.firewallPassword = "fwpass";
    p.method = method;
    // Method 0 connects straight to the server's port and every other method to the firewall's;
    // the other port is a dead one, so a method that dialled the wrong port would fail.
    p.port = method == 0 ? port : otherPort;
    p.firewallPort = method == 0 ? otherPort : port;
    return p;
  }
};

TEST_F(LogInTest, EveryPathThroughEveryMethodSendsItsCommandsAndEndsAsTheTableSays) {
  std::vector<Walk> walks;
  for (int method = 0; method < static_cast<int>(kMethods.size()); ++method) {
    CollectWalks(method, 0, Walk{method, {}, {}, false}, walks);
  }
  const int otherPort = DeadPort();
  for (const Walk& walk : walks) {
    SCOPED_TRACE(Describe(walk));
    ScriptedFtpServer peer;
    for (size_t i = 0; i < walk.commands.size(); ++i) {
      // The first four characters are the verb, such as USER, PASS, SITE, OPEN or ACCT. A method
      // that sends USER twice queues two USER replies, used in order.
      std::string verb = walk.commands[i].substr(0, 4);
      // 230 stands for every 2xx step and 331 for every 3xx step.
      peer.On(verb, ServerReply::Text(walk.replyClasses[i] == 2 ? "230 Step accepted.\r\n"
                                                                : "331 Step needs more.\r\n"));
    }
    // Cleared so that a failed walk can be shown to leave no connected user behind.
    session.connectedHost = session.connectedUser = session.connectedPassword = "";

    EXPECT_EQ(session.LogInSequence(Parameters(walk.method, peer.port(), otherPort)),
              walk.succeeds);
    // Exactly the walk's commands: nothing is sent after the table reaches kOk or kFail.
    EXPECT_EQ(peer.commands(), walk.commands);
    EXPECT_FALSE(app.ftpBusy);
    if (walk.succeeds) {
      EXPECT_EQ(session.connectedHost, "localhost");
      EXPECT_EQ(session.connectedUser, "bob");
      EXPECT_EQ(session.connectedPassword, "secret");
    } else {
      EXPECT_EQ(session.lastMessage, "Logon failed");
      EXPECT_EQ(session.connectedUser, "");
    }
  }
}

TEST_F(LogInTest, RefusalsAndBrokenConnectionsEndTheWalkWithTheirReason) {
  struct Case {
    const char* name;
    ServerReply greeting;
    std::optional<ServerReply> userReply;
    std::string lastMessage;
    Strings commands;
  } cases[] = {
      {"user refused",
       ServerReply::Text("220 Hi\r\n"),
       ServerReply::Text("530 Not allowed.\r\n"),
       "530 Not allowed.\r\n",
       {"USER bob"}},
      {"preliminary reply to a step",
       ServerReply::Text("220 Hi\r\n"),
       ServerReply::Text("150 What?\r\n"),
       "150 What?\r\n",
       {"USER bob"}},
      {"greeting refuses",
       ServerReply::Text("421 Service not available.\r\n"),
       std::nullopt,
       "421 Service not available.\r\n",
       {}},
      {"closed instead of a reply",
       ServerReply::Text("220 Hi\r\n"),
       ServerReply::CloseAfter(""),
       "No reply from server!",
       {"USER bob"}},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.name);
    ScriptedFtpServer peer;
    peer.SetGreeting(c.greeting);
    if (c.userReply) peer.On("USER", *c.userReply);
    // Method 0, so the peer is reached as the server itself and the firewall port is dead.
    EXPECT_FALSE(session.LogInSequence(Parameters(0, peer.port(), DeadPort())));
    EXPECT_EQ(session.lastMessage, c.lastMessage);
    EXPECT_EQ(peer.commands(), c.commands);
    EXPECT_FALSE(app.ftpBusy);
  }

  // Method 9 is beyond the nine. It would dial the fixture's server as its firewall, and the zero
  // connection count at the end shows it was refused before connecting.
  LogInParameters outOfRange = Parameters(9, server.port(), DeadPort());
  EXPECT_FALSE(session.LogInSequence(outOfRange));
  EXPECT_FALSE(session.LogInSequence(Parameters(0, DeadPort(), DeadPort())));
  // This message comes from the dead-port attempt on the line before.
  EXPECT_EQ(session.lastMessage, "Unable to connect to the server");
  EXPECT_EQ(server.connectionCount(), 0);
}

TEST_F(LogInTest, TheFirewallIsUsedOnlyWhenItsSwitchIsOne) {
  struct Case {
    // nullopt means the setting is never written. It has to run first, because a value written by
    // a later case stays in the settings.
    std::optional<int> use;
    std::string firstCommand;
  } cases[] = {
      {std::nullopt, "USER bob"},
      {0, "USER bob"},
      {2, "USER bob"},
      {1, "USER bob@fwuser@127.0.0.1"},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.use ? std::to_string(*c.use) : "not stored");
    ScriptedFtpServer peer;
    peer.On("USER", ServerReply::Text("230 In.\r\n"));
    if (c.use) app.settings().WriteInt("Firewall", "Use", *c.use);
    // Method 8 builds "USER remoteID@fireID@remotehost", which makes a firewall log-in easy to
    // tell from a direct one.
    app.firewallMethod = 8;
    app.firewallUser = "fwuser";
    app.firewallHost = "127.0.0.1";
    app.firewallPort = peer.port();
    // Direct log-ins go to the server's port, firewall log-ins to the firewall's.
    int serverPort = c.use == 1 ? DeadPort() : peer.port();
    EXPECT_TRUE(session.LogIn("127.0.0.1", serverPort, "bob", "secret")) << session.lastMessage;
    EXPECT_EQ(peer.commands(), Strings{c.firstCommand});
  }
}

TEST_F(LogInTest, LogInAndLogOutTellTheRestOfTheProgram) {
  server.On("USER", ServerReply::Text("331 Password please.\r\n"));
  server.On("PASS", ServerReply::Text("230 Welcome.\r\n"));
  EXPECT_TRUE(session.LogIn("127.0.0.1", server.port(), "anonymous", "HHLYFmxv@"));
  EXPECT_TRUE(app.loggedIn);
  EXPECT_EQ(app.ftpRootCaption, "FTP: anonymous@127.0.0.1");
  EXPECT_EQ(hints, std::vector<int>{HINT_LOGGED_IN});
  EXPECT_EQ(session.connectedHost, "127.0.0.1");
  EXPECT_EQ(session.connectedUser, "anonymous");
  EXPECT_EQ(session.connectedPassword, "HHLYFmxv@");

  session.LogOut();
  EXPECT_FALSE(app.loggedIn);
  EXPECT_FALSE(app.ftpBusy);
  EXPECT_EQ(app.ftpRootCaption, "FTP");
  EXPECT_EQ(hints, (std::vector<int>{HINT_LOGGED_IN, HINT_LOGGED_OUT}));
  EXPECT_FALSE(session.IsConnected());
  // QUIT may reach the server after LogOut returns, so the test waits for all three commands.
  ASSERT_TRUE(server.WaitForCommands(3));
  EXPECT_EQ(server.commands(), (Strings{"USER anonymous", "PASS HHLYFmxv@", "QUIT"}));

  // A failed log-in leaves the program logged out.
  server.On("USER", ServerReply::Text("530 No.\r\n"));
  EXPECT_FALSE(session.LogIn("127.0.0.1", server.port(), "bob", "x"));
  EXPECT_FALSE(app.loggedIn);
  EXPECT_EQ(app.ftpRootCaption, "FTP");
  // A failed log-in sends one more logged-out hint.
  EXPECT_EQ(hints, (std::vector<int>{HINT_LOGGED_IN, HINT_LOGGED_OUT, HINT_LOGGED_OUT}));
}

// Records each account it is asked about and always gives the same answer; nullopt stands for
// Cancel.
class ScriptedPrompt : public PasswordPrompt {
 public:
  explicit ScriptedPrompt(std::optional<std::string> answer) : answer_(std::move(answer)) {}
  std::optional<std::string> AskPassword(const std::string& account) override {
    accounts.push_back(account);
    return answer_;
  }
  Strings accounts;

 private:
  std::optional<std::string> answer_;
};

TEST_F(LogInTest, TheAskMarkerAsksForThePasswordAndCancellingSendsNothing) {
  ScriptedPrompt cancel(std::nullopt);
  session.passwordPrompt = &cancel;
  session.lastMessage = "earlier text";
  // The password text is the marker that makes the session ask for the password instead of sending
  // it.
  EXPECT_FALSE(session.LogIn("127.0.0.1", server.port(), "bob", "|{<(ktp^oax)>}|"));
  EXPECT_EQ(cancel.accounts, Strings{"bob@127.0.0.1"});
  // A cancelled prompt leaves the earlier message untouched.
  EXPECT_EQ(session.lastMessage, "earlier text");
  EXPECT_FALSE(app.ftpBusy);
  // Cancelling happens before any connection is opened.
  EXPECT_EQ(server.connectionCount(), 0);

  session.passwordPrompt = nullptr;  // no prompt at all counts as cancelled
  EXPECT_FALSE(session.LogIn("127.0.0.1", server.port(), "bob", "|{<(ktp^oax)>}|"));
  EXPECT_EQ(server.connectionCount(), 0);

  ScriptedPrompt answer(std::string("typed pw"));
  session.passwordPrompt = &answer;
  server.On("USER", ServerReply::Text("331 Password please.\r\n"));
  server.On("PASS", ServerReply::Text("230 Welcome.\r\n"));
  EXPECT_TRUE(session.LogIn("127.0.0.1", server.port(), "bob", "|{<(ktp^oax)>}|"));
  EXPECT_EQ(server.commands(), (Strings{"USER bob", "PASS typed pw"}));
  // The typed password, not the marker, becomes the connected password.
  EXPECT_EQ(session.connectedPassword, "typed pw");
}

TEST_F(LogInTest, ThePasswordRequiredDialogShowsTheAccountAndGivesTheTypedPassword) {
  // The session's own prompt: an unanswered dialog is a cancelled one.
  EXPECT_FALSE(session.LogIn("127.0.0.1", server.port(), "bob", "|{<(ktp^oax)>}|"));
  ASSERT_EQ(ui.dialogs().size(), 1u);
  EXPECT_EQ(ui.dialogs()[0].caption, "Password Required");
  EXPECT_EQ(ui.dialogs()[0].controls.at(PasswordRequiredDialog::kAccountBox).text, "bob@127.0.0.1");
  EXPECT_EQ(server.connectionCount(), 0);

  ui.ScriptDialog("Password Required", [](fw::Dialog& d) {
    // The account box refuses edits: UserSetText returns false for it.
    EXPECT_FALSE(d.UserSetText(PasswordRequiredDialog::kAccountBox, "eve@elsewhere"));
    d.UserSetText(PasswordRequiredDialog::kPasswordBox, "from dialog");
    d.UserPress(fw::kIdOk);
  });
  server.On("USER", ServerReply::Text("331 Password please.\r\n"));
  server.On("PASS", ServerReply::Text("230 Welcome.\r\n"));
  EXPECT_TRUE(session.LogIn("127.0.0.1", server.port(), "bob", "|{<(ktp^oax)>}|"));
  EXPECT_EQ(server.commands(), (Strings{"USER bob", "PASS from dialog"}));

  ui.ScriptDialog("Password Required", [](fw::Dialog& d) {
    d.UserSetText(PasswordRequiredDialog::kPasswordBox, "never sent");
    d.UserPress(fw::kIdCancel);
  });
  EXPECT_FALSE(session.LogIn("127.0.0.1", server.port(), "bob", "|{<(ktp^oax)>}|"));
  // The one connection is the earlier successful log-in; neither the unanswered dialog nor the
  // cancelled one connected.
  EXPECT_EQ(server.connectionCount(), 1);
}

}  // namespace
}  // namespace tallow::test
