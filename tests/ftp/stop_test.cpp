// "Stop" against the scripted server: it ends a trickling listing or
// download and a wait for a data connection that never comes, keeps what a
// download wrote, and leaves the session in step for the next command. A
// server that closes the control connection while we wait for its data
// connection ends the wait too. The session keeps its usual thirty
// one-second waits, so a wait that Stop did not end would show.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

#include "ftp/FileTransfer.h"
#include "ftp/TransferProgress.h"
#include "platform/FileOps.h"
#include "tests/ftp/SessionFixture.h"

namespace tallow::test {
namespace {

using Clock = std::chrono::steady_clock;
using Strings = std::vector<std::string>;

const std::string kListing =
    "-rw-r--r--    1 1001     1001            6 Jan 02  2020 hello.txt\r\n"
    "drwxr-xr-x    2 1001     1001         4096 Dec 12 17:28 sub\r\n";
constexpr int kTricklePauseMs = 10000;
// Far below the thirty one-second waits after which a call gives up.
constexpr auto kWellBeforeGivingUp = std::chrono::seconds(5);

class DiscardingSink : public ListingSink {
 public:
  bool Append(const char*, size_t) override { return true; }
};

class StopTest : public SessionFixture {
 protected:
  void SetUp() override { LogInToServer(); }

  // The user chooses Stop at the first dispatch after the server received `command`.
  void StopOnceSent(const std::string& command) {
    ui.QueueEvent([this, command] {
      const Strings sent = server.commands();
      if (std::find(sent.begin(), sent.end(), command) == sent.end()) {
        StopOnceSent(command);
        return;
      }
      app.cancel.Request();
    });
  }

  // The session is in step: the next command gets its own reply.
  void ExpectInStep() {
    server.On("SYST", ServerReply::Text("215 UNIX Type: L8\r\n"));
    EXPECT_TRUE(session.Command("SYST")) << session.lastMessage;
    EXPECT_EQ(session.lastMessage, "215 UNIX Type: L8\r\n");
  }

  void ExpectOperationOver() {
    EXPECT_FALSE(app.OperationRunning);
    EXPECT_FALSE(app.cancel.Requested()) << "the Stop ended with its operation";
    EXPECT_FALSE(app.ftpBusy);
  }

  Sandbox sandbox;
};

TEST_F(StopTest, StopDuringAListingThenAListingOfAnotherFolderIsWhole) {
  server.On("CWD", ServerReply::Text("250 Directory changed.\r\n"));
  server.On("LIST", ServerReply::Trickle("150 Here it comes.\r\n", kListing, kTricklePauseMs,
                                         "426 Connection closed; transfer aborted.\r\n"));
  server.On("CWD", ServerReply::Text("250 Directory changed.\r\n"));
  server.On("LIST", ServerReply::SendData("150 Here it comes.\r\n", kListing, "226 Done.\r\n"));

  StopOnceSent("LIST");
  const auto start = Clock::now();
  std::string listing;
  EXPECT_EQ(session.remoteDirectory.GetListing("/slow", listing), 0);
  EXPECT_LT(Clock::now() - start, kWellBeforeGivingUp);
  EXPECT_EQ(listing, "");
  EXPECT_TRUE(ui.messages().empty()) << "a stopped listing is no error";
  ExpectOperationOver();

  EXPECT_EQ(session.remoteDirectory.GetListing("/fast", listing),
            static_cast<int64_t>(kListing.size()))
      << session.lastMessage;
  EXPECT_EQ(listing, kListing);
  // The stopped folder was not cached as empty: it is listed again.
  server.On("CWD", ServerReply::Text("250 Directory changed.\r\n"));
  server.On("LIST", ServerReply::SendData("150 Here it comes.\r\n", kListing, "226 Done.\r\n"));
  EXPECT_EQ(session.remoteDirectory.GetListing("/slow", listing),
            static_cast<int64_t>(kListing.size()));
  ExpectInStep();
}

TEST_F(StopTest, StopDuringATricklingDownloadKeepsThePartialFileAndTheSessionUsable) {
  TransferProgress progress;
  FileTransfer transfer(session, progress);
  progress.refreshInterval = std::chrono::milliseconds(0);
  bool stopQueued = false;
  progress.onRefresh = [&] {
    if (progress.currentFileBytes >= 1 && !stopQueued) {
      stopQueued = true;
      ui.QueueEvent([this] { app.cancel.Request(); });
    }
  };
  // One byte every ten seconds.
  server.On("RETR", ServerReply::Trickle("150 Sending.\r\n", "abcdefgh", kTricklePauseMs,
                                         "426 Transfer aborted.\r\n"));

  const auto start = Clock::now();
  EXPECT_EQ(transfer.Download("/slow.bin", "\\slow.bin", false, false), TransferResult::Failed);
  EXPECT_LT(Clock::now() - start, kWellBeforeGivingUp);
  const std::string partial = ReadFile(sandbox.Device("slow.bin"));
  EXPECT_GE(partial.size(), 1u);
  EXPECT_LT(partial.size(), 8u);
  EXPECT_EQ(partial, std::string("abcdefgh").substr(0, partial.size()));
  ExpectOperationOver();
  ExpectInStep();
}

TEST_F(StopTest, StopWhileWaitingForADataConnectionThatNeverComes) {
  TransferProgress progress;
  FileTransfer transfer(session, progress);
  server.On("RETR", ServerReply::Text("150 Opening, but never connecting.\r\n"));

  StopOnceSent("RETR /never.bin");
  const auto start = Clock::now();
  EXPECT_EQ(transfer.Download("/never.bin", "\\never.bin", false, false), TransferResult::Failed);
  EXPECT_LT(Clock::now() - start, kWellBeforeGivingUp);
  EXPECT_EQ(session.lastMessage, "User Break!");
  EXPECT_FALSE(platform::PathExists("\\never.bin")) << "nothing came: no file is left";
  ExpectOperationOver();
  // The server never sends the closing reply; the next command does not wait for it.
  const auto next = Clock::now();
  ExpectInStep();
  EXPECT_LT(Clock::now() - next, kWellBeforeGivingUp);
}

TEST_F(StopTest, AServerThatClosesTheControlConnectionEndsTheWaitForItsDataConnection) {
  server.On("LIST", ServerReply::CloseAfter("150 Opening.\r\n"));
  DiscardingSink sink;
  const auto start = Clock::now();
  EXPECT_EQ(session.remoteDirectory.RetrieveListing(sink), -1);
  EXPECT_LT(Clock::now() - start, kWellBeforeGivingUp);
  EXPECT_EQ(session.lastMessage, "No reply from server!");
  ASSERT_EQ(ui.messages().size(), 1u);
  EXPECT_EQ(ui.messages()[0].text, "Communication Error 16");
}

}  // namespace
}  // namespace tallow::test
