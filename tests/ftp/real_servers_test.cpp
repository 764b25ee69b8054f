// Log-in, listings and log-out against real servers (vsftpd, pyftpdlib) on
// 127.0.0.1, in active mode.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/CBrindleApp.h"
#include "ftp/FtpSession.h"
#include "fw/Backend.h"
#include "fw/headless/HeadlessBackend.h"
#include "tests/support/RealFtpServer.h"
#include "tests/support/TempFolder.h"

namespace tallow::test {
namespace {

class StringSink : public ListingSink {
 public:
  bool Append(const char* bytes, size_t count) override {
    text.append(bytes, count);
    return true;
  }
  std::string text;
};

using Kind = RealFtpServer::Kind;

class RealServerTest : public ::testing::TestWithParam<Kind> {
 protected:
  void SetUp() override {
    std::string why = RealFtpServer::Unavailable(GetParam());
    if (!why.empty()) GTEST_SKIP() << why;
    server = std::make_unique<RealFtpServer>(GetParam());
    WriteFile(server->root() + "/hello.txt", "hello\n");
    WriteFile(server->root() + "/name with space.txt", "hi");
    MakeFolders(server->root() + "/sub");
    WriteFile(server->root() + "/sub/inner.txt", "inner");
    server->HandRootToServerUser();
    previousBackend = fw::SetBackend(&ui);
  }
  void TearDown() override {
    if (server) fw::SetBackend(previousBackend);
  }

  std::string ListWorkingFolder() {
    StringSink sink;
    int64_t bytes = session.remoteDirectory.RetrieveListing(sink);
    EXPECT_EQ(bytes, static_cast<int64_t>(sink.text.size())) << session.lastMessage;
    return sink.text;
  }

  TempFolder folder;
  CBrindleApp app{folder / "settings.ini"};
  fw::headless::HeadlessBackend ui;
  fw::Backend* previousBackend = nullptr;
  std::unique_ptr<RealFtpServer> server;
  FtpSession session{app};
};

TEST_P(RealServerTest, LogsInListsTheRootAndASubFolderAndLogsOut) {
  ASSERT_TRUE(
      session.LogIn("127.0.0.1", server->port(), RealFtpServer::kUser, RealFtpServer::kPassword))
      << session.lastMessage << server->Log();
  EXPECT_TRUE(app.loggedIn);

  std::string root = ListWorkingFolder();
  EXPECT_NE(root.find(" hello.txt\r\n"), std::string::npos) << root;
  EXPECT_NE(root.find(" name with space.txt\r\n"), std::string::npos) << root;
  EXPECT_NE(root.find(" sub\r\n"), std::string::npos) << root;
  EXPECT_EQ(root.find("inner.txt"), std::string::npos) << root;

  ASSERT_TRUE(session.Command("CWD sub")) << session.lastMessage;
  std::string sub = ListWorkingFolder();
  EXPECT_NE(sub.find(" inner.txt\r\n"), std::string::npos) << sub;
  EXPECT_EQ(sub.find("hello.txt"), std::string::npos) << sub;

  // An empty folder is a successful listing of no bytes.
  MakeFolders(server->root() + "/sub/empty");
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
  EXPECT_EQ(session.lastMessage.rfind("530", 0), 0u) << session.lastMessage;
  EXPECT_FALSE(app.loggedIn);
  EXPECT_FALSE(app.ftpBusy);
}

INSTANTIATE_TEST_SUITE_P(Servers, RealServerTest, ::testing::Values(Kind::Vsftpd, Kind::Pyftpdlib),
                         [](const auto& server) {
                           return std::string(RealFtpServer::Name(server.param));
                         });

}  // namespace
}  // namespace tallow::test
