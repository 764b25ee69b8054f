// File transfers against the scripted server: the command transcript of
// resumed and complete transfers, the "Only If Newer" test, the replies that
// fail a transfer, cancelling, and what happens to the device file each time.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "ftp/FileTransfer.h"
#include "ftp/TransferProgress.h"
#include "platform/FileTimes.h"
#include "tests/ftp/PatternBytes.h"
#include "tests/ftp/SessionFixture.h"
#include "tests/support/ListingFixtures.h"

namespace tallow::test {
namespace {

using Strings = std::vector<std::string>;

// Twenty-five thousand bytes, the same length the SIZE scripts below report as "213 25000".
const std::string kContent = PatternBytes(25000);
constexpr const char* kLocal = "\\dl\\file.bin";
constexpr const char* kRemote = "/pub/file.bin";

// Scripts a download reply: the 150 preliminary reply, then `bytes` on the data connection, then
// `completion`; passing a 426 here makes the server report failure after delivering every byte.
ServerReply Sends(const std::string& bytes, const char* completion = "226 Transfer complete.\r\n") {
  return ServerReply::SendData("150 Opening BINARY mode data connection.\r\n", bytes, completion);
}
// Scripts an upload reply that accepts whatever arrives on the data connection and then sends
// `completion`; the bytes show up in server.uploads().
ServerReply Receives(const char* completion = "226 Transfer complete.\r\n") {
  return ServerReply::ReceiveData("150 Ok to send data.\r\n", completion);
}

class TransferTest : public SessionFixture {
 protected:
  // Login happens here, so `sent` starts past the login transcript and NewCommands() returns only
  // what a test's own transfers send.
  TransferTest() {
    MakeFolders(sandbox.Device("dl"));
    LogInToServer();
    sent = server.commands().size();
  }

  // The commands sent since the last call.
  Strings NewCommands() {
    // The server's log keeps growing; slicing from `sent` and then moving `sent` to the end means
    // each call returns a command at most once.
    Strings all = server.commands();
    Strings fresh(all.begin() + static_cast<std::ptrdiff_t>(sent), all.end());
    sent = all.size();
    return fresh;
  }
  // The sandbox path of the file that kLocal names on the device, so tests read and seed the
  // transfer's destination or source directly.
  std::string Local() const { return ReadFile(sandbox.Device("dl/file.bin")); }
  void SetLocal(const std::string& bytes) { WriteFile(sandbox.Device("dl/file.bin"), bytes); }

  Sandbox sandbox;
  TransferProgress progress;
  // Declared after `progress` so that `progress` is already constructed when the transfer is built
  // with it.
  FileTransfer transfer{session, progress};
  size_t sent = 0;
};

// Each case seeds a device file, scripts SIZE/REST/RETR and checks the final file, the progress
// count, the adjusted download total and the exact command transcript; the cases share one
// session, so later cases start with the binary type already set.
TEST_F(TransferTest, ResumedDownloadsAppendOnlyWhenTheServerAcceptsTheOffset) {
  struct Case {
    const char* name;
    size_t localPart;
    const char* restReply;  // nullptr: REST must not be sent
    Strings commands;
    int64_t totalAfter;
  } cases[] = {
      // The connection's first SIZE declares the binary type first.
      {"350 appends the rest",
       10000,
       "350 Restart position accepted (10000).\r\n",
       {"TYPE I", "SIZE /pub/file.bin", "TYPE I", "PORT", "REST 10000", "RETR /pub/file.bin"},
       90000},
      {"a refused restart fetches the whole file",
       10000,
       "502 REST not implemented.\r\n",
       {"SIZE /pub/file.bin", "TYPE I", "PORT", "REST 10000", "RETR /pub/file.bin"},
       100000},
      {"a local part as large as the file is fetched again",
       25000,
       nullptr,
       {"SIZE /pub/file.bin", "TYPE I", "PORT", "RETR /pub/file.bin"},
       100000},
      {"a device file longer than the remote one is replaced",
       30000,
       nullptr,
       {"SIZE /pub/file.bin", "TYPE I", "PORT", "RETR /pub/file.bin"},
       100000},
      {"no local part",
       0,
       nullptr,
       {"SIZE /pub/file.bin", "TYPE I", "PORT", "RETR /pub/file.bin"},
       100000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A local part longer than the file is the whole content plus filler: for 30000 that is 25000
    // real bytes followed by 5000 'x' bytes.
    SetLocal(c.localPart <= kContent.size()
                 ? kContent.substr(0, c.localPart)
                 : kContent + std::string(c.localPart - kContent.size(), 'x'));
    session.downloadTotal = 100000;
    progress = {};
    // Only a 3xx REST reply (350) counts as an accepted offset; 502 sends REST but the server then
    // delivers the whole file.
    const bool resumed = c.restReply != nullptr && c.restReply[0] == '3';
    server.On("SIZE", ServerReply::Text("213 25000\r\n"));
    if (c.restReply != nullptr) server.On("REST", ServerReply::Text(c.restReply));
    // When the restart is accepted the server sends only bytes 10000 to 25000, so the download
    // must append them to reach the full 25000.
    server.On("RETR", Sends(resumed ? kContent.substr(c.localPart) : kContent));

    EXPECT_EQ(transfer.Download(kRemote, kLocal, true, false), TransferResult::Moved)
        << session.lastMessage;
    EXPECT_TRUE(Local() == kContent);
    EXPECT_EQ(session.downloadTotal, c.totalAfter);
    // Accepted resume: 25000 - 10000 = 15000 bytes counted; every other case fetches all 25000.
    EXPECT_EQ(progress.downloadedBytes, static_cast<int64_t>(resumed ? 15000 : 25000));
    Strings commands = NewCommands();
    // PORT carries an address and port that change with each data connection, so it is cut to its
    // verb before comparing.
    for (std::string& command : commands) {
      if (command.rfind("PORT ", 0) == 0) command = "PORT";
    }
    EXPECT_EQ(commands, c.commands);
    EXPECT_FALSE(app.ftpBusy);
  }
}

// The remote SIZE reply sets the upload offset: "213 10000" with a 350 to REST sends kContent from
// byte 10000 and drops uploadTotal from 100000 to 90000; a refused REST or a missing remote file
// sends from byte 0.
TEST_F(TransferTest, ResumedUploadsSendTheRestFromTheRemoteSize) {
  struct Case {
    const char* name;
    const char* sizeReply;
    const char* restReply;  // nullptr: REST must not be sent
    size_t sentFrom;
    int64_t totalAfter;
    Strings commands;
  } cases[] = {
      {"the server holds 10000 bytes",
       "213 10000\r\n",
       "350 Restarting at 10000.\r\n",
       10000,
       90000,
       {"TYPE I", "SIZE /pub/file.bin", "TYPE I", "PORT", "REST 10000", "STOR /pub/file.bin"}},
      {"the server refuses the restart",
       "213 10000\r\n",
       "500 No.\r\n",
       0,
       100000,
       {"SIZE /pub/file.bin", "TYPE I", "PORT", "REST 10000", "STOR /pub/file.bin"}},
      {"the remote file does not exist",
       "550 Could not get file size.\r\n",
       nullptr,
       0,
       100000,
       {"SIZE /pub/file.bin", "TYPE I", "PORT", "STOR /pub/file.bin"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetLocal(kContent);
    session.uploadTotal = 100000;
    server.On("SIZE", ServerReply::Text(c.sizeReply));
    if (c.restReply != nullptr) server.On("REST", ServerReply::Text(c.restReply));
    server.On("STOR", Receives());
    // server.uploads() accumulates across the loop, so each case checks only the one upload it
    // adds.
    const size_t uploadsBefore = server.uploads().size();

    EXPECT_EQ(transfer.Upload(kRemote, kLocal, true, false), TransferResult::Moved)
        << session.lastMessage;
    ASSERT_EQ(server.uploads().size(), uploadsBefore + 1);
    EXPECT_TRUE(server.uploads().back() == kContent.substr(c.sentFrom));
    EXPECT_EQ(session.uploadTotal, c.totalAfter);
    Strings commands = NewCommands();
    for (std::string& command : commands) {
      if (command.rfind("PORT ", 0) == 0) command = "PORT";
    }
    EXPECT_EQ(commands, c.commands);
  }
}

TEST_F(TransferTest, OnlyIfNewerComparesTheDeviceFileWithTheListedTime) {
  // The listing's "Jan 02  2020" is read in the session's time zone; fixing it to UTC makes it
  // equal Utc(2020, 1, 2) on any host.
  ScopedTimeZone utc("UTC0");
  // The root's listing gives the remote file 2 January 2020, 00:00.
  server.On("CWD", ServerReply::Text("250 Directory successfully changed.\r\n"));
  server.On("LIST", Sends("-rw-r--r--    1 1001     1001        25000 Jan 02  2020 file.bin\r\n"));
  std::string listing;
  // This LIST fills the cache that the "Only If Newer" checks consult later without sending
  // anything.
  ASSERT_GT(session.remoteDirectory.GetListing("", listing), 0);
  const int64_t listed = Utc(2020, 1, 2);

  // Equal times always transfer; a download is skipped only when the device file is younger, an
  // upload only when the device file is older.
  struct Case {
    const char* name;
    bool upload;
    int64_t localTime;
    TransferResult result;
  } cases[] = {
      {"download, device file younger", false, listed + 60, TransferResult::DestinationNewer},
      {"download, device file older", false, listed - 60, TransferResult::Moved},
      {"download, same time", false, listed, TransferResult::Moved},
      {"upload, device file older", true, listed - 60, TransferResult::DestinationNewer},
      {"upload, same time", true, listed, TransferResult::Moved},
      {"upload, device file younger", true, listed + 60, TransferResult::Moved},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetLocal("old");
    ASSERT_TRUE(platform::SetFileTimes(kLocal, std::nullopt, c.localTime));
    // Discards the CWD and LIST from the listing above and the previous case's commands, so
    // `commands` holds only this case's traffic.
    NewCommands();
    const bool moves = c.result == TransferResult::Moved;
    // Skipped cases get no RETR/STOR script; the assertion that nothing is sent shows the decision
    // came from the cached listing.
    if (moves) server.On(c.upload ? "STOR" : "RETR", c.upload ? Receives() : Sends(kContent));

    const TransferResult result = c.upload ? transfer.Upload("/file.bin", kLocal, false, true)
                                           : transfer.Download("/file.bin", kLocal, false, true);
    EXPECT_EQ(result, c.result) << session.lastMessage;
    const Strings commands = NewCommands();
    if (moves) {
      ASSERT_FALSE(commands.empty());
      EXPECT_EQ(commands.back(), c.upload ? "STOR /file.bin" : "RETR /file.bin");
    } else {
      EXPECT_EQ(commands, Strings{}) << "the cached listing answers; nothing is sent";
      EXPECT_EQ(Local(), "old");
    }
  }
  // A device file that does not exist never blocks a download.
  std::remove(sandbox.Device("dl/file.bin").c_str());
  server.On("RETR", Sends(kContent));
  EXPECT_EQ(transfer.Download("/file.bin", kLocal, false, true), TransferResult::Moved);
}

// Each refusal runs over an existing "precious" file and over no file: before any data arrives the
// device file must be untouched or not created; a 426 after the data keeps the received bytes.
TEST_F(TransferTest, RefusalsFailTheTransferWithTheServersReplyAndKeepTheDeviceFile) {
  struct Case {
    const char* name;
    std::vector<std::pair<const char*, ServerReply>> script;
    std::string lastMessage;
    bool localTouched;  // the transfer began writing the device file
  } cases[] = {
      {"TYPE refused", {{"TYPE", ServerReply::Text("504 Not implemented.\r\n")}},
       "504 Not implemented.\r\n", false},
      {"PORT refused, and passive mode too",
       {{"PORT", ServerReply::Text("500 Illegal PORT command.\r\n")},
        {"EPSV", ServerReply::Text("500 Unknown command.\r\n")},
        {"PASV", ServerReply::Text("500 Unknown command.\r\n")}},
       "500 Unknown command.\r\n", false},
      {"missing remote file", {{"RETR", ServerReply::Text("550 Failed to open file.\r\n")}},
       "550 Failed to open file.\r\n", false},
      {"transfer aborted after the data",
       {{"RETR", Sends(kContent, "426 Failure writing network stream.\r\n")}},
       "426 Failure writing network stream.\r\n", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    for (bool existed : {true, false}) {
      SCOPED_TRACE(existed ? "over an existing file" : "to a new file");
      if (existed) {
        SetLocal("precious");
      } else {
        std::remove(sandbox.Device("dl/file.bin").c_str());
      }
      for (const auto& [verb, reply] : c.script) server.On(verb, reply);
      // A scripted NOOP answered with its own reply shows no stray reply from the failed transfer
      // is still queued on the control connection.
      server.On("NOOP", ServerReply::Text("200 In step.\r\n"));

      EXPECT_EQ(transfer.Download(kRemote, kLocal, false, false), TransferResult::Failed);
      EXPECT_EQ(session.lastMessage, c.lastMessage);
      EXPECT_FALSE(app.ftpBusy);
      const bool exists = platform::GetFileTimes(kLocal).has_value();
      if (c.localTouched) {
        EXPECT_TRUE(Local() == kContent) << "the bytes that arrived are kept";
      } else {
        EXPECT_EQ(exists, existed) << "a file the failed transfer created is not left behind";
        // When no file existed both sides are empty; the content check matters only in the
        // "precious" case.
        EXPECT_EQ(existed ? Local() : "", existed ? "precious" : "");
      }
      EXPECT_TRUE(session.Command("NOOP")) << "the connection stays in step";
    }
  }
  // Refusals are reported through lastMessage only; none of them reaches the user as a UI message.
  EXPECT_TRUE(ui.messages().empty());
}

TEST_F(TransferTest, ABrokenDataConnectionFailsEvenWhenTheServerConfirms) {
  const std::string big = PatternBytes(8 * FileTransfer::kBlockSize, 11);
  for (bool download : {true, false}) {
    SCOPED_TRACE(download ? "download" : "upload");
    SetLocal(big);
    ServerReply reply = download ? Sends(big) : Receives();
    // resetData breaks the data connection mid-stream while the server still sends its 226, so the
    // transfer must judge by the socket error, not by the confirmation.
    reply.resetData = true;
    server.On(download ? "RETR" : "STOR", reply);
    server.On("NOOP", ServerReply::Text("200 In step.\r\n"));

    EXPECT_FALSE(transfer.TransferFile(kRemote, kLocal, download, 0));
    EXPECT_EQ(session.lastMessage, "socket error");
    EXPECT_FALSE(app.ftpBusy);
    EXPECT_TRUE(session.Command("NOOP"));
  }
}

// In both directions the device file fails to open, a missing folder for a download and a missing
// file for an upload, so no command reaches the server.
TEST_F(TransferTest, ADeviceFileThatCannotBeOpenedSendsNothing) {
  for (bool download : {true, false}) {
    SCOPED_TRACE(download ? "download into a missing folder" : "upload of a missing file");
    const std::string local = download ? "\\missing\\file.bin" : "\\dl\\missing.bin";
    EXPECT_FALSE(transfer.TransferFile(kRemote, local, download, 0));
    EXPECT_EQ(session.lastMessage, "Unable to open file to local maschine");
    EXPECT_EQ(NewCommands(), Strings{});
    EXPECT_FALSE(app.ftpBusy);
  }
}

TEST_F(TransferTest, ServersThatConnectAtPortAndConfirmBeforeTheDataEnds) {
  // With connect-on-PORT the server opens the data connection as soon as PORT arrives and answers
  // 125; completionBeforeData then sends 226 before the data has finished, and the download must
  // still collect all 25000 bytes.
  server.SetConnectOnPort(true);
  ServerReply early =
      ServerReply::SendData("125 Data connection already open.\r\n", kContent, "226 Done.\r\n");
  early.completionBeforeData = true;
  server.On("RETR", early);
  EXPECT_EQ(transfer.Download(kRemote, kLocal, false, false), TransferResult::Moved)
      << session.lastMessage;
  EXPECT_TRUE(Local() == kContent);

  // The upload sends back the file the download above just wrote, which is why it must equal
  // kContent.
  ServerReply receives =
      ServerReply::ReceiveData("125 Data connection already open.\r\n", "226 Done.\r\n");
  server.On("STOR", receives);
  EXPECT_EQ(transfer.Upload(kRemote, kLocal, false, false), TransferResult::Moved)
      << session.lastMessage;
  ASSERT_EQ(server.uploads().size(), 1u);
  EXPECT_TRUE(server.uploads()[0] == kContent);

  // An empty remote file gives an empty device file.
  server.On("RETR", ServerReply::SendData("125 Open.\r\n", "", "226 Done.\r\n"));
  EXPECT_EQ(transfer.Download(kRemote, kLocal, false, false), TransferResult::Moved);
  EXPECT_EQ(Local(), "");
}

TEST_F(TransferTest, CancellingFromTheProgressHookKeepsThePartialFile) {
  const std::string big = PatternBytes(8 * FileTransfer::kBlockSize, 7);
  // A zero interval makes every progress update call onRefresh, so Stop is requested right after
  // the first update reaching 1 MiB (1 << 20 bytes).
  progress.refreshInterval = std::chrono::milliseconds(0);
  int refreshes = 0;
  progress.onRefresh = [&] {
    ++refreshes;
    if (progress.currentFileBytes >= 1 << 20) app.cancel.Request();  // Stop
  };
  server.On("RETR", Sends(big, "426 Transfer aborted.\r\n"));
  server.On("NOOP", ServerReply::Text("200 In step.\r\n"));

  EXPECT_EQ(transfer.Download(kRemote, kLocal, false, false), TransferResult::Failed);
  // The failure message is the server's 426 reply, which the stopped transfer still reads, leaving
  // the connection in step for the NOOP below.
  EXPECT_EQ(session.lastMessage, "426 Transfer aborted.\r\n");
  const std::string partial = Local();
  EXPECT_GE(partial.size(), size_t{1} << 20);
  EXPECT_LT(partial.size(), big.size());
  EXPECT_TRUE(partial == big.substr(0, partial.size()));
  // Progress must count exactly the bytes written to the device file, no more and no fewer.
  EXPECT_EQ(progress.currentFileBytes, static_cast<int64_t>(partial.size()));
  EXPECT_EQ(progress.currentFile, kLocal);
  EXPECT_GE(refreshes, 2);
  EXPECT_FALSE(app.ftpBusy);
  EXPECT_TRUE(session.Command("NOOP"));
}

}  // namespace
}  // namespace tallow::test
