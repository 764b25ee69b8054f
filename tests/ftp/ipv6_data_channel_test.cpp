// The session over an IPv6 control connection, against the scripted server
// on ::1: active mode names our address with EPRT, passive mode asks EPSV and
// never PASV, and an active connection that fails gives way to EPSV. Then the
// server texts that reach ::1, and one whose brackets do not close. Skipped
// where the machine has no IPv6 loopback.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "accounts/ServerAddress.h"
#include "app/CBrindleApp.h"
#include "ftp/FileTransfer.h"
#include "ftp/FtpSession.h"
#include "ftp/PortArgument.h"
#include "ftp/TransferProgress.h"
#include "fw/ScopedBackend.h"
#include "fw/headless/HeadlessBackend.h"
#include "tests/ftp/PatternBytes.h"
#include "tests/support/Ipv6Loopback.h"
#include "tests/support/ScriptedFtpServer.h"
#include "tests/support/TempFolder.h"

namespace tallow::test {
namespace {

using Strings = std::vector<std::string>;

const std::string kListing = "-rw-r--r--    1 1001     1001            6 Jan 02  2020 a.txt\r\n";

class StringSink : public ListingSink {
 public:
  bool Append(const char* bytes, size_t count) override {
    text.append(bytes, count);
    return true;
  }
  std::string text;
};

ServerReply Listing() {
  return ServerReply::SendData("150 Here comes the listing.\r\n", kListing, "226 Done.\r\n");
}

class Ipv6SessionTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // An empty string means the IPv6 loopback is usable; any other text is the reason, and the
    // whole test is skipped with it before a server is built or a log-in is tried.
    if (std::string why = Ipv6LoopbackUnavailable(); !why.empty()) GTEST_SKIP() << why;
    // The scripted server listens on ::1, so the session's control connection is IPv6 and every
    // data connection must be negotiated with the extended commands.
    server = std::make_unique<ScriptedFtpServer>(Strictness::Strict, Loopback::IPv6);
    LogIn();
  }
  // Runs after a skipped SetUp too, when no log-in was made.
  ~Ipv6SessionTest() override { session.Close(); }

  // A plain log-in to ::1: the server takes the user name with 230.
  void LogIn() {
    server->On("USER", ServerReply::Text("230 Logged in.\r\n"));
    // A fatal assertion here returns only from LogIn, not from the test, so SetUp goes on after a
    // failed log-in.
    ASSERT_TRUE(session.LogIn("::1", server->port(), "bob", "secret")) << session.lastMessage;
    // Marks the USER command as seen, so the first NewCommands() in a test returns only what the
    // test itself caused.
    NewCommands();
  }

  // Lists the working folder; true when the whole listing arrived.
  bool ListsWhole() {
    StringSink sink;
    // A failed listing returns -1, which never equals the size of kListing, so one comparison
    // covers both failure and a short or altered listing.
    return session.remoteDirectory.RetrieveListing(sink) == static_cast<int64_t>(kListing.size()) &&
           sink.text == kListing;
  }

  // The commands sent since the last call; EPRT keeps its address but not its port.
  Strings NewCommands() {
    Strings all = server->commands();
    // sent_ is an index into the server's whole command log; the slice from it to the end is what
    // arrived since the last call.
    Strings fresh(all.begin() + static_cast<std::ptrdiff_t>(sent_), all.end());
    sent_ = all.size();
    for (std::string& command : fresh) {
      // Searching back from size()-2 skips the closing '|' and finds the one before the port, so
      // "EPRT |2|::1|50123|" becomes "EPRT |2|::1", which no longer depends on the port the
      // session picked.
      if (command.rfind("EPRT ", 0) == 0) command.erase(command.rfind('|', command.size() - 2));
    }
    return fresh;
  }

  TempFolder folder;
  CBrindleApp app{folder / "settings.ini"};
  fw::headless::HeadlessBackend ui;
  // Declared before session, so the headless backend is in place when the session is built and
  // still there when it is destroyed; message boxes land in ui.messages().
  fw::ScopedBackend useBackend{ui};
  std::unique_ptr<ScriptedFtpServer> server;
  FtpSession session{app};

 private:
  // How many of the server's recorded commands NewCommands has already handed out.
  size_t sent_ = 0;
};

TEST_F(Ipv6SessionTest, ActiveModeSendsEprtWithOurAddressAndPassiveModeEpsv) {
  Sandbox sandbox;
  const std::string content = PatternBytes(70000, 3);
  WriteFile(sandbox.Device("up.bin"), content);
  TransferProgress progress;
  FileTransfer transfer(session, progress);

  // Active first, then passive, on the same connection: SetPassive switches the mode without a new
  // log-in.
  for (bool passive : {false, true}) {
    SCOPED_TRACE(passive ? "passive" : "active");
    session.SetPassive(passive);
    const Strings dataPort = passive ? Strings{"EPSV"} : Strings{"EPRT |2|::1"};
    // EPSV gets a reply only in passive mode; in active mode the server has none queued for it.
    if (passive) server->On("EPSV", ServerReply::Epsv());
    server->On("LIST", Listing());
    EXPECT_TRUE(ListsWhole()) << session.lastMessage;
    Strings expected{"TYPE I"};
    expected.insert(expected.end(), dataPort.begin(), dataPort.end());
    expected.push_back("LIST");
    EXPECT_EQ(NewCommands(), expected);

    if (passive) server->On("EPSV", ServerReply::Epsv());
    server->On("STOR", ServerReply::ReceiveData("150 Ok to send.\r\n", "226 Stored.\r\n"));
    EXPECT_EQ(transfer.Upload("/up.bin", "\\up.bin", false, false), TransferResult::Moved)
        << session.lastMessage;
    ASSERT_FALSE(server->uploads().empty());
    EXPECT_TRUE(server->uploads().back() == content);
    // The upload sends the same TYPE and data-port commands as the listing, with STOR in place of
    // LIST.
    expected.back() = "STOR /up.bin";
    EXPECT_EQ(NewCommands(), expected);
    EXPECT_EQ(session.UsesPassiveMode(), passive);
  }
  EXPECT_TRUE(ui.messages().empty());
}

TEST_F(Ipv6SessionTest, PassiveModeNeverFallsToPasvWhichCannotNameAnIpv6Address) {
  session.SetPassive(true);
  // One outright refusal and one 229 reply that carries no port; both must fail the listing
  // without trying PASV.
  for (const char* reply : {"500 EPSV not understood.\r\n", "229 No port here.\r\n"}) {
    SCOPED_TRACE(reply);
    server->On("EPSV", ServerReply::Text(reply));
    StringSink sink;
    EXPECT_EQ(session.remoteDirectory.RetrieveListing(sink), -1);
    // Asked again next time: over IPv6 there is nothing else to ask.
    EXPECT_EQ(NewCommands(), (Strings{"TYPE I", "EPSV"}));
    // The failure's message is the server's reply, verbatim.
    EXPECT_EQ(session.lastMessage, reply);
  }
  server->On("EPSV", ServerReply::Epsv());
  server->On("LIST", Listing());
  EXPECT_TRUE(ListsWhole()) << session.lastMessage;
  EXPECT_EQ(NewCommands(), (Strings{"TYPE I", "EPSV", "LIST"}));
}

TEST_F(Ipv6SessionTest, ActiveModeThatCannotConnectGivesWayToEpsvForTheConnection) {
  struct Case {
    const char* name;
    std::vector<std::pair<const char*, ServerReply>> activeFailure;
    Strings commands;
  } cases[] = {
      {"EPRT refused",
       {{"EPRT", ServerReply::Text("500 Illegal EPRT command.\r\n")}},
       {"TYPE I", "EPRT |2|::1", "EPSV", "LIST"}},
      {"EPRT's protocol not supported",
       {{"EPRT", ServerReply::Text("522 Network protocol not supported, use (1).\r\n")}},
       {"TYPE I", "EPRT |2|::1", "EPSV", "LIST"}},
      {"425 to the command",
       {{"LIST", ServerReply::Text("425 Can't open data connection.\r\n")}},
       {"TYPE I", "EPRT |2|::1", "LIST", "EPSV", "LIST"}},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.name);
    // In the first two cases active mode fails at EPRT itself; in the third EPRT is accepted but
    // LIST gets 425, so LIST is sent twice, once per mode.
    LogIn();  // a new connection starts in the mode of the setting
    for (auto& [verb, reply] : c.activeFailure) server->On(verb, reply);
    server->On("EPSV", ServerReply::Epsv());
    server->On("LIST", Listing());
    EXPECT_TRUE(ListsWhole()) << session.lastMessage;
    EXPECT_EQ(NewCommands(), c.commands);
    // After falling back, the connection stays passive.
    EXPECT_TRUE(session.UsesPassiveMode());

    server->On("EPSV", ServerReply::Epsv());
    server->On("LIST", Listing());
    EXPECT_TRUE(ListsWhole()) << session.lastMessage;
    EXPECT_EQ(NewCommands(), (Strings{"TYPE I", "EPSV", "LIST"})) << "passive from now on";
    EXPECT_TRUE(ui.messages().empty());
  }
}

TEST_F(Ipv6SessionTest, ServerTextsWithABracketedOrBareIpv6AddressReachTheServer) {
  // The second text has a leading space, which the parser must ignore.
  for (const std::string& typed :
       {"[::1]:" + std::to_string(server->port()), " [::1]:" + std::to_string(server->port())}) {
    SCOPED_TRACE(typed);
    const ServerAddress address = ParseServerAddress(typed);
    // The brackets are stripped from the host, and the port after them is kept.
    EXPECT_EQ(address, (ServerAddress{"::1", server->port()}));
    server->On("USER", ServerReply::Text("230 Logged in.\r\n"));
    EXPECT_TRUE(session.LogIn(address.host, address.port, "bob", "secret")) << session.lastMessage;
  }
  // Without a port the address is taken whole, on the FTP port.
  EXPECT_EQ(ParseServerAddress("::1"), (ServerAddress{"::1", kDefaultFtpPort}));
}

// Needs no server: the text is refused before anything is looked up.
TEST(MalformedServerTextTest, UnclosedBracketsAreRefusedWithTheirText) {
  TempFolder folder;
  CBrindleApp app{folder / "settings.ini"};
  fw::headless::HeadlessBackend ui;
  fw::ScopedBackend useBackend{ui};
  FtpSession session{app};
  // An unclosed bracket, a port that is not a number, no colon before the port, and a closing
  // bracket with no opening one.
  for (const char* typed : {"[::1", "[::1]:x", "[::1]2121", "::1]"}) {
    SCOPED_TRACE(typed);
    const ServerAddress address = ParseServerAddress(typed);
    EXPECT_FALSE(session.LogIn(address.host, address.port, "bob", "secret"));
    // The message quotes the text exactly as typed.
    EXPECT_EQ(session.lastMessage, std::string("Invalid server address: ") + typed);
    EXPECT_FALSE(session.IsConnected());
  }
}

TEST(EprtArgumentTest, TheProtocolFollowsTheAddressAndAnInterfaceStaysOurs) {
  struct Case {
    const char* address;
    int port;
    const char* text;
  } cases[] = {
      {"::1", 1040, "|2|::1|1040|"},
      {"2001:db8::5", 65535, "|2|2001:db8::5|65535|"},
      {"fe80::1%eth0", 21, "|2|fe80::1|21|"},
      {"10.0.0.5", 1040, "|1|10.0.0.5|1040|"},
  };
  // The protocol number is 2 for an IPv6 address and 1 for IPv4; a zone suffix such as "%eth0" is
  // dropped, and the port is written in decimal.
  for (const Case& c : cases) EXPECT_EQ(EprtArgument(c.address, c.port), c.text) << c.address;
}

}  // namespace
}  // namespace tallow::test
