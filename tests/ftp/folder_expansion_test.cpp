// Folder expansion for transfers: against real servers (vsftpd, pyftpdlib;
// proftpd and pure-ftpd for names that hold dates),
// against a scripted server that lists hostile names, and against an
// in-memory server for the user's Stop.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <memory>
#include <tuple>

#include "ftp/FolderExpansion.h"
#include "model/TransactionFile.h"
#include "tests/ftp/RealServerFixture.h"
#include "tests/ftp/SessionFixture.h"
#include "tests/support/RealFtpServer.h"

namespace tallow::test {
namespace {

namespace fs = std::filesystem;
using ::testing::IsEmpty;
using ::testing::UnorderedElementsAreArray;
using Kind = RealFtpServer::Kind;

// kind, FTP path, local path, flags
using Transfer = std::tuple<RecordKind, std::string, std::string, RecordFlags>;

std::vector<Transfer> Transfers(TransactionFile& job) {
  std::vector<Transfer> transfers;
  for (const JobRecord& r : job.readAllRecords()) {
    transfers.emplace_back(r.kind, r.firstPath, r.secondPath, r.flags);
  }
  return transfers;
}

// Every entry below `root`, as paths relative to it.
std::vector<std::string> TreeOf(const std::string& root) {
  std::vector<std::string> entries;
  for (const auto& entry : fs::recursive_directory_iterator(root)) {
    entries.push_back(fs::relative(entry.path(), root).string());
  }
  return entries;
}

void Put(const std::string& path, const std::string& bytes = "x") {
  MakeFolders(fs::path(path).parent_path().string());
  WriteFile(path, bytes);
}

// --- Real servers ----------------------------------------------------------------

class RealServerExpansionTest : public RealServerFixture {
 protected:
  void SetUp() override {
    RealServerFixture::SetUp();
    if (!server) return;
    ASSERT_TRUE(job.openJobFile(true, false));
    ASSERT_TRUE(job.writeHeader({"l", "l", "l", 0}));
  }
  std::string Device(const std::string& relative) const { return sandbox.Device(relative); }

  TransactionFile job;
};

TEST_P(RealServerExpansionTest, UploadGoesIntoAnExistingServerFolderAndLeavesHiddenFilesOut) {
  MakeFolders(Served("up"));
  Put(Device("up/a.txt"));
  Put(Device("up/.hidden"));
  Put(Device("up/sub/b.txt"));
  Put(Device("up/sub/deeper/c.txt"));
  LogIn();

  FolderExpansion expansion(session, job, /*cut=*/true, /*onlyIfNewer=*/true);
  EXPECT_TRUE(expansion.UploadFolder("up\\", "/", "up"));

  const RecordFlags flags = kRemoveSource | kOnlyIfNewer;
  EXPECT_THAT(Transfers(job),
              UnorderedElementsAreArray(std::vector<Transfer>{
                  {RecordKind::Upload, "/up/a.txt", "up\\a.txt", flags},
                  {RecordKind::Upload, "/up/sub/b.txt", "up\\sub\\b.txt", flags},
                  {RecordKind::Upload, "/up/sub/deeper/c.txt", "up\\sub\\deeper\\c.txt", flags},
              }));
  EXPECT_TRUE(fs::is_directory(Served("up/sub/deeper"))) << server->Log();
  EXPECT_THAT(TreeOf(Served("up")), UnorderedElementsAreArray({"sub", "sub/deeper"}));
  EXPECT_THAT(expansion.folderList, IsEmpty());
  EXPECT_THAT(ui.messages(), IsEmpty());

  // A server file in the way of the top folder: the entry is given up.
  Put(Served("taken"));
  Put(Device("taken/d.txt"));
  server->HandRootToServerUser();
  const size_t before = Transfers(job).size();
  EXPECT_TRUE(expansion.UploadFolder("taken", "", "taken"));
  EXPECT_EQ(Transfers(job).size(), before);
}

TEST_P(RealServerExpansionTest, DownloadMakesEveryFolderAndARecordPerFile) {
  Put(Served("down/x.txt"));
  MakeFolders(Served("down/empty"));
  Put(Served("down/sub/y.txt"));
  Put(Served("down/sub/inner/z.txt"));
  MakeFolders(Device("local"));
  LogIn();

  FolderExpansion expansion(session, job, /*cut=*/false, /*onlyIfNewer=*/false);
  EXPECT_TRUE(expansion.DownloadFolder("/down", "local", "down"));

  EXPECT_THAT(
      Transfers(job),
      UnorderedElementsAreArray(std::vector<Transfer>{
          {RecordKind::Download, "/down/x.txt", "local\\down\\x.txt", 0},
          {RecordKind::Download, "/down/sub/y.txt", "local\\down\\sub\\y.txt", 0},
          {RecordKind::Download, "/down/sub/inner/z.txt", "local\\down\\sub\\inner\\z.txt", 0},
      }));
  // The folders are made now, the empty one too; the files come later.
  EXPECT_THAT(TreeOf(Device("local")),
              UnorderedElementsAreArray({"down", "down/empty", "down/sub", "down/sub/inner"}));
}

INSTANTIATE_TEST_SUITE_P(Servers, RealServerExpansionTest,
                         ::testing::Values(Kind::Vsftpd, Kind::Pyftpdlib),
                         [](const ::testing::TestParamInfo<Kind>& server) {
                           return std::string(RealFtpServer::Name(server.param));
                         });

// Names that hold a date, on all four servers: one record for each file.
using DatedNamesExpansionTest = RealServerExpansionTest;

TEST_P(DatedNamesExpansionTest, ABackupNamedWithADateBesideItsFileMakesOneRecordEach) {
  Put(Served("dump/db.sql"));
  Put(Served("dump/backup Jan 15 2024 db.sql"));
  Put(Served("dump/Jan 15 2024/Invoice Jan 15 2024.pdf"));
  MakeFolders(Device("local"));
  LogIn();

  FolderExpansion expansion(session, job, /*cut=*/false, /*onlyIfNewer=*/false);
  EXPECT_TRUE(expansion.DownloadFolder("/dump", "local", "dump"));

  EXPECT_THAT(Transfers(job),
              UnorderedElementsAreArray(std::vector<Transfer>{
                  {RecordKind::Download, "/dump/db.sql", "local\\dump\\db.sql", 0},
                  {RecordKind::Download, "/dump/backup Jan 15 2024 db.sql",
                   "local\\dump\\backup Jan 15 2024 db.sql", 0},
                  {RecordKind::Download, "/dump/Jan 15 2024/Invoice Jan 15 2024.pdf",
                   "local\\dump\\Jan 15 2024\\Invoice Jan 15 2024.pdf", 0},
              }));
  EXPECT_THAT(TreeOf(Device("local")), UnorderedElementsAreArray({"dump", "dump/Jan 15 2024"}));
}

INSTANTIATE_TEST_SUITE_P(Servers, DatedNamesExpansionTest, EveryServer(), ServerName);

// --- A hostile listing -----------------------------------------------------------

class HostileListingTest : public SessionFixture {
 protected:
  Sandbox sandbox;
  TransactionFile job;
};

TEST_F(HostileListingTest, NamesThatAreNoPlainComponentCreateNothing) {
  const std::string listing =
      "drwxr-xr-x    2 0        0            4096 Jan 02  2020 ..\r\n"
      "drwxr-xr-x    2 0        0            4096 Jan 02  2020 ../../escape\r\n"
      "drwxr-xr-x    2 0        0            4096 Jan 02  2020 sub\\..\\..\\out\r\n"
      "-rw-r--r--    1 0        0               6 Jan 02  2020 ..\r\n"
      "-rw-r--r--    1 0        0               6 Jan 02  2020 ../../../x.txt\r\n"
      "-rw-r--r--    1 0        0               6 Jan 02  2020 ..\\..\\y.txt\r\n"
      "-rw-r--r--    1 0        0               6 Jan 02  2020 ok.txt\r\n";
  LogInToServer();
  for (int i = 0; i < 2; ++i) {  // a second time, should the listing not be kept
    server.On("CWD", ServerReply::Text("250 Directory changed.\r\n"));
    server.On("LIST", ServerReply::SendData("150 Here.\r\n", listing, "226 Done.\r\n"));
  }
  MakeFolders(sandbox.Device("dest"));
  ASSERT_TRUE(job.open("\\job.ftx", true, false));
  ASSERT_TRUE(job.writeHeader({"l", "l", "l", 0}));

  FolderExpansion expansion(session, job, false, false);
  EXPECT_TRUE(expansion.DownloadFolder("/evil", "dest", "evil"));
  EXPECT_TRUE(expansion.DownloadFolder("/evil", "dest", ".."));  // the top name is checked too

  EXPECT_EQ(
      Transfers(job),
      (std::vector<Transfer>{{RecordKind::Download, "/evil/ok.txt", "dest\\evil\\ok.txt", 0}}));
  EXPECT_THAT(TreeOf(sandbox.deviceRoot()),
              UnorderedElementsAreArray({"dest", "dest/evil", "job.ftx"}));
  for (const std::string& command : server.commands()) {
    EXPECT_EQ(command.find(".."), std::string::npos) << command;
  }
}

// --- An in-memory server: Stop, and folders nested without end ---------------------

// A server in memory: folders with their listing lines; a folder it does not
// know lists as `anyOtherFolder`. The user chooses Stop while listing number
// `stopAt` is fetched, which then fails as a stopped listing does.
class InMemoryServer : public RemoteFolders {
 public:
  explicit InMemoryServer(CBrindleApp& application, int stopAt = 0)
      : app_(application), stopAt_(stopAt) {}

  static std::string FolderLine(const std::string& name) {
    return "drwxr-xr-x    2 1000     1000         4096 Jan 02  2020 " + name + "\r\n";
  }
  static std::string FileLine(const std::string& name) {
    return "-rw-r--r--    1 1000     1000            6 Jan 02  2020 " + name + "\r\n";
  }

  int64_t GetListing(std::string_view folder, std::string& listing) override {
    listing.clear();
    if (++calls == stopAt_) app_.cancel.Request();
    if (app_.cancel.Requested()) return 0;
    const auto known = listings.find(std::string(folder));
    listing = known != listings.end() ? known->second : anyOtherFolder;
    return static_cast<int64_t>(listing.size());
  }
  bool MakeFolder(const std::string&, const std::string&) override { return false; }
  CBrindleApp& app() override { return app_; }

  std::map<std::string, std::string> listings;
  std::string anyOtherFolder;
  int calls = 0;

 private:
  CBrindleApp& app_;
  int stopAt_;
};

class InMemoryExpansionTest : public ::testing::Test {
 protected:
  void SetUp() override {
    MakeFolders(sandbox.Device("dest"));
    ASSERT_TRUE(job.open("\\dest.ftx", true, false));
    ASSERT_TRUE(job.writeHeader({"l", "l", "l", 0}));
  }

  Sandbox sandbox;
  TempFolder folder;
  CBrindleApp app{folder / "settings.ini"};
  TransactionFile job;
};

TEST_F(InMemoryExpansionTest, StopDuringADownloadKeepsWhatWasMade) {
  // "/long" holds top.txt and f0 ... f5, each with one file. The listings come
  // in this order: /long and every folder (collecting), then /long, f0, f1, ...
  // again (records).
  struct Case {
    const char* when;
    int stopAt;
    std::vector<std::string> records;  // local paths
    std::vector<std::string> folders;
  } cases[] = {
      {"while the folders are collected", 4, {}, {"long"}},
      {"while the records of f1 are written",
       10,
       {"dest\\long\\top.txt", "dest\\long\\f0\\in0.txt"},
       {"long", "long/f0", "long/f1"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.when);
    fs::remove_all(sandbox.Device("dest/long"));
    app.cancel.Reset();
    ASSERT_TRUE(job.open("\\dest.ftx", true, false));
    ASSERT_TRUE(job.writeHeader({"l", "l", "l", 0}));
    InMemoryServer server(app, c.stopAt);
    server.listings["/long"] = InMemoryServer::FileLine("top.txt");
    for (int i = 0; i < 6; ++i) {
      const std::string name = "f" + std::to_string(i);
      server.listings["/long"] += InMemoryServer::FolderLine(name);
      server.listings["/long/" + name] =
          InMemoryServer::FileLine("in" + std::to_string(i) + ".txt");
    }

    FolderExpansion expansion(server, job, false, false);
    EXPECT_TRUE(expansion.DownloadFolder("/long", "dest", "long"));

    std::vector<std::string> records;
    for (const Transfer& t : Transfers(job)) records.push_back(std::get<2>(t));
    EXPECT_EQ(records, c.records);
    EXPECT_THAT(TreeOf(sandbox.Device("dest")), UnorderedElementsAreArray(c.folders));
    EXPECT_THAT(expansion.folderList, IsEmpty());
  }
}

TEST_F(InMemoryExpansionTest, AServerThatNestsFoldersForeverStillEnds) {
  InMemoryServer server(app);
  // Long names reach the bound after a few levels.
  server.anyOtherFolder = InMemoryServer::FolderLine(std::string(200, 'a'));

  FolderExpansion expansion(server, job, false, false);
  EXPECT_TRUE(expansion.DownloadFolder("/deep", "dest", "deep"));

  EXPECT_FALSE(app.cancel.Requested());
  // Bounded by the length of a path, not by the server: about twenty levels,
  // each listed twice.
  EXPECT_GT(server.calls, 20);
  EXPECT_LT(server.calls, 60);
}

}  // namespace
}  // namespace tallow::test
