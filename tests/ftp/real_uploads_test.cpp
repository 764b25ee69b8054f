// An upload against real servers, in active and passive mode, block by
// block: it must deliver the file as it is while it is sent (grown or cut
// short after the first block), send only the rest from a resume offset, and
// stop on Stop within a block.
#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>
#include <functional>
#include <string>

#include "ftp/FileTransfer.h"
#include "ftp/TransferProgress.h"
#include "tests/ftp/PatternBytes.h"
#include "tests/ftp/RealServerFixture.h"
#include "tests/support/TempFolder.h"

namespace tallow::test {
namespace {

using Kind = RealFtpServer::Kind;
constexpr size_t kBlock = FileTransfer::kBlockSize;

class RealUploadTest : public RealServerInModeFixture {
 protected:
  void SetUp() override {
    RealServerInModeFixture::SetUp();
    progress.refreshInterval = std::chrono::milliseconds(0);  // the hook runs per block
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

TEST_P(RealUploadTest, TheFileArrivesAsItIsWhileItIsSent) {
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

TEST_P(RealUploadTest, AResumedUploadSendsTheRestFromTheOffset) {
  WriteFile(sandbox.Device("up.bin"), content);
  const size_t there = 2 * kBlock + 77;  // not on a block boundary
  WriteFile(Served("up.bin"), content.substr(0, there));
  server->HandRootToServerUser();

  ASSERT_EQ(Upload(true), TransferResult::Moved) << session.lastMessage;
  EXPECT_TRUE(OnServer() == content);
  EXPECT_EQ(progress.uploadedBytes, static_cast<int64_t>(content.size() - there));
}

TEST_P(RealUploadTest, StopEndsTheUploadWithinABlock) {
  WriteFile(sandbox.Device("up.bin"), PatternBytes(64 * kBlock, 12));
  AfterFirstBlock([this] { app.cancel.Request(); });  // Stop

  EXPECT_EQ(Upload(), TransferResult::Failed);
  EXPECT_LE(progress.uploadedBytes, static_cast<int64_t>(kBlock));
  EXPECT_FALSE(app.ftpBusy);
  // The server's word on the aborted transfer was read: the next command gets its own reply.
  EXPECT_TRUE(session.Command("NOOP")) << session.lastMessage;
  EXPECT_EQ(session.lastMessage.rfind("200", 0), 0u) << session.lastMessage;
}

INSTANTIATE_TEST_SUITE_P(Servers, RealUploadTest,
                         ::testing::Values(ServerAndMode{Kind::Vsftpd, false},
                                           ServerAndMode{Kind::Vsftpd, true},
                                           ServerAndMode{Kind::Pyftpdlib, true}),
                         ServerAndModeName);

}  // namespace
}  // namespace tallow::test
