// Local pastes that need no server: a job file that refuses records stops
// the paste before anything is copied.
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <csignal>
#include <filesystem>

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

}  // namespace
}  // namespace tallow::test
