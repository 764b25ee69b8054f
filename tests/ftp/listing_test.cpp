// Active-mode data connections and folder listings against the scripted
// server, reached the way the program does: through the remote directory model.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ftp/FtpSession.h"
#include "ftp/PortArgument.h"
#include "tests/ftp/SessionFixture.h"

namespace tallow::test {
namespace {

using Strings = std::vector<std::string>;

// Returning false from Append, when refuse is set, tells the session the bytes could not be
// stored.
class StringSink : public ListingSink {
 public:
  bool Append(const char* bytes, size_t count) override {
    if (refuse) return false;
    text.append(bytes, count);
    return true;
  }
  std::string text;
  bool refuse = false;
};

// A file dated with a year, a folder dated with a time, and a name that holds spaces.
const std::string kListing =
    "-rw-r--r--    1 1001     1001            6 Jan 02  2020 hello.txt\r\n"
    "drwxr-xr-x    2 1001     1001         4096 Dec 12 17:28 sub\r\n"
    "-rw-r--r--    1 1001     1001            2 Dec 12 17:28 name with space.txt\r\n";

TEST(PortArgumentTest, AddressDotsBecomeCommasAndThePortItsTwoBytes) {
  struct Case {
    const char* address;
    int port;
    const char* text;
  } cases[] = {
      {"10.0.0.5", 1040, "10,0,0,5,4,16"},
      {"127.0.0.1", 3000, "127,0,0,1,11,184"},
      {"192.168.100.200", 255, "192,168,100,200,0,255"},
      {"127.0.0.1", 65535, "127,0,0,1,255,255"},
  };
  // The port is split into its high and low bytes: 1040 is 4*256+16, giving "4,16", and 3000 is
  // 11*256+184, giving "11,184".
  for (const auto& c : cases) EXPECT_EQ(PortArgument(c.address, c.port), c.text) << c.port;
}

class ListingTest : public SessionFixture {
 protected:
  int64_t List(StringSink& sink) { return session.remoteDirectory.RetrieveListing(sink); }
};

TEST_F(ListingTest, ListingsArriveInTheOrdersRealServersUse) {
  // 300000 bytes, so the listing cannot arrive in a single read.
  const std::string big(300000, 'x');  // several receives
  struct Case {
    const char* name;
    ServerReply reply;
    bool connectOnPort;
    std::string bytes;
  } cases[] = {
      {"150, data, then 226",
       ServerReply::SendData("150 Here comes the directory listing.\r\n", kListing,
                             "226 Directory send OK.\r\n"),
       false, kListing},
      {"connected at PORT, 125, and 226 before the data ends",
       [] {
         ServerReply r = ServerReply::SendData("125 Data connection already open.\r\n", kListing,
                                               "226 Transfer complete.\r\n");
         // The server sends 226 before the data connection ends; the session must still read every
         // byte before returning.
         r.completionBeforeData = true;
         return r;
       }(),
       true, kListing},
      {"an empty folder", ServerReply::SendData("150 Listing.\r\n", "", "226 Done.\r\n"), false,
       ""},
      {"a long listing", ServerReply::SendData("150 Listing.\r\n", big, "226 Done.\r\n"), false,
       big},
  };
  LogInToServer();
  for (auto& c : cases) {
    SCOPED_TRACE(c.name);
    // With connectOnPort set, the server opens the data connection as soon as PORT arrives, before
    // LIST.
    server.SetConnectOnPort(c.connectOnPort);
    server.On("LIST", c.reply);
    server.On("NOOP", ServerReply::Text("200 Still in step.\r\n"));
    // The count from before this case, so only this listing's commands are checked below.
    const size_t before = server.commands().size();

    StringSink sink;
    EXPECT_EQ(List(sink), static_cast<int64_t>(c.bytes.size()));
    EXPECT_TRUE(sink.text == c.bytes);
    // The busy flag is cleared once the listing is done.
    EXPECT_FALSE(app.ftpBusy);
    EXPECT_TRUE(ui.messages().empty());

    Strings sent = server.commands();
    ASSERT_EQ(sent.size(), before + 3);
    EXPECT_EQ(sent[before], "TYPE I");
    // In active mode the PORT argument names the loopback address; only the port bytes vary.
    EXPECT_EQ(sent[before + 1].rfind("PORT 127,0,0,1,", 0), 0u) << sent[before + 1];
    EXPECT_EQ(sent[before + 2], "LIST");
    // The completion reply was taken: the next command gets its own.
    EXPECT_TRUE(session.Command("NOOP"));
    EXPECT_EQ(session.lastMessage, "200 Still in step.\r\n");
  }
}

TEST_F(ListingTest, RefusalsFailTheListingWithTheirReason) {
  struct Case {
    const char* name;
    std::vector<std::pair<const char*, ServerReply>> script;
    std::string lastMessage;
    std::string box;  // message box shown, if any
    std::string received;
  } cases[] = {
      {"TYPE refused", {{"TYPE", ServerReply::Text("504 Not implemented.\r\n")}},
       "504 Not implemented.\r\n", "", ""},
      {"PORT refused, and passive mode too",
       {{"PORT", ServerReply::Text("500 Illegal PORT command.\r\n")},
        {"EPSV", ServerReply::Text("502 Not implemented.\r\n")},
        {"PASV", ServerReply::Text("502 Not implemented.\r\n")}},
       "502 Not implemented.\r\n", "", ""},
      {"LIST answered 550", {{"LIST", ServerReply::Text("550 No such folder.\r\n")}},
       "550 No such folder.\r\n", "Communication Error 15", ""},
      {"connection closed instead of LIST's reply", {{"LIST", ServerReply::CloseAfter("")}},
       "No reply from server!", "Communication Error 15", ""},
      {"transfer aborted after the data",
       {{"LIST", ServerReply::SendData("150 Listing.\r\n", kListing, "451 Local error.\r\n")}},
       "451 Local error.\r\n", "", kListing},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case gets its own peer and log-in, so a connection one case closes cannot disturb the
    // next.
    ScriptedFtpServer peer(Strictness::Strict);
    peer.On("USER", ServerReply::Text("230 In.\r\n"));
    for (auto& [verb, reply] : c.script) peer.On(verb, reply);
    ASSERT_TRUE(session.LogIn("127.0.0.1", peer.port(), "bob", "x"));
    // Drops any boxes the log-in left, so only the listing's own are counted.
    ui.ClearMessages();

    StringSink sink;
    // Every case fails with -1, even the one whose data arrived in full.
    EXPECT_EQ(List(sink), -1);
    EXPECT_EQ(session.lastMessage, c.lastMessage);
    // Bytes received before a failing reply stay in the sink: with 451 after the data, the whole
    // listing is there.
    EXPECT_TRUE(sink.text == c.received);
    EXPECT_FALSE(app.ftpBusy);
    // Only the 550 reply and the closed connection show "Communication Error 15"; the other
    // refusals fail without a box.
    if (c.box.empty()) {
      EXPECT_TRUE(ui.messages().empty());
    } else {
      ASSERT_EQ(ui.messages().size(), 1u);
      EXPECT_EQ(ui.messages()[0].text, c.box);
      EXPECT_EQ(ui.messages()[0].icon, fw::Icon::Exclamation);
    }
  }
}

TEST_F(ListingTest, ASinkThatCannotStoreTheBytesIsASocketErrorAndTheConnectionStaysInStep) {
  LogInToServer();
  server.On("LIST", ServerReply::SendData("150 Listing.\r\n", kListing, "226 Done.\r\n"));
  server.On("NOOP", ServerReply::Text("200 In step.\r\n"));
  StringSink sink;
  sink.refuse = true;
  EXPECT_EQ(List(sink), -1);
  // A sink that refuses its bytes is reported as "socket error", not as a server reply.
  EXPECT_EQ(session.lastMessage, "socket error");
  EXPECT_FALSE(app.ftpBusy);
  // The next command gets its own reply, so the listing's 226 was read and not left waiting on the
  // connection.
  EXPECT_TRUE(session.Command("NOOP"));
  EXPECT_EQ(session.lastMessage, "200 In step.\r\n");
}

class ListingWithShortWaitsTest : public SessionFixture {
 protected:
  ListingWithShortWaitsTest() : SessionFixture(WaitPolicy{20, 10}) {}
};

TEST_F(ListingWithShortWaitsTest, AServerThatNeverConnectsIsTriedOnceMoreInPassiveMode) {
  LogInToServer();
  // Two LIST replies are queued and used in order: the first says 150 but never connects, and the
  // second serves the retry after EPSV.
  server.On("LIST", ServerReply::Text("150 Opening, but never connecting.\r\n"));
  server.On("EPSV", ServerReply::Epsv());
  server.On("LIST", ServerReply::SendData("150 Listing.\r\n", kListing, "226 Done.\r\n"));
  const size_t before = server.commands().size();

  StringSink sink;
  EXPECT_EQ(session.remoteDirectory.RetrieveListing(sink), static_cast<int64_t>(kListing.size()));
  EXPECT_TRUE(sink.text == kListing);
  EXPECT_TRUE(ui.messages().empty());
  Strings sent = server.commands();
  sent.erase(sent.begin(), sent.begin() + static_cast<std::ptrdiff_t>(before));
  // TYPE I, PORT, LIST, NOOP, EPSV and LIST, with no second TYPE for the retry.
  ASSERT_EQ(sent.size(), 6u);
  EXPECT_EQ(sent[1].rfind("PORT ", 0), 0u);
  // The closing reply of the first LIST never came: NOOP puts the connection in step.
  EXPECT_EQ(Strings(sent.begin() + 2, sent.end()), (Strings{"LIST", "NOOP", "EPSV", "LIST"}));
}

TEST_F(ListingWithShortWaitsTest, APassivePortThatRefusesGivesCommunicationError16) {
  LogInToServer();
  session.SetPassive(true);
  // EPSV names the port from DeadPort(), so the passive connect is refused.
  server.On("EPSV", ServerReply::Text("229 Entering Extended Passive Mode (|||" +
                                      std::to_string(DeadPort()) + "|)\r\n"));
  StringSink sink;
  EXPECT_EQ(session.remoteDirectory.RetrieveListing(sink), -1);
  EXPECT_FALSE(app.ftpBusy);
  // The connect failure sets the message and shows "Communication Error 16" as a box.
  EXPECT_EQ(session.lastMessage, "Unable to connect to the server");
  ASSERT_EQ(ui.messages().size(), 1u);
  EXPECT_EQ(ui.messages()[0].text, "Communication Error 16");
  EXPECT_EQ(ui.messages()[0].icon, fw::Icon::Exclamation);
}

}  // namespace
}  // namespace tallow::test
