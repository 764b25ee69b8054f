// Deleting the clipboard: local files and trees through the file layer, FTP
// items through the scripted server; the first failure ends it.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>

#include "ops/JobEngine.h"
#include "tests/ftp/SessionFixture.h"

namespace tallow::test {
namespace {

namespace fs = std::filesystem;
using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::Not;
using ::testing::StartsWith;

// The engine member is declared after clipboard, so the clipboard already exists when the engine
// is built from the session and the clipboard.
class JobEngineDeleteTest : public SessionFixture {
 protected:
  std::string Native(const std::string& relative) const { return sandbox.Device(relative); }
  // Creates the parent folders first, then writes the file with its own relative path as its
  // content.
  void Put(const std::string& relative) const {
    MakeFolders(fs::path(Native(relative)).parent_path().string());
    WriteFile(Native(relative), relative);
  }
  // Gives the message box texts in the order they were shown.
  std::vector<std::string> Texts() const {
    std::vector<std::string> texts;
    for (const auto& m : ui.messages()) texts.push_back(m.text);
    return texts;
  }

  Sandbox sandbox;
  Clipboard clipboard;
  JobEngine engine{session, clipboard};
};

TEST_F(JobEngineDeleteTest, LocalDeletionStopsAtAReadOnlyFileAndKeepsWhatWasDeleted) {
  Put("docs/a.txt");
  Put("docs/ro.txt");
  Put("docs/c.txt");
  Put("tree/inner/deep.txt");
  ASSERT_EQ(::chmod(Native("docs/ro.txt").c_str(), 0444), 0);
  // Order matters. The tree is deleted before the read-only file fails, and c.txt comes after that
  // failure, so it is never attempted.
  clipboard.add("tree", "\\tree", kLocalFolder);
  clipboard.add("a.txt", "docs\\a.txt", kLocalFile);
  clipboard.add("ro.txt", "docs\\ro.txt", kLocalFile);
  clipboard.add("c.txt", "docs\\c.txt", kLocalFile);

  // deleteClipboard returns false at the first failure and does not restore what it already
  // removed.
  EXPECT_FALSE(engine.deleteClipboard());

  EXPECT_FALSE(fs::exists(Native("tree")));
  EXPECT_FALSE(fs::exists(Native("docs/a.txt")));
  EXPECT_TRUE(fs::exists(Native("docs/ro.txt")));
  EXPECT_TRUE(fs::exists(Native("docs/c.txt")));  // never tried
  EXPECT_THAT(Texts(), ElementsAre("Can not delete file"));
  EXPECT_EQ(engine.RefreshList.folders(),
            (std::vector<RefreshFolder>{{"", Side::Local}}));  // the root holds "docs" too
}

TEST_F(JobEngineDeleteTest, AFolderHoldingAProtectedFileIsNotRemoved) {
  Put("keep/gone.txt");
  Put("keep/sub/ro.txt");
  ASSERT_EQ(::chmod(Native("keep/sub/ro.txt").c_str(), 0444), 0);
  clipboard.add("keep", "keep", kLocalFolder);

  EXPECT_FALSE(engine.deleteClipboard());

  EXPECT_THAT(Texts(), ElementsAre("Can not delete folder"));
  EXPECT_FALSE(fs::exists(Native("keep/gone.txt")));
  EXPECT_TRUE(fs::exists(Native("keep/sub/ro.txt")));
  // Removing the tree deletes what it can, but the folder stays, so no folder is queued for
  // refresh.
  EXPECT_THAT(engine.RefreshList.folders(), IsEmpty());
}

TEST_F(JobEngineDeleteTest, FtpDeletionShowsTheServersRefusalAndStops) {
  LogInToServer();
  server.On("DELE", ServerReply::Text("250 Deleted.\r\n"));
  server.On("RMD", ServerReply::Text("550 Directory not empty.\r\n"));
  Put("local.txt");
  // The backslashed FTP path is sent as "DELE /pub/a.txt", with slash separators and a leading
  // slash.
  clipboard.add("a.txt", "pub\\a.txt", kFtpFile);
  clipboard.add("local.txt", "local.txt", kLocalFile);
  clipboard.add("old", "pub/old", kFtpFolder);
  clipboard.add("b.txt", "pub/b.txt", kFtpFile);

  EXPECT_FALSE(engine.deleteClipboard());

  const std::vector<std::string> commands = server.commands();
  EXPECT_THAT(commands, Contains("DELE /pub/a.txt"));
  EXPECT_THAT(commands, Contains("RMD /pub/old"));
  // The RMD refusal stops the run before b.txt, while the local file listed before it is already
  // deleted.
  EXPECT_THAT(commands, Not(Contains("DELE /pub/b.txt")));
  EXPECT_FALSE(fs::exists(Native("local.txt")));
  EXPECT_THAT(Texts(), ElementsAre(StartsWith("550 Directory not empty.")));
  // Each side gets its own entry: "pub" on FTP for the server items, and the root on the local
  // side for local.txt.
  EXPECT_TRUE(engine.RefreshList.contains("pub", Side::Ftp));
  EXPECT_TRUE(engine.RefreshList.contains("", Side::Local));
}

TEST_F(JobEngineDeleteTest, EverythingDeletedIsSuccessAndANewRunStartsANewList) {
  LogInToServer();
  server.On("DELE", ServerReply::Text("250 Deleted.\r\n"));
  server.On("RMD", ServerReply::Text("250 Removed.\r\n"));
  clipboard.add("x", "pub/in/x", kFtpFile);
  clipboard.add("in", "pub/in", kFtpFolder);
  EXPECT_TRUE(engine.deleteClipboard());
  EXPECT_THAT(ui.messages(), IsEmpty());
  // Deleting both pub/in/x and pub/in leaves a single FTP entry, "pub".
  EXPECT_EQ(engine.RefreshList.folders(), (std::vector<RefreshFolder>{{"pub", Side::Ftp}}));

  clipboard.clear();
  Put("d/f");
  clipboard.add("f", "d\\f", kLocalFile);
  EXPECT_TRUE(engine.deleteClipboard());
  // The list holds only "d", so each deleteClipboard run starts its refresh list anew.
  EXPECT_EQ(engine.RefreshList.folders(), (std::vector<RefreshFolder>{{"d", Side::Local}}));
}

}  // namespace
}  // namespace tallow::test
