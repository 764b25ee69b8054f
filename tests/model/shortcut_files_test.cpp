#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <string>

#include "model/ShortcutFiles.h"
#include "platform/ShortcutTarget.h"
#include "tests/support/TempFolder.h"

namespace tallow {
namespace {

TEST(ShortcutFilesTest, FileNameDropsTheTextFromTheLastDot) {
  const struct {
    const char* display;
    const char* expected;
  } cases[] = {
      {"notes.txt", "notes.lnk"},
      {"archive.tar.gz", "archive.tar.lnk"},
      {"my.photos", "my.lnk"},  // a folder with a dot in its name loses it too
      {"README", "README.lnk"},
      {".profile", ".lnk"},
  };
  for (const auto& c : cases) EXPECT_EQ(ShortcutFileName(c.display), c.expected) << c.display;
}

class PasteShortcutsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    mkdir(sandbox.Device("Docs").c_str(), 0755);
    mkdir(sandbox.Device("Desk").c_str(), 0755);
    std::ofstream(sandbox.Device("Docs/report.txt")) << "r";
  }
  bool IsLink(const std::string& relative) {
    struct stat info {};
    return lstat(sandbox.Device(relative).c_str(), &info) == 0 && S_ISLNK(info.st_mode);
  }
  test::Sandbox sandbox;
};

// The same file twice: "Shortcut to …", then "Shortcut 1 to …"; folders get
// shortcuts too, FTP entries none; each link leads back to its item.
TEST_F(PasteShortcutsTest, NamesTheSecondShortcutWithANumberAndPassesOverFtpEntries) {
  Clipboard clipboard;
  clipboard.add("report.txt", "Docs\\report.txt", kLocalFile);
  clipboard.add("Docs", "Docs", kLocalFolder);
  clipboard.add("pub", "pub", kFtpFolder);
  clipboard.add("a.txt", "pub/a.txt", kFtpFile);
  EXPECT_EQ(createShortcuts(clipboard, "\\Desk"), 2);
  Clipboard again;
  again.add("report.txt", "Docs\\report.txt", kLocalFile);
  EXPECT_EQ(createShortcuts(again, "\\Desk"), 1);

  EXPECT_TRUE(IsLink("Desk/Shortcut to report.lnk"));
  EXPECT_TRUE(IsLink("Desk/Shortcut 1 to report.lnk"));
  EXPECT_TRUE(IsLink("Desk/Shortcut to Docs.lnk"));
  EXPECT_EQ(platform::ShortcutTarget("\\Desk\\Shortcut 1 to report.lnk"), "\\Docs\\report.txt");
  EXPECT_EQ(platform::ShortcutTarget("\\Desk\\Shortcut to Docs.lnk"), "\\Docs");
}

// A dangling link already holds the name: it is never replaced.
TEST_F(PasteShortcutsTest, ADanglingLinkTakesItsName) {
  ASSERT_EQ(symlink("/nowhere", sandbox.Device("Desk/Shortcut to report.lnk").c_str()), 0);
  EXPECT_EQ(FreeShortcutPath("\\Desk", "report.lnk"), "\\Desk\\Shortcut 1 to report.lnk");
}

}  // namespace
}  // namespace tallow
