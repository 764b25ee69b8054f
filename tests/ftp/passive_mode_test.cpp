// Passive-mode data connections against the scripted server: the setting and
// the per-account choice, EPSV before PASV, a private PASV address replaced
// by the server's own, and active mode giving way to passive mode once.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ftp/FileTransfer.h"
#include "ftp/TransferProgress.h"
#include "tests/ftp/PatternBytes.h"
#include "tests/ftp/SessionFixture.h"

namespace tallow::test {
namespace {

using Strings = std::vector<std::string>;

// A single listing line for a 6-byte file; ListsWhole compares both the byte count returned and
// the text received against this exact string.
const std::string kListing = "-rw-r--r--    1 1001     1001            6 Jan 02  2020 a.txt\r\n";

// Appends each chunk in arrival order, so text ends up as the whole listing exactly as it was
// sent.
class StringSink : public ListingSink {
 public:
  bool Append(const char* bytes, size_t count) override {
    text.append(bytes, count);
    return true;
  }
  std::string text;
};

// A scripted reply that sends a 150 preliminary line, the listing over the data connection, and
// then 226; the tests register it again before each listing.
ServerReply Listing() {
  return ServerReply::SendData("150 Here comes the listing.\r\n", kListing, "226 Done.\r\n");
}

class PassiveModeTest : public SessionFixture {
 protected:
  // Logs in first, then records how many commands have already gone out, so NewCommands reports
  // only the commands the test itself causes.
  void SetUp() override {
    LogInToServer();
    sent = server.commands().size();
  }

  // Lists the working folder; true when the whole listing arrived.
  bool ListsWhole() {
    StringSink sink;
    // Fails if the listing is short, fails to arrive, or differs in content; a negative or partial
    // count does not match kListing.size().
    return session.remoteDirectory.RetrieveListing(sink) ==
               static_cast<int64_t>(kListing.size()) &&
           sink.text == kListing;
  }

  // The commands sent since the last call, PORT without its address.
  Strings NewCommands() {
    Strings all = server.commands();
    // Takes the commands after index sent; moving sent to the end makes each call return only what
    // came after the previous call.
    Strings fresh(all.begin() + static_cast<std::ptrdiff_t>(sent), all.end());
    sent = all.size();
    for (std::string& command : fresh) {
      // The prefix test matches only PORT commands, whose host and port change from run to run, so
      // the expected lists can name them without an address.
      if (command.rfind("PORT ", 0) == 0) command = "PORT";
    }
    return fresh;
  }

  size_t sent = 0;
};

TEST_F(PassiveModeTest, ThePassiveSettingAndTheAccountsChoicePickTheMode) {
  EXPECT_FALSE(session.passive()) << "active by default";
  // The setting is written before the second session is built, so configured shows whether the
  // session reads PassiveMode when it is constructed.
  app.settings().WriteInt("Ftp", "PassiveMode", 1);
  FtpSession configured(app);
  EXPECT_TRUE(configured.passive());

  session.SetPassive(true);
  server.On("EPSV", ServerReply::Epsv());
  server.On("LIST", Listing());
  EXPECT_TRUE(ListsWhole()) << session.lastMessage;
  EXPECT_EQ(NewCommands(), (Strings{"TYPE I", "EPSV", "LIST"}));

  session.SetPassive(false);
  server.On("LIST", Listing());
  EXPECT_TRUE(ListsWhole()) << session.lastMessage;
  // Switching back to active sends PORT in place of EPSV on the same connection.
  EXPECT_EQ(NewCommands(), (Strings{"TYPE I", "PORT", "LIST"}));
  // No fall-back or error is reported to the user in either mode.
  EXPECT_TRUE(ui.messages().empty());
}

TEST_F(PassiveModeTest, PasvFollowsARefusedEpsvAndAPrivateAddressGivesWayToTheServers) {
  session.SetPassive(true);
  // A 500 reply counts as a refusal, so the session must go on to PASV for this listing.
  server.On("EPSV", ServerReply::Text("500 EPSV not understood.\r\n"));
  // The server names its address inside a private network; the data
  // connection goes to the address of the control connection (127.0.0.1).
  server.On("PASV", ServerReply::Pasv("10,1,2,3"));
  server.On("LIST", Listing());
  EXPECT_TRUE(ListsWhole()) << session.lastMessage;
  // EPSV is sent once and refused, then PASV follows before LIST.
  EXPECT_EQ(NewCommands(), (Strings{"TYPE I", "EPSV", "PASV", "LIST"}));

  // EPSV is not tried again on this connection.
  server.On("PASV", ServerReply::Pasv());
  server.On("LIST", Listing());
  EXPECT_TRUE(ListsWhole()) << session.lastMessage;
  // Only PASV this time, which confirms that the refusal was remembered for the connection.
  EXPECT_EQ(NewCommands(), (Strings{"TYPE I", "PASV", "LIST"}));
}

// Each case makes active mode fail in a different place: PORT refused outright, 425 as the reply
// to LIST, or 425 arriving after a 150.
TEST_F(PassiveModeTest, ActiveModeThatCannotConnectGivesWayToPassiveOnceAndForTheConnection) {
  struct Case {
    const char* name;
    std::vector<std::pair<const char*, ServerReply>> activeFailure;
    Strings commands;
  } cases[] = {
      {"PORT refused",
       {{"PORT", ServerReply::Text("500 Illegal PORT command.\r\n")}},
       {"TYPE I", "PORT", "EPSV", "LIST"}},
      {"425 to the command",
       {{"LIST", ServerReply::Text("425 Can't open data connection.\r\n")}},
       {"TYPE I", "PORT", "LIST", "EPSV", "LIST"}},
      {"425 after 150, while we wait for the connection",
       {{"LIST", ServerReply::Text("150 Opening.\r\n425 Can't open data connection.\r\n")}},
       {"TYPE I", "PORT", "LIST", "EPSV", "LIST"}},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.name);
    LogInToServer();  // a new connection starts in the mode of the setting
    // Discards the log-in commands so that only the listing's commands are compared.
    NewCommands();
    // The failure replies are registered before the EPSV and LIST replies that the fall-back uses.
    for (auto& [verb, reply] : c.activeFailure) server.On(verb, reply);
    server.On("EPSV", ServerReply::Epsv());
    server.On("LIST", Listing());
    EXPECT_TRUE(ListsWhole()) << session.lastMessage;
    // When PORT itself is refused, LIST is sent only once, in passive mode; when LIST fails, LIST
    // is sent again after EPSV.
    EXPECT_EQ(NewCommands(), c.commands);
    EXPECT_TRUE(session.UsesPassiveMode());
    // UsesPassiveMode reflects the fall-back for this connection while passive() still reports the
    // setting, so the two are kept apart.
    EXPECT_FALSE(session.passive()) << "the setting is left alone";

    server.On("EPSV", ServerReply::Epsv());
    server.On("LIST", Listing());
    EXPECT_TRUE(ListsWhole()) << session.lastMessage;
    // The second listing goes straight to EPSV without trying PORT again.
    EXPECT_EQ(NewCommands(), (Strings{"TYPE I", "EPSV", "LIST"})) << "passive from now on";
    EXPECT_TRUE(ui.messages().empty());
  }
}

TEST_F(PassiveModeTest, TransfersResumeInPassiveModeWithTheRestartRightBeforeTheCommand) {
  Sandbox sandbox;
  // The remote file is 30000 bytes, and the local file holds its first 10000, so the restart
  // offset should be 10000.
  const std::string content = PatternBytes(30000, 9);
  WriteFile(sandbox.Device("part.bin"), content.substr(0, 10000));
  TransferProgress progress;
  FileTransfer transfer(session, progress);
  session.SetPassive(true);

  server.On("SIZE", ServerReply::Text("213 30000\r\n"));
  server.On("EPSV", ServerReply::Epsv());
  server.On("REST", ServerReply::Text("350 Restarting at 10000.\r\n"));
  server.On("RETR", ServerReply::SendData("150 Sending.\r\n", content.substr(10000),
                                          "226 Transfer complete.\r\n"));
  EXPECT_EQ(transfer.Download("/whole.bin", "\\part.bin", true, false), TransferResult::Moved)
      << session.lastMessage;
  EXPECT_TRUE(ReadFile(sandbox.Device("part.bin")) == content);
  // SIZE is sent first to learn the remote length; REST 10000 then comes after EPSV and
  // immediately before RETR, which is the order this test checks.
  EXPECT_EQ(NewCommands(),
            (Strings{"TYPE I", "SIZE /whole.bin", "TYPE I", "EPSV", "REST 10000", "RETR /whole.bin"}));

  server.On("EPSV", ServerReply::Epsv());
  server.On("STOR", ServerReply::ReceiveData("150 Ok to send.\r\n", "226 Stored.\r\n"));
  EXPECT_EQ(transfer.Upload("/copy.bin", "\\part.bin", false, false), TransferResult::Moved)
      << session.lastMessage;
  // The upload sends the whole 30000-byte local file, now complete, in a single STOR.
  ASSERT_EQ(server.uploads().size(), 1u);
  EXPECT_TRUE(server.uploads()[0] == content);
  EXPECT_EQ(NewCommands(), (Strings{"TYPE I", "EPSV", "STOR /copy.bin"}));
}

}  // namespace
}  // namespace tallow::test
