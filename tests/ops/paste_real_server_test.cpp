// Pastes against real servers (vsftpd, pyftpdlib) on 127.0.0.1: one table of
// scenarios, each starting from the same local and server folders, each
// checked by the job file's records and statuses read back afterwards and by
// the files on both sides.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <utime.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <ostream>
#include <tuple>

#include "fw/ScopedBackend.h"
#include "ops/CTransferDlg.h"
#include "ops/JobEngine.h"
#include "ops/OverwritePrompt.h"
#include "tests/ftp/RealServerFixture.h"

namespace tallow::test {
namespace {

namespace fs = std::filesystem;
using Kind = RealFtpServer::Kind;

// One job-file record, flattened so the expected table rows can be compared to what was read back
// with the defaulted ==. Fields follow the aggregate order {kind, first, second, status, flags}.
// In the table, a copy or download has its source first and its destination second. An upload has
// the server path first and the local source second.
struct Rec {
  RecordKind kind;
  std::string first;
  std::string second;
  RecordStatus status;
  RecordFlags flags;
  bool operator==(const Rec&) const = default;
  // Prints the record when gtest reports a mismatch. The kind is written in hex, and std::dec is
  // restored at once so status and flags print in decimal.
  friend void PrintTo(const Rec& r, std::ostream* os) {
    *os << "{0x" << std::hex << static_cast<int>(r.kind) << std::dec << " " << r.first << " | "
        << r.second << " status " << static_cast<int>(r.status) << " flags "
        << static_cast<int>(r.flags) << "}";
  }
};

// One clipboard item, passed to clipboard.add(name, path, kind). Local paths use backslashes, and
// FTP paths start with "/".
struct Entry {
  std::string name;
  std::string path;
  ItemKind kind;
};

// One scenario row. Fields with defaults may be left out, but designated initializers must follow
// this declaration order.
struct PasteCase {
  const char* name;
  std::vector<Entry> entries;
  std::string destination;
  Side side;
  bool cut = false;
  bool onlyIfNewer = false;
  // Changes to the common starting folders (the fixture is passed in).
  std::function<void(class PasteTest&)> arrange = nullptr;
  // The buttons pressed in the "File Already Exists" prompts, in order.
  std::vector<int> promptButtons = {};
  // Expected in job-file order, because they are matched with ElementsAreArray. Leaving it empty
  // requires a job file with no records.
  std::vector<Rec> records = {};
  // Afterwards: device paths (relative to the device root) and server paths
  // (relative to the server's root) that exist, and those that are gone.
  std::vector<std::string> localPresent = {};
  std::vector<std::string> localGone = {};
  std::vector<std::string> serverPresent = {};
  std::vector<std::string> serverGone = {};
  // Only whether the question was asked. The scripted No answer keeps the report itself closed.
  bool reportOffered = false;
};

// A device path with "/" separators, for Device().
std::string Posix(std::string devicePath) {
  // The string is taken by value, so the caller's path is untouched; for example,
  // "src\\tree\\b.txt" becomes "src/tree/b.txt".
  std::replace(devicePath.begin(), devicePath.end(), '\\', '/');
  return devicePath;
}

// Short aliases keep each table row readable.
constexpr RecordKind kCopy = RecordKind::LocalCopy;
constexpr RecordKind kUp = RecordKind::Upload;
constexpr RecordKind kDown = RecordKind::Download;
constexpr RecordStatus kDone = RecordStatus::Done;

// Parameterized by server kind, so every test here runs once against each server. It is defined
// before kCases because the arrange lambdas call its public helpers.
class PasteTest : public RealServerFixture {
 protected:
  // The starting folders of every scenario:
  //   device: src/a.txt, src/tree/b.txt, src/tree/sub/c.txt, dst/
  //   server: pub/d.txt, pub/tree/e.txt, pub/tree/sub/f.txt, in/
  void ResetFolders() {
    // The whole device root is rebuilt so that one scenario's leftovers cannot reach the next. The
    // server root keeps the directory itself and loses only its entries.
    fs::remove_all(sandbox.deviceRoot());
    fs::create_directories(sandbox.deviceRoot());
    // Each file holds its own relative path as content. A later read such as "src/tree/sub/c.txt"
    // therefore shows which source arrived.
    for (const char* f : {"src/a.txt", "src/tree/b.txt", "src/tree/sub/c.txt"}) Local(f, f);
    fs::create_directories(sandbox.Device("dst"));
    for (const auto& entry : fs::directory_iterator(server->root())) fs::remove_all(entry);
    for (const char* f : {"pub/d.txt", "pub/tree/e.txt", "pub/tree/sub/f.txt"}) Server(f, f);
    // An empty upload destination.
    fs::create_directories(Served("in"));
  }

 public:
  // Creates the parent folders first, so arrange lambdas can add files in folders that do not
  // exist yet.
  void Local(const std::string& relative, const std::string& bytes) {
    fs::create_directories(fs::path(sandbox.Device(relative)).parent_path());
    WriteFile(sandbox.Device(relative), bytes);
  }
  void Server(const std::string& relative, const std::string& bytes) {
    fs::create_directories(fs::path(Served(relative)).parent_path());
    WriteFile(Served(relative), bytes);
  }
  // Sets access and modification times to the same value. A failing ASSERT here leaves only this
  // helper; the calling test goes on.
  void SetTime(const std::string& posixPath, int64_t seconds) {
    const utimbuf times{static_cast<time_t>(seconds), static_cast<time_t>(seconds)};
    ASSERT_EQ(::utime(posixPath.c_str(), &times), 0) << posixPath;
  }
  // Public because arrange lambdas are not members but need device paths.
  std::string Device(const std::string& relative) const { return sandbox.Device(relative); }

 protected:
  // Answers the windows of one paste: the local copy starts on its timer,
  // the Transfer window on "Start", the prompts with `buttons`.
  void ScriptWindows(fw::headless::HeadlessBackend& caseUi, const std::vector<int>& buttons) {
    // Advancing the headless clock inside the Local Copy dialog lets the copy's timer fire.
    caseUi.ScriptDialog("Local Copy", [&caseUi](fw::Dialog&) { caseUi.AdvanceTime(1000); });
    caseUi.ScriptDialog("", [](fw::Dialog& d) { d.UserPress(CTransferDlg::kStart); });
    // One script per expected prompt, used in order. The number of prompts actually shown is
    // checked separately after the paste.
    for (int button : buttons)
      caseUi.ScriptDialog("File Already Exists", [button](fw::Dialog& d) { d.UserPress(button); });
    // Answering No means no report dialog opens, so the scenarios check only that the question
    // appeared.
    caseUi.ScriptAnswers({fw::Answer::No});  // the report question, when it comes
  }

  // The job file left by the paste is reopened and read back. EXPECT_TRUE is used because ASSERT
  // cannot appear in a function that returns a value.
  std::vector<Rec> JobRecords() {
    TransactionFile job;
    EXPECT_TRUE(job.openJobFile(false, true));
    std::vector<Rec> records;
    for (const JobRecord& r : job.readAllRecords())
      records.push_back({r.kind, r.firstPath, r.secondPath, r.status, r.flags});
    return records;
  }

  // Declared before engine because members are built in declaration order, and engine takes
  // clipboard in its initializer. Both objects live across all scenarios.
  Clipboard clipboard;
  JobEngine engine{session, clipboard};
};

// All rows run in order inside one test, and each starts from ResetFolders.
const PasteCase kCases[] = {
    {.name = "local file to local folder",
     .entries = {{"a.txt", "src\\a.txt", kLocalFile}},
     .destination = "dst",
     .side = Side::Local,
     .records = {{kCopy, "src\\a.txt", "dst\\a.txt", kDone, 0}},
     .localPresent = {"dst/a.txt", "src/a.txt"}},
    {.name = "local folder to local folder",
     .entries = {{"tree", "src\\tree", kLocalFolder}},
     .destination = "dst",
     .side = Side::Local,
     .records = {{kCopy, "src\\tree\\b.txt", "dst\\tree\\b.txt", kDone, 0},
                 {kCopy, "src\\tree\\sub\\c.txt", "dst\\tree\\sub\\c.txt", kDone, 0}}},
    {.name = "local file to FTP folder",
     .entries = {{"a.txt", "src\\a.txt", kLocalFile}},
     .destination = "in",
     .side = Side::Ftp,
     .records = {{kUp, "/in/a.txt", "src\\a.txt", kDone, 0}},
     .localPresent = {"src/a.txt"}},
    {.name = "local folder to FTP folder",
     .entries = {{"tree", "src\\tree", kLocalFolder}},
     .destination = "in",
     .side = Side::Ftp,
     .records = {{kUp, "/in/tree/b.txt", "src\\tree\\b.txt", kDone, 0},
                 {kUp, "/in/tree/sub/c.txt", "src\\tree\\sub\\c.txt", kDone, 0}}},
    {.name = "FTP file to local folder",
     .entries = {{"d.txt", "/pub/d.txt", kFtpFile}},
     .destination = "dst",
     .side = Side::Local,
     .records = {{kDown, "/pub/d.txt", "dst\\d.txt", kDone, 0}},
     .serverPresent = {"pub/d.txt"}},
    {.name = "FTP folder to local folder",
     .entries = {{"tree", "/pub/tree", kFtpFolder}},
     .destination = "dst",
     .side = Side::Local,
     .records = {{kDown, "/pub/tree/e.txt", "dst\\tree\\e.txt", kDone, 0},
                 {kDown, "/pub/tree/sub/f.txt", "dst\\tree\\sub\\f.txt", kDone, 0}}},
    {.name = "FTP items to an FTP folder write nothing",
     .entries = {{"d.txt", "/pub/d.txt", kFtpFile}, {"tree", "/pub/tree", kFtpFolder}},
     .destination = "in",
     .side = Side::Ftp,
     .serverGone = {"in/d.txt", "in/tree"}},
    {.name = "cut of a local folder to FTP removes the files, not the folders",
     .entries = {{"tree", "src\\tree", kLocalFolder}},
     .destination = "in",
     .side = Side::Ftp,
     .cut = true,
     .records = {{kUp, "/in/tree/b.txt", "src\\tree\\b.txt", kDone, kRemoveSource},
                 {kUp, "/in/tree/sub/c.txt", "src\\tree\\sub\\c.txt", kDone, kRemoveSource}},
     .localPresent = {"src/tree/sub"},
     .localGone = {"src/tree/b.txt", "src/tree/sub/c.txt"},
     .serverPresent = {"in/tree/b.txt", "in/tree/sub/c.txt"}},
    {.name = "cut of an FTP folder to local removes the server files, not the folders",
     .entries = {{"tree", "/pub/tree", kFtpFolder}},
     .destination = "dst",
     .side = Side::Local,
     .cut = true,
     .records = {{kDown, "/pub/tree/e.txt", "dst\\tree\\e.txt", kDone, kRemoveSource},
                 {kDown, "/pub/tree/sub/f.txt", "dst\\tree\\sub\\f.txt", kDone, kRemoveSource}},
     .localPresent = {"dst/tree/e.txt", "dst/tree/sub/f.txt"},
     .serverPresent = {"pub/tree/sub"},
     .serverGone = {"pub/tree/e.txt", "pub/tree/sub/f.txt"}},
    {.name = "a move of a read-only source copies and keeps the source: status 3",
     .entries = {{"a.txt", "src\\a.txt", kLocalFile}},
     .destination = "dst",
     .side = Side::Local,
     .cut = true,
     .arrange = [](PasteTest& t) { ::chmod(t.Device("src/a.txt").c_str(), 0444); },
     .records = {{kCopy, "src\\a.txt", "dst\\a.txt", RecordStatus::DoneSourceKept, kRemoveSource}},
     .localPresent = {"dst/a.txt", "src/a.txt"},
     .reportOffered = true},
    {.name = "a read-only source after an upload move: status 3",
     .entries = {{"a.txt", "src\\a.txt", kLocalFile}},
     .destination = "in",
     .side = Side::Ftp,
     .cut = true,
     .arrange = [](PasteTest& t) { ::chmod(t.Device("src/a.txt").c_str(), 0444); },
     .records = {{kUp, "/in/a.txt", "src\\a.txt", RecordStatus::DoneSourceKept, kRemoveSource}},
     .localPresent = {"src/a.txt"},
     .serverPresent = {"in/a.txt"},
     .reportOffered = true},
    {.name = "only if newer: an older source gives 5, an equal time copies",
     .entries = {{"a.txt", "src\\a.txt", kLocalFile}, {"g.txt", "src\\g.txt", kLocalFile}},
     .destination = "dst",
     .side = Side::Local,
     .onlyIfNewer = true,
     .arrange =
         [](PasteTest& t) {
           // For a.txt the destination is one second newer than the source, giving
           // DestinationNewer. For g.txt the times are equal, so it is copied. Both destinations
           // exist, so two prompts come and both are answered OK.
           t.Local("src/g.txt", "new g");
           t.Local("dst/a.txt", "kept");
           t.Local("dst/g.txt", "old g");
           t.SetTime(t.Device("src/a.txt"), 1700000000);
           t.SetTime(t.Device("dst/a.txt"), 1700000001);
           t.SetTime(t.Device("src/g.txt"), 1700000000);
           t.SetTime(t.Device("dst/g.txt"), 1700000000);
         },
     .promptButtons = {fw::kIdOk, fw::kIdOk},
     .records = {{kCopy, "src\\a.txt", "dst\\a.txt", RecordStatus::DestinationNewer, kOnlyIfNewer},
                 {kCopy, "src\\g.txt", "dst\\g.txt", kDone, kOnlyIfNewer}},
     .reportOffered = true},
    {.name = "an existing server file is asked about and overwritten",
     .entries = {{"a.txt", "src\\a.txt", kLocalFile}},
     .destination = "pub",
     .side = Side::Ftp,
     .arrange = [](PasteTest& t) { t.Server("pub/a.txt", "old"); },
     .promptButtons = {fw::kIdOk},
     .records = {{kUp, "/pub/a.txt", "src\\a.txt", kDone, 0}}},
    {.name = "Skip leaves the record at 6 and the file as it was",
     .entries = {{"a.txt", "src\\a.txt", kLocalFile}, {"d.txt", "/pub/d.txt", kFtpFile}},
     .destination = "dst",
     .side = Side::Local,
     .arrange =
         [](PasteTest& t) {
           // Both destinations exist, so each item prompts once. Skipped records are left out of
           // the content check, and "kept" stays.
           t.Local("dst/a.txt", "kept");
           t.Local("dst/d.txt", "kept");
         },
     .promptButtons = {OverwritePrompt::kSkip, OverwritePrompt::kSkip},
     .records = {{kCopy, "src\\a.txt", "dst\\a.txt", RecordStatus::Skipped, 0},
                 {kDown, "/pub/d.txt", "dst\\d.txt", RecordStatus::Skipped, 0}},
     .localPresent = {"dst/a.txt"}},
};

// Each scenario in one test; a failure is tagged with its name by SCOPED_TRACE.
TEST_P(PasteTest, ScenariosLeaveTheirRecordsAndFiles) {
  for (const PasteCase& c : kCases) {
    SCOPED_TRACE(c.name);
    ResetFolders();
    // Runs before LogIn, so server-side changes are part of what the log-in hands over.
    if (c.arrange) c.arrange(*this);
    LogIn();  // hands the fresh folders to the server's user; the listings start afresh
    // A fresh headless backend per scenario makes the counted dialogs and messages belong to this
    // paste alone. The ScopedBackend makes it current until the iteration ends.
    fw::headless::HeadlessBackend caseUi;
    fw::ScopedBackend use(caseUi);
    ScriptWindows(caseUi, c.promptButtons);
    // The clipboard persists between scenarios, so its items and both flags are reset here.
    clipboard.clear();
    for (const Entry& e : c.entries) clipboard.add(e.name, e.path, e.kind);
    clipboard.cutMode = c.cut;
    clipboard.onlyIfNewer = c.onlyIfNewer;

    // Every row expects success, including rows with warnings or skips.
    EXPECT_TRUE(engine.paste(c.destination, c.side));

    EXPECT_THAT(JobRecords(), ::testing::ElementsAreArray(c.records));
    for (const auto& p : c.localPresent) EXPECT_TRUE(fs::exists(Device(p))) << p;
    for (const auto& p : c.localGone) EXPECT_FALSE(fs::exists(Device(p))) << p;
    for (const auto& p : c.serverPresent) EXPECT_TRUE(fs::exists(Served(p))) << p;
    for (const auto& p : c.serverGone) EXPECT_FALSE(fs::exists(Served(p))) << p;
    // Counts the overwrite prompts and checks the side label: "FTP File:" when the destination
    // side is Ftp, otherwise "Local File:".
    int prompts = 0;
    for (const auto& d : caseUi.dialogs()) {
      if (d.caption != "File Already Exists") continue;
      ++prompts;
      EXPECT_EQ(d.controls.at(OverwritePrompt::kSideBox).text,
                c.side == Side::Ftp ? "FTP File:" : "Local File:");
    }
    EXPECT_EQ(prompts, static_cast<int>(c.promptButtons.size()));
    // Only Done, non-move copies and uploads are compared, because a move removed its source and a
    // download's source is on the server.
    for (const Rec& r : c.records) {  // what was copied arrived whole
      if (r.status != kDone || r.kind == kDown || (r.flags & kRemoveSource) != 0) continue;
      // For example, the record {kUp, "/in/a.txt", "src\\a.txt"} reads Device("src/a.txt") and
      // compares it with Served("in/a.txt"). substr(1) drops the server path's leading "/".
      const std::string source = ReadFile(Device(Posix(r.kind == kUp ? r.second : r.first)));
      EXPECT_EQ(
          r.kind == kUp ? ReadFile(Served(r.first.substr(1))) : ReadFile(Device(Posix(r.second))),
          source)
          << r.second;
    }
    // Any one matching message sets the flag.
    bool offered = false;
    for (const auto& m : caseUi.messages())
      offered |= m.text == "Errors or warnings occurred! Do you want to view report?";
    EXPECT_EQ(offered, c.reportOffered);
    // Logging out ends the scenario's session, so the next LogIn starts afresh.
    session.LogOut();
  }
}

// "Overwrite All" answers for the rest of that preparation only; the next
// paste asks again.
TEST_P(PasteTest, OverwriteAllStopsThePromptsOfOnePreparationOnly) {
  ResetFolders();
  // Every local-copy destination already holds "old", so each item conflicts.
  for (const char* f : {"dst/a.txt", "dst/tree/b.txt", "dst/tree/sub/c.txt"}) Local(f, "old");
  LogIn();
  // Two pastes, each answering one prompt with Overwrite All. One prompt per paste shows that the
  // answer does not carry over into the next paste.
  for (int paste = 0; paste < 2; ++paste) {
    SCOPED_TRACE(paste);
    fw::headless::HeadlessBackend caseUi;
    fw::ScopedBackend use(caseUi);
    ScriptWindows(caseUi, {OverwritePrompt::kOverwriteAll});
    clipboard.clear();
    clipboard.add("a.txt", "src\\a.txt", kLocalFile);
    clipboard.add("tree", "src\\tree", kLocalFolder);

    EXPECT_TRUE(engine.paste("dst", Side::Local));

    int prompts = 0;
    for (const auto& d : caseUi.dialogs()) prompts += d.caption == "File Already Exists";
    EXPECT_EQ(prompts, 1);
    for (const Rec& r : JobRecords()) EXPECT_EQ(r.status, kDone) << r.second;
    // The deepest file holds its source's path, so it was overwritten.
    EXPECT_EQ(ReadFile(Device("dst/tree/sub/c.txt")), "src/tree/sub/c.txt");
  }
}

// No LogIn happens here. The local item is still copied before the FTP item is refused, so the
// paste fails with the local record left as Done.
TEST_P(PasteTest, FtpEntriesWhileLoggedOutAreRefusedAfterTheLocalPartRan) {
  ResetFolders();
  fw::headless::HeadlessBackend caseUi;
  fw::ScopedBackend use(caseUi);
  ScriptWindows(caseUi, {});
  clipboard.add("a.txt", "src\\a.txt", kLocalFile);
  clipboard.add("d.txt", "/pub/d.txt", kFtpFile);

  EXPECT_FALSE(engine.paste("dst", Side::Local));

  ASSERT_FALSE(caseUi.messages().empty());
  EXPECT_EQ(caseUi.messages().back().text, "Not logged in FTP site!");
  EXPECT_EQ(caseUi.messages().back().icon, fw::Icon::Exclamation);
  EXPECT_THAT(JobRecords(),
              ::testing::ElementsAre(Rec{kCopy, "src\\a.txt", "dst\\a.txt", kDone, 0}));
}

// Stop while the records are built (the server's folders are being listed):
// "User Break!", nothing transferred, and the next paste runs normally.
TEST_P(PasteTest, StopWhileBuildingEndsWithUserBreakAndTheNextPasteRuns) {
  ResetFolders();
  LogIn();
  {
    fw::headless::HeadlessBackend caseUi;
    fw::ScopedBackend use(caseUi);
    ScriptWindows(caseUi, {});
    // The queued event requests the stop during the first wait, while the server folder is being
    // listed.
    caseUi.QueueEvent([this] { app.cancel.Request(); });  // "Stop" during the first wait
    clipboard.add("tree", "/pub/tree", kFtpFolder);

    EXPECT_FALSE(engine.paste("dst", Side::Local));

    ASSERT_FALSE(caseUi.messages().empty());
    EXPECT_EQ(caseUi.messages().back().text, "User Break!");
    EXPECT_EQ(caseUi.messages().back().icon, fw::Icon::Exclamation);
    // Any records built before the stop stay NotProcessed.
    for (const Rec& r : JobRecords()) EXPECT_EQ(r.status, RecordStatus::NotProcessed);
    EXPECT_FALSE(fs::exists(Device("dst/tree/e.txt")));
    // The stop request is cleared when its paste ends, which is why the second paste below is not
    // cancelled.
    EXPECT_FALSE(app.cancel.Requested()) << "the Stop ended with its paste";
  }
  fw::headless::HeadlessBackend caseUi;
  fw::ScopedBackend use(caseUi);
  ScriptWindows(caseUi, {});
  // Same clipboard, new backend. The folder now arrives whole, and f.txt holds its own server
  // path.
  EXPECT_TRUE(engine.paste("dst", Side::Local));
  EXPECT_EQ(ReadFile(Device("dst/tree/sub/f.txt")), "pub/tree/sub/f.txt");
}

// ServerName gives each instance a readable name.
INSTANTIATE_TEST_SUITE_P(Servers, PasteTest, ::testing::Values(Kind::Vsftpd, Kind::Pyftpdlib),
                         ServerName);

}  // namespace
}  // namespace tallow::test
