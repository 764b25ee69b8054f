// Local pastes that need no server: a job file that refuses records stops
// the paste before anything is copied.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <csignal>
#include <filesystem>

#include "ops/IconListDialog.h"
#include "ops/JobEngine.h"
#include "tests/ftp/SessionFixture.h"

namespace tallow::test {
namespace {

namespace fs = std::filesystem;

// Files written by this process may not grow beyond `bytes` while it lives.
class FileSizeLimit {
 public:
  explicit FileSizeLimit(rlim_t bytes) {
    previousSignal_ = std::signal(SIGXFSZ, SIG_IGN);  // a refused write fails with EFBIG instead
    ::getrlimit(RLIMIT_FSIZE, &previous_);
    rlimit limit = previous_;
    limit.rlim_cur = bytes;
    ::setrlimit(RLIMIT_FSIZE, &limit);
  }
  ~FileSizeLimit() {
    ::setrlimit(RLIMIT_FSIZE, &previous_);
    std::signal(SIGXFSZ, previousSignal_);
  }

 private:
  rlimit previous_{};
  void (*previousSignal_)(int) = nullptr;
};

class PasteLocalTest : public SessionFixture {
 protected:
  Sandbox sandbox;
  Clipboard clipboard;
  JobEngine engine{session, clipboard};
};

TEST_F(PasteLocalTest, AJobFileThatRefusesRecordsStopsThePasteBeforeAnyCopy) {
  fs::create_directories(sandbox.Device("src"));
  for (int i = 0; i < 40; ++i)
    WriteFile(sandbox.Device("src/file" + std::to_string(i) + ".txt"), "x");
  fs::create_directories(sandbox.Device("dst"));
  clipboard.add("src", "src", kLocalFolder);
  {
    FileSizeLimit limit(2000);  // the header (813 bytes) and a few records
    EXPECT_FALSE(engine.paste("dst", Side::Local));
  }
  ASSERT_FALSE(ui.messages().empty());
  EXPECT_EQ(ui.messages().back().text, "Can not write the job file! The paste is stopped.");
  int copied = 0;
  for (const auto& entry : fs::recursive_directory_iterator(sandbox.Device("dst")))
    copied += entry.is_regular_file();
  EXPECT_EQ(copied, 0);
  EXPECT_TRUE(ui.dialogs().empty()) << "no Local Copy dialog";
}

// A cut of a folder onto another local folder while logged out: every file
// copied, every copied source removed, the source folders kept, no log-in
// asked for, and the refresh list holds the two top folders.
TEST_F(PasteLocalTest, ACutFolderMovesItsFilesAndKeepsItsFoldersWithoutALogIn) {
  fs::create_directories(sandbox.Device("src/tree/sub"));
  WriteFile(sandbox.Device("src/tree/a.txt"), "a");
  WriteFile(sandbox.Device("src/tree/sub/b.txt"), "b");
  fs::create_directories(sandbox.Device("dst"));
  clipboard.add("tree", "src\\tree", kLocalFolder);
  clipboard.cutMode = true;
  ui.ScriptDialog("Local Copy", [this](fw::Dialog&) { ui.AdvanceTime(1000); });

  EXPECT_TRUE(engine.paste("dst", Side::Local));

  EXPECT_TRUE(ui.messages().empty());
  EXPECT_EQ(ReadFile(sandbox.Device("dst/tree/a.txt")), "a");
  EXPECT_EQ(ReadFile(sandbox.Device("dst/tree/sub/b.txt")), "b");
  EXPECT_FALSE(fs::exists(sandbox.Device("src/tree/a.txt")));
  EXPECT_FALSE(fs::exists(sandbox.Device("src/tree/sub/b.txt")));
  EXPECT_TRUE(fs::is_directory(sandbox.Device("src/tree/sub")));
  EXPECT_EQ(engine.RefreshList.folders(),
            (std::vector<RefreshFolder>{{"dst", Side::Local}, {"src\\tree", Side::Local}}))
      << "the destination folder takes the place of the folder below it";
}

// A warning (the moved source is read-only and stays) offers the report;
// Yes shows it from the job file. Local work alone never makes recovery
// available.
TEST_F(PasteLocalTest, AWarningOffersTheReportAndYesShowsIt) {
  fs::create_directories(sandbox.Device("src"));
  fs::create_directories(sandbox.Device("dst"));
  WriteFile(sandbox.Device("src/ro.txt"), "kept");
  ASSERT_EQ(::chmod(sandbox.Device("src/ro.txt").c_str(), 0444), 0);
  clipboard.add("ro.txt", "src\\ro.txt", kLocalFile);
  clipboard.cutMode = true;
  ui.ScriptDialog("Local Copy", [this](fw::Dialog&) { ui.AdvanceTime(1000); });
  ui.ScriptAnswers({fw::Answer::Yes});

  EXPECT_TRUE(engine.paste("dst", Side::Local));

  ASSERT_EQ(ui.messages().size(), 1u);
  EXPECT_EQ(ui.messages()[0].text, "Errors or warnings occurred! Do you want to view report?");
  EXPECT_EQ(ui.messages()[0].icon, fw::Icon::Question);
  ASSERT_EQ(ui.dialogs().size(), 2u);
  const auto& report = ui.dialogs()[1];
  EXPECT_EQ(report.caption, "Transaction Report");
  const auto& rows = report.controls.at(IconListDialog::kList).rows;
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0][0], "MOVE: src\\ro.txt TO dst\\ro.txt");
  EXPECT_EQ(rows[1][0], "    Copy OK, Source not deleted!");
  EXPECT_FALSE(app.recoveryAvailable);
  EXPECT_FALSE(engine.jobFile.isOpen()) << "closed after the report";
}

}  // namespace
}  // namespace tallow::test
