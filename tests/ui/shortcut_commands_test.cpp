// The explorer's shortcut commands on the headless backend: "Paste
// Shortcuts" making shell shortcuts, and the virtual shortcut table — Insert
// with "Save Password?", Remove with its question, renaming, "VShort.cfg"
// read back at the next start.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "accounts/AccountKey.h"
#include "accounts/AccountModes.h"
#include "app/AskPasswordMarker.h"
#include "ftp/FtpSession.h"
#include "model/VirtualShortcuts.h"
#include "platform/DataFolder.h"
#include "platform/ShortcutTarget.h"
#include "tests/support/RealFtpServer.h"
#include "tests/ui/ExplorerFixture.h"
#include "ui/CommandIds.h"

namespace tallow::test {
namespace {

namespace fs = std::filesystem;

class ShortcutCommandsTest : public ExplorerFixture {
 protected:
  // The commands act on the document's own clipboard and destination: no
  // view is active to gather a selection of its own.
  void Choose(fw::CommandId id) {
    doc().treeActive = doc().listActive = false;
    Idle();
    ASSERT_TRUE(frame().IsCommandEnabled(id)) << id;
    frame().UserChooseMenu(id);
  }
  std::vector<std::string> ListTexts() {
    std::vector<std::string> texts;
    for (int i = 0; i < list().GetItemCount(); ++i) texts.push_back(list().GetText(i, 0));
    return texts;
  }
};

TEST_F(ShortcutCommandsTest, PasteShortcutsNamesFreshShortcutsAndPassesFtpEntriesOver) {
  Make("src/");
  Make("src/report.final.txt");
  Make("dst/");
  Start();
  doc().clipboard.add("report.final.txt", "\\src\\report.final.txt", kLocalFile);
  doc().clipboard.add("x", "/pub/x", kFtpFile);
  doc().destFolder = "\\dst";
  doc().destKind = kLocalFolder;
  Choose(kCmdPasteShortcuts);
  Choose(kCmdPasteShortcuts);
  auto entries = [this] {
    int count = 0;
    for ([[maybe_unused]] const auto& e : fs::directory_iterator(sandbox.Device("dst"))) ++count;
    return count;
  };
  EXPECT_EQ(entries(), 2) << "one shortcut per paste, none for the FTP file";
  for (const char* name :
       {"dst\\Shortcut to report.final.lnk", "dst\\Shortcut 1 to report.final.lnk"}) {
    const auto target = platform::ShortcutTarget(name);
    ASSERT_TRUE(target) << name;
    EXPECT_EQ(*target, "\\src\\report.final.txt");
  }

  // On an FTP folder the command says where shortcuts can be made.
  doc().destFolder = "\\pub";
  doc().destKind = kFtpFolder;
  Choose(kCmdPasteShortcuts);
  ASSERT_FALSE(ui.messages().empty());
  EXPECT_EQ(ui.messages().back().icon, fw::Icon::Exclamation);
  EXPECT_EQ(entries(), 2) << "nothing made";
}

TEST_F(ShortcutCommandsTest, InsertRenameAndRemoveKeepVShortCfgAndTheListTogether) {
  Make("docs/");
  Start();
  Idle();
  ASSERT_TRUE(doc().listAtRoot);
  doc().clipboard.add("docs", "docs", kLocalFolder);
  doc().clipboard.add("a.txt", "docs\\a.txt", kLocalFile);  // passed over
  doc().clipboard.add("site", "/pub/site", kFtpFolder);
  ui.ScriptAnswers({fw::Answer::No});  // "Save Password?"
  Choose(kCmdInsertVirtualShortcut);
  ASSERT_FALSE(ui.messages().empty());
  EXPECT_EQ(ui.messages().back().text, "Save Password?");

  const std::vector<VirtualShortcut> saved = LoadVirtualShortcuts(platform::DataFolder());
  ASSERT_EQ(saved.size(), 2u);
  EXPECT_EQ(saved[0].name, "docs");
  EXPECT_EQ(saved[0].kind, kLocalFolder);
  EXPECT_EQ(saved[0].password, "");
  EXPECT_EQ(saved[1].path, "/pub/site");
  EXPECT_EQ(saved[1].kind, kFtpFolder);
  EXPECT_EQ(saved[1].password, kAskPasswordMarker) << "No stores the ask marker";
  const auto top = ListTexts();
  EXPECT_NE(std::find(top.begin(), top.end(), "/pub/site"), top.end());

  EXPECT_TRUE(doc().renameVirtualShortcut("docs", "Documents"));
  EXPECT_FALSE(doc().renameVirtualShortcut("no such", "x"));
  EXPECT_EQ(LoadVirtualShortcuts(platform::DataFolder())[0].name, "Documents");

  // Remove asks about the shortcut selected in the list.
  Idle();
  const auto texts = ListTexts();
  const auto at = std::find(texts.begin(), texts.end(), "/pub/site");
  ASSERT_NE(at, texts.end());
  list().Select(static_cast<int>(at - texts.begin()), true);
  ui.ScriptAnswers({fw::Answer::No});
  Choose(kCmdRemoveVirtualShortcut);
  EXPECT_EQ(ui.messages().back().text, "Are you sure you want to remove selected shortcut?");
  EXPECT_EQ(doc().shortcutNames.size(), 2u) << "No keeps it";
  ui.ScriptAnswers({fw::Answer::Yes});
  Choose(kCmdRemoveVirtualShortcut);
  EXPECT_EQ(doc().shortcutNames, std::vector<std::string>{"Documents"});

  // The next start reads the table back.
  Quit();
  Start();
  EXPECT_EQ(doc().shortcutNames, std::vector<std::string>{"Documents"});
  EXPECT_EQ(doc().shortcutPaths, std::vector<std::string>{"docs"});
}

// Opening an FTP shortcut logs in with the shortcut's own account, in the
// data-connection mode saved for that account; a wrong password shows the
// server's reply and leaves the session logged out.
TEST_F(ShortcutCommandsTest, OpeningAnFtpShortcutLogsInWithItsAccount) {
  const auto kind = RealFtpServer::Preferred();
  if (std::string why = RealFtpServer::Unavailable(kind); !why.empty()) GTEST_SKIP() << why;
  RealFtpServer server(kind);
  MakeFolders(server.root() + "/site");
  server.HandRootToServerUser();
  const std::string address = "127.0.0.1:" + std::to_string(server.port());
  ASSERT_TRUE(SaveVirtualShortcuts(
      platform::DataFolder(),
      {{"wrong", "/site", kFtpFolder, address, RealFtpServer::kUser, "not the password"},
       {"site", "/site", kFtpFolder, address, RealFtpServer::kUser, RealFtpServer::kPassword}}));
  Store([&address](Settings& s) {
    SetAccountPassiveMode(s, MakeAccountKey(RealFtpServer::kUser, address), true);
  });
  Start();
  auto rowOf = [this](const std::string& text) {
    const auto texts = ListTexts();
    return static_cast<int>(std::find(texts.begin(), texts.end(), text) - texts.begin());
  };

  ASSERT_LT(rowOf("wrong"), list().GetItemCount());
  list().UserDoubleClick(rowOf("wrong"));
  EXPECT_FALSE(app->loggedIn);
  ASSERT_FALSE(ui.messages().empty());
  EXPECT_EQ(ui.messages().back().icon, fw::Icon::Exclamation);

  ASSERT_LT(rowOf("site"), list().GetItemCount());
  list().UserDoubleClick(rowOf("site"));
  EXPECT_TRUE(app->loggedIn) << ui.messages().back().text;
  EXPECT_EQ(app->ftpSession->connectedUser, RealFtpServer::kUser);
  EXPECT_TRUE(app->ftpSession->passive()) << "the account's own mode";
  if (app->loggedIn) app->ftpSession->LogOut();
}

}  // namespace
}  // namespace tallow::test
