// The control connection against the scripted server: replies, command
// lines, failures, the job report and text the server sends on its own.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "ftp/FtpSession.h"
#include "platform/DevicePath.h"
#include "tests/ftp/SessionFixture.h"

namespace tallow::test {
namespace {

using Strings = std::vector<std::string>;

class ControlConnectionTest : public SessionFixture {};

TEST_F(ControlConnectionTest, RepliesAreReadWholeHoweverTheyArrive) {
  struct Case {
    const char* name;
    ServerReply greeting;
    bool ok;
    std::string lastMessage;
    int replyClass;
  } cases[] = {
      {"multi-line greeting", ServerReply::Text("220-Welcome\r\n220-to the\r\n220 server\r\n"),
       true, "220 server\r\n", 2},
      {"a 220 line inside a 230 reply does not end it",
       ServerReply::Text("230-Hello\r\n220 not the end\r\n230 Logged in.\r\n"), true,
       "230 Logged in.\r\n", 2},
      {"continuation lines without a code",
       ServerReply::Text("220-First\r\n plain text\r\n220 Last\r\n"), true, "220 Last\r\n", 2},
      {"a line split across two arrivals", ServerReply::Split({"22", "0 Ready\r\n"}, 150), true,
       "220 Ready\r\n", 2},
      {"split between CR and LF", ServerReply::Split({"220 Ready\r", "\n"}, 150), true,
       "220 Ready\r\n", 2},
      {"a refusing greeting", ServerReply::Text("421 Too many users.\r\n"), false,
       "421 Too many users.\r\n", 4},
      {"closed in the middle of a multi-line reply", ServerReply::CloseAfter("220-First line\r\n"),
       false, "No reply from server!", 2},
      {"closed before a byte", ServerReply::CloseAfter(""), false, "No reply from server!", 0},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.name);
    ScriptedFtpServer peer;
    peer.SetGreeting(c.greeting);
    peer.On("NOOP", ServerReply::Text("200 NOOP ok.\r\n"));
    // Reset before each case, so the "closed before a byte" case, which expects 0, cannot pass on
    // the value the previous case left behind.
    session.replyClass = 0;
    ASSERT_TRUE(session.Connect("127.0.0.1", peer.port()));
    // An empty command sends nothing and only reads a reply, here the greeting, as the fixture's
    // ConnectToServer also does.
    EXPECT_EQ(session.Command(""), c.ok);
    EXPECT_EQ(session.lastMessage, c.lastMessage);
    EXPECT_EQ(session.replyClass, c.replyClass);
    // Only an accepted greeting is followed by NOOP; after a failure the peer may already have
    // closed the connection.
    if (c.ok) {
      // One reply was taken, no more and no less: the next one belongs to NOOP.
      EXPECT_TRUE(session.Command("NOOP"));
      EXPECT_EQ(session.lastMessage, "200 NOOP ok.\r\n");
    }
  }
}

TEST_F(ControlConnectionTest, CommandsThatWouldNotStayOneLineAreRefusedUnsent) {
  ConnectToServer();
  // The NUL case is built with an explicit length of 8 so the embedded zero stays in the text. The
  // last case is rejected for its length alone, with no line break in it.
  const Strings refused = {"DELE a\r\nDELE b", "CWD a\nb", "RETR a\rb", std::string("DELE a\0b", 8),
                           "STOR " + std::string(5000, 'n')};
  for (const auto& text : refused) {
    session.lastMessage.clear();
    EXPECT_FALSE(session.SendCommand(text));
    EXPECT_EQ(session.lastMessage, "Network error");
  }
  // The strict server records only NOOP, which shows none of the refused texts reached it.
  EXPECT_TRUE(session.SendCommand("NOOP"));
  ASSERT_TRUE(server.WaitForCommands(1));
  EXPECT_EQ(server.commands(), Strings{"NOOP"});
}

TEST_F(ControlConnectionTest, CommandsGoOutAsTheirUtf8Bytes) {
  ConnectToServer();
  // The test compares raw bytes, so the two bytes that are not UTF-8 must also go out unchanged.
  const std::string name = "CWD /Ünïcødé/日本語/\xff\xfe";  // the last two bytes are not UTF-8
  server.On("CWD", ServerReply::Text("250 Directory changed.\r\n"));
  EXPECT_TRUE(session.Command(name));
  EXPECT_EQ(server.commands(), Strings{name});
}

TEST_F(ControlConnectionTest, NoConnectionMeansNetworkErrorAndFailedConnectsAreNamed) {
  EXPECT_FALSE(session.SendCommand("NOOP"));
  EXPECT_EQ(session.lastMessage, "Network error");
  EXPECT_FALSE(session.Command(""));
  EXPECT_EQ(session.lastMessage, "Network error");

  // DeadPort is bound but never listening, so the connect is refused rather than left waiting.
  EXPECT_FALSE(session.Connect("127.0.0.1", DeadPort()));
  EXPECT_EQ(session.lastMessage, "Unable to connect to the server");

  // Blanks around the host name are trimmed.
  EXPECT_TRUE(session.Connect("  127.0.0.1 \t", server.port()));
  EXPECT_TRUE(session.Command(""));
}

TEST_F(ControlConnectionTest, ErrorsAreAppendedToTheJobReportOnlyWhileItIsEnabled) {
  // The report path is in device form; ToNativePath gives the file the test actually reads and
  // writes.
  Sandbox sandbox;
  const std::string reportPath = "\\job.ftx.txt";
  const std::string nativePath = platform::ToNativePath(reportPath);
  WriteFile(nativePath, "START: 2024/6/11 9:0:0 (y/m/d h:m:s)\r\n");
  session.reportPath = reportPath;

  // The server closes before greeting, so Command("") fails with "No reply from server!", the
  // error that may reach the report.
  server.SetGreeting(ServerReply::CloseAfter(""));
  session.reportEnabled = false;
  ASSERT_TRUE(session.Connect("127.0.0.1", server.port()));
  EXPECT_FALSE(session.Command(""));
  // With the report disabled, the file still holds only its START line.
  EXPECT_EQ(ReadFile(nativePath), "START: 2024/6/11 9:0:0 (y/m/d h:m:s)\r\n");

  session.reportEnabled = true;
  ASSERT_TRUE(session.Connect("127.0.0.1", server.port()));
  EXPECT_FALSE(session.Command(""));
  session.ReportError("Ünïcødé");
  EXPECT_EQ(ReadFile(nativePath),
            "START: 2024/6/11 9:0:0 (y/m/d h:m:s)\r\n"
            "ERROR: No reply from server!\r\n"
            "ERROR: Ünïcødé\r\n");

  // Once the file is removed, ReportError creates it again with only the new error line.
  std::filesystem::remove(nativePath);
  session.ReportError("Network error");
  EXPECT_EQ(ReadFile(nativePath), "ERROR: Network error\r\n");
}

TEST_F(ControlConnectionTest, UnsolicitedServerTextIsShownAnd221ClosesTheSession) {
  LogInToServer();
  ASSERT_TRUE(server.WaitForClient());
  // Polls until the backend has recorded `count` message boxes or 10 seconds pass. The ASSERT
  // after each call is what fails on a timeout.
  auto pollUntilShown = [&](size_t count) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (ui.messages().size() < count && std::chrono::steady_clock::now() < deadline) {
      session.PollServerMessages();
    }
  };

  ASSERT_TRUE(server.SendUnsolicited("421 Timeout.\r\n"));
  pollUntilShown(1);
  ASSERT_EQ(ui.messages().size(), 1u);
  EXPECT_EQ(ui.messages()[0].text, "421 Timeout.\r\n");
  EXPECT_EQ(ui.messages()[0].caption, "FTP Server Message");
  EXPECT_EQ(ui.messages()[0].buttons, fw::Buttons::Ok);
  // A 421 is only shown; the next case shows that a 221 also sets serverClosed.
  EXPECT_FALSE(app.serverClosed);

  ASSERT_TRUE(server.SendUnsolicited("221 Goodbye.\r\n"));
  pollUntilShown(2);
  ASSERT_EQ(ui.messages().size(), 2u);
  EXPECT_EQ(ui.messages()[1].text, "221 Goodbye.\r\n");
  EXPECT_TRUE(app.serverClosed);
}

TEST_F(ControlConnectionTest, TextArrivingDuringAnExchangeIsLeftForIt) {
  ConnectToServer();
  ASSERT_TRUE(server.SendUnsolicited("200 Answer to come.\r\n"));
  // While ftpBusy is set, polling must leave the pending text unread so that the next Command
  // takes it as its own reply.
  app.ftpBusy = true;
  for (int i = 0; i < 20; ++i) {
    session.PollServerMessages();
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  // About 200 ms of polling produced no message box, so the text was not consumed.
  EXPECT_TRUE(ui.messages().empty());
  EXPECT_TRUE(session.Command(""));
  EXPECT_EQ(session.lastMessage, "200 Answer to come.\r\n");
}

TEST_F(ControlConnectionTest, WaitingForAReplyKeepsDispatchingWindowMessages) {
  ConnectToServer();
  // The reply arrives in two parts with a pause between them, so Command is still waiting when the
  // queued event should run.
  server.On("NOOP", ServerReply::Split({"200 ", "Slow.\r\n"}, 400));
  bool handled = false;
  ui.QueueEvent([&] { handled = true; });
  EXPECT_TRUE(session.Command("NOOP"));
  // Set only if the backend dispatched the queued event during the wait inside Command.
  EXPECT_TRUE(handled);
  EXPECT_EQ(session.lastMessage, "200 Slow.\r\n");
}

}  // namespace
}  // namespace tallow::test
