// Log-in, listings and log-out against real servers (vsftpd, pyftpdlib) on
// 127.0.0.1, in active mode.
#include <gtest/gtest.h>

#include <string>

#include "tests/ftp/RealServerFixture.h"

namespace tallow::test {
namespace {

// Appends each chunk in order so that text holds the whole listing.
class StringSink : public ListingSink {
 public:
  bool Append(const char* bytes, size_t count) override {
    text.append(bytes, count);
    return true;
  }
  std::string text;
};

using Kind = RealFtpServer::Kind;

class RealServerTest : public RealServerFixture {
 protected:
  void SetUp() override {
    RealServerFixture::SetUp();
    // When the fixture has no server, the files are not written.
    if (!server) return;
    WriteFile(Served("hello.txt"), "hello\n");
    WriteFile(Served("name with space.txt"), "hi");
    MakeFolders(Served("sub"));
    WriteFile(Served("sub/inner.txt"), "inner");
    // Called after every file is written so that the server's user is given the whole tree.
    server->HandRootToServerUser();
  }

  std::string ListWorkingFolder() {
    StringSink sink;
    int64_t bytes = session.remoteDirectory.RetrieveListing(sink);
    // The count that RetrieveListing returns must equal the number of bytes that reached the sink.
    EXPECT_EQ(bytes, static_cast<int64_t>(sink.text.size())) << session.lastMessage;
    return sink.text;
  }
};

TEST_P(RealServerTest, LogsInListsTheRootAndASubFolderAndLogsOut) {
  LogIn();
  EXPECT_TRUE(app.loggedIn);

  std::string root = ListWorkingFolder();
  // A leading space and a trailing CRLF make each search match the name only as the last field of
  // a line.
  EXPECT_NE(root.find(" hello.txt\r\n"), std::string::npos) << root;
  EXPECT_NE(root.find(" name with space.txt\r\n"), std::string::npos) << root;
  EXPECT_NE(root.find(" sub\r\n"), std::string::npos) << root;
  // The root listing is not recursive, so the file inside sub must not appear in it.
  EXPECT_EQ(root.find("inner.txt"), std::string::npos) << root;

  ASSERT_TRUE(session.Command("CWD sub")) << session.lastMessage;
  std::string sub = ListWorkingFolder();
  EXPECT_NE(sub.find(" inner.txt\r\n"), std::string::npos) << sub;
  EXPECT_EQ(sub.find("hello.txt"), std::string::npos) << sub;

  // An empty folder is a successful listing of no bytes.
  MakeFolders(Served("sub/empty"));
  // The new folder is created after the earlier handover, so it is handed over again before the
  // server enters it.
  server->HandRootToServerUser();
  ASSERT_TRUE(session.Command("CWD empty")) << session.lastMessage;
  EXPECT_EQ(ListWorkingFolder(), "");

  EXPECT_TRUE(ui.messages().empty());
  session.LogOut();
  EXPECT_FALSE(app.loggedIn);
  EXPECT_FALSE(session.IsConnected());
}

TEST_P(RealServerTest, AWrongPasswordLeavesTheServersRefusal) {
  EXPECT_FALSE(session.LogIn("127.0.0.1", server->port(), RealFtpServer::kUser, "wrong"));
  // The server's 530 refusal must stay in lastMessage.
  EXPECT_EQ(session.lastMessage.rfind("530", 0), 0u) << session.lastMessage;
  EXPECT_FALSE(app.loggedIn);
  // A failed log-in leaves neither the logged-in flag nor the busy flag set.
  EXPECT_FALSE(app.ftpBusy);
}

INSTANTIATE_TEST_SUITE_P(Servers, RealServerTest, ::testing::Values(Kind::Vsftpd, Kind::Pyftpdlib),
                         [](const auto& server) {
                           // Each instance is named after its server, so a failure shows which
                           // server caused it.
                           return std::string(RealFtpServer::Name(server.param));
                         });

}  // namespace
}  // namespace tallow::test
