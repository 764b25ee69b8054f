// The two ways an upload sends a file against real servers, in active and
// passive mode: straight from the file (sendfile) and, where the system
// refuses that, through the block loop. Each must deliver the file as it is
// while it is sent, from a resume offset, through a refusal that comes in the
// middle, and stop on Stop.
#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>
#include <functional>
#include <string>

#include "ftp/FileTransfer.h"
#include "ftp/TransferProgress.h"
#include "platform/FileSend.h"
#include "tests/ftp/PatternBytes.h"
#include "tests/ftp/RealServerFixture.h"
#include "tests/support/TempFolder.h"

namespace tallow::test {
namespace {

using Kind = RealFtpServer::Kind;
constexpr size_t kBlock = FileTransfer::kBlockSize;

struct UploadPath {
  Kind kind;
  bool passive;
  bool refused;  // the system refuses to send from files: the block loop runs
};

std::string UploadPathName(const ::testing::TestParamInfo<UploadPath>& info) {
  return std::string(RealFtpServer::Name(info.param.kind)) +
         (info.param.passive ? "_passive" : "_active") +
         (info.param.refused ? "_blockLoop" : "_fromFile");
}

class RealUploadPathTest : public RealServerBase, public ::testing::WithParamInterface<UploadPath> {
 protected:
  void SetUp() override {
    StartServer(GetParam().kind);
    if (!server) return;
    session.SetPassive(GetParam().passive);
    platform::RefuseFileSendForTesting(GetParam().refused);
    LogIn();
    progress.refreshInterval = std::chrono::milliseconds(0);  // the hook runs per block
  }
  void TearDown() override {
    platform::RefuseFileSendForTesting(false);
    RealServerBase::TearDown();
  }

  // Runs `change` once, when the first block has gone out.
  void AfterFirstBlock(std::function<void()> change) {
    progress.onRefresh = [this, change, done = false]() mutable {
      if (done || progress.currentFileBytes == 0) return;
      done = true;
      change();
    };
  }
  TransferResult Upload(bool resume = false) {
    return transfer.Upload("/up.bin", "\\up.bin", resume, false);
  }
  std::string Local() { return ReadFile(sandbox.Device("up.bin")); }
  std::string OnServer() { return ReadFile(Served("up.bin")); }

  const std::string content = PatternBytes(5 * kBlock + 321, 11);
  TransferProgress progress;
  FileTransfer transfer{session, progress};
};

TEST_P(RealUploadPathTest, TheFileArrivesAsItIsWhileItIsSent) {
  struct Case {
    const char* what;
    std::function<void(const std::string& path)> change;  // after the first block
  } cases[] = {
      {"unchanged", [](const std::string&) {}},
      {"grows", [](const std::string& path) { std::ofstream(path, std::ios::app) << "tail!"; }},
      {"shrinks", [](const std::string& path) { ::truncate(path.c_str(), 3 * kBlock + 5); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    WriteFile(sandbox.Device("up.bin"), content);
    progress = {};
    progress.refreshInterval = std::chrono::milliseconds(0);
    const std::string path = sandbox.Device("up.bin");
    AfterFirstBlock([&] { c.change(path); });

    ASSERT_EQ(Upload(), TransferResult::Moved) << session.lastMessage;
    const std::string sent = Local();
    EXPECT_EQ(OnServer().size(), sent.size());
    EXPECT_TRUE(OnServer() == sent);
    EXPECT_EQ(progress.uploadedBytes, static_cast<int64_t>(sent.size()));
  }
}

TEST_P(RealUploadPathTest, AResumedUploadSendsTheRestFromTheOffset) {
  WriteFile(sandbox.Device("up.bin"), content);
  const size_t there = 2 * kBlock + 77;  // not on a block boundary
  WriteFile(Served("up.bin"), content.substr(0, there));
  server->HandRootToServerUser();

  ASSERT_EQ(Upload(true), TransferResult::Moved) << session.lastMessage;
  EXPECT_TRUE(OnServer() == content);
  EXPECT_EQ(progress.uploadedBytes, static_cast<int64_t>(content.size() - there));
}

TEST_P(RealUploadPathTest, ARefusalInTheMiddleHandsTheRestToTheBlockLoop) {
  WriteFile(sandbox.Device("up.bin"), content);
  AfterFirstBlock([] { platform::RefuseFileSendForTesting(true); });

  ASSERT_EQ(Upload(), TransferResult::Moved) << session.lastMessage;
  EXPECT_TRUE(OnServer() == content);
  EXPECT_EQ(progress.uploadedBytes, static_cast<int64_t>(content.size()));
}

TEST_P(RealUploadPathTest, StopEndsTheUploadWithinABlock) {
  WriteFile(sandbox.Device("up.bin"), PatternBytes(64 * kBlock, 12));
  AfterFirstBlock([this] { app.cancel.Request(); });  // Stop

  EXPECT_EQ(Upload(), TransferResult::Failed);
  EXPECT_LE(progress.uploadedBytes, static_cast<int64_t>(kBlock));
  EXPECT_FALSE(app.ftpBusy);
  // The server's word on the aborted transfer was read: the next command gets its own reply.
  EXPECT_TRUE(session.Command("NOOP")) << session.lastMessage;
  EXPECT_EQ(session.lastMessage.rfind("200", 0), 0u) << session.lastMessage;
}

INSTANTIATE_TEST_SUITE_P(Servers, RealUploadPathTest,
                         ::testing::Values(UploadPath{Kind::Vsftpd, false, false},
                                           UploadPath{Kind::Vsftpd, true, false},
                                           UploadPath{Kind::Vsftpd, false, true},
                                           UploadPath{Kind::Vsftpd, true, true},
                                           UploadPath{Kind::Pyftpdlib, true, false}),
                         UploadPathName);

}  // namespace
}  // namespace tallow::test
