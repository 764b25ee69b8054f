// Transfers and remote file commands against real servers (vsftpd,
// pyftpdlib) on 127.0.0.1, in active and in passive mode: contents arrive
// byte for byte in both directions, a download resumes, a Stop keeps the
// partial file, and the servers' refusals fail the commands. Then servers
// that accept only one data-connection mode: the passive setting reaches a
// passive-only server, and active mode gives way to passive mode once.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdio>
#include <memory>
#include <string>

#include "ftp/FileTransfer.h"
#include "ftp/TransferProgress.h"
#include "tests/ftp/PatternBytes.h"
#include "tests/ftp/RealServerFixture.h"
#include "tests/support/TempFolder.h"

namespace tallow::test {
namespace {

using Kind = RealFtpServer::Kind;
// One mebibyte, 1048576 bytes; the size sweep below goes up to 100 of these.
constexpr size_t kMiB = size_t{1} << 20;

// Any stat failure counts as absent, not only a missing path.
bool Exists(const std::string& posixPath) {
  struct stat st {};
  return ::stat(posixPath.c_str(), &st) == 0;
}

// Parameterised on server kind and data-connection mode. progress is declared before transfer so
// that it is already constructed when transfer's initializer binds it together with the base's
// session.
class RealTransferTest : public RealServerInModeFixture {
 protected:
  // Every transfer kept to the mode it was given.
  void TearDown() override {
    // server is null when the fixture could not start it; in that case there is no session mode to
    // check.
    if (server) {
      EXPECT_EQ(session.UsesPassiveMode(), GetParam().passive);
    }
    RealServerBase::TearDown();
  }

  // A file in the server's root, readable and replaceable by the server.
  void PutOnServer(const std::string& name, const std::string& bytes) {
    // The hand-over runs after the write so that the new file is covered by it.
    WriteFile(Served(name), bytes);
    server->HandRootToServerUser();
  }
  // Reads the server's copy straight from its disk, so the check does not go through the FTP code
  // under test.
  std::string OnServer(const std::string& name) { return ReadFile(Served(name)); }

  // The counters add up across transfers, so each round of the loop below resets them.
  TransferProgress progress;
  FileTransfer transfer{session, progress};
};

TEST_P(RealTransferTest, FilesArriveByteForByteInBothDirections) {
  // An empty file, a single byte, 1 MiB and 100 MiB.
  for (size_t size : {size_t{0}, size_t{1}, kMiB, 100 * kMiB}) {
    SCOPED_TRACE(size);
    const std::string name = "f" + std::to_string(size);
    // The two directions get different second arguments, so the downloaded and uploaded contents
    // are not made the same way.
    const std::string down = PatternBytes(size, size + 1);
    const std::string up = PatternBytes(size, size + 2);
    PutOnServer(name + ".down", down);
    WriteFile(sandbox.Device(name + ".up"), up);
    // Without this reset, the byte counts checked at the end would include earlier rounds; for the
    // 1 MiB round both must be exactly 1048576.
    progress = {};

    EXPECT_EQ(transfer.Download("/" + name + ".down", "\\" + name + ".down", false, false),
              TransferResult::Moved)
        << session.lastMessage;
    // EXPECT_TRUE on == rather than EXPECT_EQ, so a mismatch on a 100 MiB string does not print
    // both values.
    EXPECT_TRUE(ReadFile(sandbox.Device(name + ".down")) == down);
    EXPECT_EQ(transfer.Upload("/" + name + ".up", "\\" + name + ".up", false, false),
              TransferResult::Moved)
        << session.lastMessage;
    EXPECT_TRUE(OnServer(name + ".up") == up);

    EXPECT_EQ(progress.downloadedBytes, static_cast<int64_t>(size));
    EXPECT_EQ(progress.uploadedBytes, static_cast<int64_t>(size));
    EXPECT_FALSE(app.ftpBusy);
  }
}

TEST_P(RealTransferTest, ResumedTransfersMoveOnlyTheMissingPart) {
  // 1060921 bytes, which is not a round size.
  const std::string content = PatternBytes(kMiB + 12345, 3);
  PutOnServer("whole.bin", content);
  // The local file holds the first 10000 bytes, so the resumed download should move the remaining
  // 1050921.
  WriteFile(sandbox.Device("part.bin"), content.substr(0, 10000));
  // The total is set to the whole size first; the check after the download expects it lowered to
  // the 1050921 bytes still missing.
  session.downloadTotal = static_cast<int64_t>(content.size());

  EXPECT_EQ(transfer.Download("/whole.bin", "\\part.bin", true, false), TransferResult::Moved)
      << session.lastMessage;
  EXPECT_TRUE(ReadFile(sandbox.Device("part.bin")) == content);
  EXPECT_EQ(session.downloadTotal, static_cast<int64_t>(content.size()) - 10000);
  EXPECT_EQ(progress.downloadedBytes, static_cast<int64_t>(content.size()) - 10000);

  // The server file holds the first 530460 bytes (1060921 / 2, rounded down). By now part.bin
  // holds the whole content, so the upload must send 530461 bytes.
  PutOnServer("half.bin", content.substr(0, content.size() / 2));
  session.uploadTotal = static_cast<int64_t>(content.size());
  EXPECT_EQ(transfer.Upload("/half.bin", "\\part.bin", true, false), TransferResult::Moved)
      << session.lastMessage;
  EXPECT_TRUE(OnServer("half.bin") == content);
  EXPECT_EQ(progress.uploadedBytes, static_cast<int64_t>(content.size() - content.size() / 2));
}

TEST_P(RealTransferTest, AMissingRemoteFileFailsWithTheServersReply) {
  EXPECT_EQ(transfer.Download("/missing.bin", "\\missing.bin", false, false),
            TransferResult::Failed);
  // rfind at position 0 is a starts-with test: the message must be the server's own 550 reply.
  EXPECT_EQ(session.lastMessage.rfind("550", 0), 0u) << session.lastMessage;
  // A failed download must leave no local file behind.
  EXPECT_FALSE(Exists(sandbox.Device("missing.bin")));
  EXPECT_FALSE(app.ftpBusy);
  // NOOP still succeeding shows the control connection is usable after the refusal.
  EXPECT_TRUE(session.Command("NOOP")) << session.lastMessage;
}

TEST_P(RealTransferTest, ACancelledDownloadKeepsWhatArrived) {
  // 64 MiB is large enough that the transfer is still running when the hook fires at 2 MiB.
  const std::string content = PatternBytes(64 * kMiB, 5);
  PutOnServer("big.bin", content);
  // A zero interval calls onRefresh on every progress update, so the hook sees the 2 MiB mark
  // without throttling.
  progress.refreshInterval = std::chrono::milliseconds(0);
  progress.onRefresh = [this] {
    if (progress.currentFileBytes >= static_cast<int64_t>(2 * kMiB)) {
      app.cancel.Request();  // Stop
    }
  };

  EXPECT_EQ(transfer.Download("/big.bin", "\\big.bin", false, false), TransferResult::Failed);
  const std::string partial = ReadFile(sandbox.Device("big.bin"));
  // The kept file must be at least the 2 MiB that arrived, shorter than the whole, and an exact
  // prefix of it.
  EXPECT_GE(partial.size(), 2 * kMiB);
  EXPECT_LT(partial.size(), content.size());
  EXPECT_TRUE(partial == content.substr(0, partial.size()));
  EXPECT_FALSE(app.ftpBusy);
  // The server's word on the aborted transfer was read: the next command gets its own reply.
  EXPECT_TRUE(session.Command("NOOP")) << session.lastMessage;
  // The reply must start with NOOP's 200, not with a leftover reply from the aborted transfer.
  EXPECT_EQ(session.lastMessage.rfind("200", 0), 0u) << session.lastMessage;
}

TEST_P(RealTransferTest, FoldersAndFilesAreCreatedRenamedAndDeleted) {
  // full holds a file, so the RMD of it further down must be refused.
  MakeFolders(server->root() + "/full");
  PutOnServer("full/inner.txt", "inner");
  PutOnServer("a.txt", "alpha");

  EXPECT_TRUE(session.MakeFolder("", "made")) << session.lastMessage;
  EXPECT_TRUE(Exists(server->root() + "/made"));
  // A second MKD of the same name is refused by the server.
  EXPECT_FALSE(session.MakeFolder("", "made")) << "it exists already";
  EXPECT_TRUE(session.MakeFolder("/made", "deeper")) << session.lastMessage;
  EXPECT_TRUE(Exists(server->root() + "/made/deeper"));

  // The rename also moves the file into another folder.
  EXPECT_TRUE(session.RenameItem("a.txt", "made/b.txt")) << session.lastMessage;
  EXPECT_EQ(OnServer("made/b.txt"), "alpha");
  EXPECT_TRUE(session.DeleteFile("made/b.txt")) << session.lastMessage;
  EXPECT_FALSE(Exists(server->root() + "/made/b.txt"));
  EXPECT_TRUE(session.RemoveFolder("made/deeper")) << session.lastMessage;
  EXPECT_FALSE(Exists(server->root() + "/made/deeper"));

  // The braced initializer runs the four commands in order, left to right, while building the
  // array; the loop then only reads the stored results.
  struct Refusal {
    const char* name;
    bool succeeded;
  } refusals[] = {
      {"MKD below a missing parent", session.MakeFolder("/missing", "x")},
      {"RNFR of a missing item", session.RenameItem("missing", "x")},
      {"DELE of a missing file", session.DeleteFile("missing")},
      {"RMD of a folder that is not empty", session.RemoveFolder("full")},
  };
  for (const Refusal& r : refusals) EXPECT_FALSE(r.succeeded) << r.name;
  EXPECT_TRUE(Exists(server->root() + "/full/inner.txt"));
  // Neither the refused MKD nor the refused rename may leave an x behind.
  EXPECT_FALSE(Exists(server->root() + "/x"));
  EXPECT_FALSE(Exists(server->root() + "/missing"));
  EXPECT_FALSE(app.ftpBusy);
}

// Each server runs once in active mode and once in passive mode.
INSTANTIATE_TEST_SUITE_P(Servers, RealTransferTest,
                         ::testing::Values(ServerAndMode{Kind::Vsftpd, false},
                                           ServerAndMode{Kind::Vsftpd, true},
                                           ServerAndMode{Kind::Pyftpdlib, false},
                                           ServerAndMode{Kind::Pyftpdlib, true}),
                         ServerAndModeName);

// A server that accepts one data-connection mode only (the test parameter).
class OneModeServerTest : public RealServerBase, public ::testing::WithParamInterface<Kind> {
 protected:
  // If the server did not start, server stays null and each test returns early. The stored setting
  // and the session's mode are set to the same value before LogIn.
  void StartWith(RealFtpServer::DataModes modes, bool passiveSetting) {
    StartServer(GetParam(), modes);
    if (!server) return;
    app.settings().WriteInt("Ftp", "PassiveMode", passiveSetting ? 1 : 0);
    session.SetPassive(passiveSetting);
    WriteFile(Served("a.txt"), "alpha");
    LogIn();
  }

  // The listing of the root names a.txt; false when it failed.
  bool ListsRoot() {
    std::string listing;
    // GetListing's positive result is the listing's byte count (see the remote command tests);
    // zero or less means the listing failed.
    return session.remoteDirectory.GetListing("/", listing) > 0 &&
           listing.find("a.txt") != std::string::npos;
  }

  TransferProgress progress;
  FileTransfer transfer{session, progress};
};

TEST_P(OneModeServerTest, APassiveOnlyServerWorksWhenTheSettingSaysPassive) {
  StartWith(RealFtpServer::DataModes::PassiveOnly, true);
  if (!server) return;
  EXPECT_TRUE(ListsRoot()) << session.lastMessage;
  EXPECT_EQ(transfer.Download("/a.txt", "\\a.txt", false, false), TransferResult::Moved)
      << session.lastMessage;
  EXPECT_EQ(ReadFile(sandbox.Device("a.txt")), "alpha");
  EXPECT_EQ(transfer.Upload("/b.txt", "\\a.txt", false, false), TransferResult::Moved)
      << session.lastMessage;
  EXPECT_EQ(ReadFile(Served("b.txt")), "alpha");
  // No message was shown to the user.
  EXPECT_TRUE(ui.messages().empty());
}

// The setting says active, but the server accepts only passive.
TEST_P(OneModeServerTest, ActiveModeThatIsRefusedGivesWayToPassiveOnceAndStaysPassive) {
  StartWith(RealFtpServer::DataModes::PassiveOnly, false);
  if (!server) return;
  // Nothing has used a data connection yet, so the session is still in active mode.
  EXPECT_FALSE(session.UsesPassiveMode());
  EXPECT_TRUE(ListsRoot()) << session.lastMessage;
  // After the fallback the session stays passive, so the download below goes straight to passive
  // mode.
  EXPECT_TRUE(session.UsesPassiveMode()) << "remembered for the connection";
  EXPECT_EQ(transfer.Download("/a.txt", "\\a.txt", false, false), TransferResult::Moved)
      << session.lastMessage;
  EXPECT_EQ(ReadFile(sandbox.Device("a.txt")), "alpha");
  EXPECT_TRUE(ui.messages().empty());
}

TEST_P(OneModeServerTest, AnActiveOnlyServerWorksInActiveModeAndRefusesPassive) {
  StartWith(RealFtpServer::DataModes::ActiveOnly, false);
  if (!server) return;
  EXPECT_TRUE(ListsRoot()) << session.lastMessage;
  EXPECT_EQ(transfer.Download("/a.txt", "\\a.txt", false, false), TransferResult::Moved)
      << session.lastMessage;
  EXPECT_FALSE(session.UsesPassiveMode());

  // Passive mode is what the user asked for: its refusal is the answer.
  session.SetPassive(true);
  // With passive mode set there is no fallback to active mode, so the download fails.
  EXPECT_EQ(transfer.Download("/a.txt", "\\a.txt", false, false), TransferResult::Failed);
  // Class 5 is a permanent negative reply (5xx), here the server's refusal of passive mode.
  EXPECT_EQ(session.lastReply.Class(), 5) << session.lastMessage;
  EXPECT_TRUE(session.Command("NOOP")) << "the connection stays in step";
}

// One instance per server kind.
INSTANTIATE_TEST_SUITE_P(Servers, OneModeServerTest,
                         ::testing::Values(Kind::Vsftpd, Kind::Pyftpdlib), ServerName);

}  // namespace
}  // namespace tallow::test
