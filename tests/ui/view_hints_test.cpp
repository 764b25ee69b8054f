// How the two views answer the document's hints that the edit commands
// rely on: the paste destination, the selected item taken when nothing is
// ticked, label editing on "Rename", going to a file, the shortcut query;
// and the tree's refusals (a root has no check box, the server needs a
// log-in first).
#include <gtest/gtest.h>

#include "fw/Keys.h"
#include "tests/ui/ExplorerFixture.h"
#include "ui/CommandIds.h"

namespace tallow::test {
namespace {

// Each test has a Docs folder holding two files on the device.
class ViewHintsTest : public ExplorerFixture {
 protected:
  void SetUp() override {
    ExplorerFixture::SetUp();
    Make("Docs/");
    Make("Docs/letter.txt");
    Make("Docs/memo.txt");
  }
  // From the top list, opens My Computer and then Docs.
  void OpenDocsInList() {
    list().UserDoubleClick(list().Find("My Computer"));
    list().UserDoubleClick(list().Find("Docs"));
  }
};

TEST_F(ViewHintsTest, PasteBeginTakesTheActiveViewsFolder) {
  Start();
  OpenDocsInList();
  // The cases run in order on one explorer, each changing focus or selection from where the last
  // one left it.
  struct Case {
    const char* what;
    std::function<void()> act;
    std::string folder;
    ItemKind kind;
  } cases[] = {
      {"list, nothing selected: its folder", [&] { list().UserFocus(); }, "\\Docs", kLocalFolder},
      {"list, a file selected: its folder",
       [&] { list().UserClick(list().Find("memo.txt")); }, "\\Docs", kLocalFolder},
      {"tree, a file selected: the file's folder",
       [&] {
         tree().UserFocus();
         tree().UserSelect(tree().Find("My Computer/Docs/letter.txt"));
       },
       "Docs", kLocalFolder},
      {"tree, the FTP root", [&] { tree().UserSelect(tree().Find("FTP")); }, "", kFtpFolder},
  };
  for (const Case& c : cases) {
    c.act();
    // Reset before each hint, so the check proves the hint itself wrote the folder.
    doc().destFolder = "unset";
    doc().UpdateAllViews(nullptr, HINT_PASTE_BEGIN);
    EXPECT_EQ(doc().destFolder, c.folder) << c.what;
    EXPECT_EQ(doc().destKind, c.kind) << c.what;
  }
}

TEST_F(ViewHintsTest, NothingTickedTakesTheSelectedItemOfTheActiveViewOnly) {
  Start();
  OpenDocsInList();
  list().UserClick(list().Find("memo.txt"));
  // With nothing ticked, the hint puts the list's selected file on the clipboard as a relative
  // device path.
  doc().UpdateAllViews(nullptr, HINT_TAKE_SELECTED);
  ASSERT_EQ(doc().clipboard.count(), 1u);
  EXPECT_EQ(doc().clipboard.path(0), "Docs\\memo.txt");
  EXPECT_EQ(doc().clipboard.kind(0), kLocalFile);

  doc().clipboard.clear();
  tree().UserFocus();
  tree().UserSelect(tree().Find("My Computer"));
  // The tree is now active with a root selected; the list's earlier selection is not taken.
  doc().UpdateAllViews(nullptr, HINT_TAKE_SELECTED);
  EXPECT_TRUE(doc().clipboard.isEmpty()) << "a root is never taken";
}

TEST_F(ViewHintsTest, RenameEditsTheLabelInTheActiveViewAndTheFtpRootKeepsItsName) {
  Start();
  OpenDocsInList();
  tree().UserFocus();
  const fw::TreeItem letter = tree().Find("My Computer/Docs/letter.txt");
  tree().UserSelect(letter);
  ASSERT_TRUE(frame().UserChooseMenu(kCmdRename));
  EXPECT_EQ(tree().editing(), letter);
  // -1 means the list has no open edit.
  EXPECT_EQ(list().editing(), -1) << "only the active view edits";
  tree().UserEndLabelEdit(std::string("post.txt"));
  // Renaming the tree label renames the file, and the list showing Docs reads the folder again.
  EXPECT_TRUE(tree().Find("My Computer/Docs/post.txt"));
  EXPECT_GE(list().Find("post.txt"), 0) << "the list is read again";

  tree().UserBeginLabelEdit(tree().Find("FTP"));
  EXPECT_FALSE(tree().editing()) << "a root's label is not edited";
}

TEST_F(ViewHintsTest, GoToFileSelectsItAndTheShortcutQueryFindsNone) {
  Start();
  OpenDocsInList();
  doc().targetName = "memo.txt";
  doc().UpdateAllViews(nullptr, HINT_GO_TO_FILE);
  EXPECT_EQ(list().GetSelectedItems(), std::vector<int>{list().Find("memo.txt")});
  EXPECT_EQ(tree().GetText(tree().GetSelection()), "memo.txt") << "the tree selects it too";
  // Preset to 7, so the -1 shows the query wrote it: no shortcut is selected here.
  doc().selectedShortcut = 7;
  doc().UpdateAllViews(nullptr, HINT_QUERY_SHORTCUT);
  EXPECT_EQ(doc().selectedShortcut, -1);
}

TEST_F(ViewHintsTest, FindFilesShowsTheChosenFileAndACancelChangesNothing) {
  Start();
  bool chosen = false;
  // Returns false while `chosen` is false, as a cancelled dialog does, and afterwards fills in
  // Docs and memo.txt.
  doc().findFiles = [&](std::string& folder, std::string& name) {
    if (!chosen) return false;  // the dialog was cancelled
    folder = "Docs";
    name = "memo.txt";
    return true;
  };
  frame().UpdateCommandUi();
  ASSERT_TRUE(frame().IsCommandEnabled(kCmdFindFiles));
  ASSERT_TRUE(frame().UserChooseMenu(kCmdFindFiles));
  // atTop shows the list stayed at the top level after the cancel.
  EXPECT_TRUE(explorer->listView().atTop) << "cancelled: the list stays where it was";
  chosen = true;
  ASSERT_TRUE(frame().UserChooseMenu(kCmdFindFiles));
  EXPECT_TRUE(SameFolderPath(explorer->listView().FolderPath(), "Docs"));
  EXPECT_EQ(list().GetSelectedItems(), std::vector<int>{list().Find("memo.txt")});
  EXPECT_EQ(tree().GetText(tree().GetSelection()), "memo.txt");
}

TEST_F(ViewHintsTest, ARootCannotBeTickedAndTheServerNeedsALogInFirst) {
  Start();
  const fw::TreeItem ftp = tree().Find("FTP");
  tree().UserFocus();
  tree().UserSelect(tree().Find("My Computer"));
  // Space would toggle a tick, but a root keeps state 0.
  tree().UserKeyDown(fw::kKeySpace);
  EXPECT_EQ(tree().GetState(tree().Find("My Computer")), 0) << "a root shows no check box";
  // Clicking the expand button before a log-in shows the message instead of listing the server.
  tree().UserClick(ftp, fw::TreeHit::Button);  // expand
  ASSERT_FALSE(ui.messages().empty());
  EXPECT_EQ(ui.messages().back().text, "You need to Login first!");
  EXPECT_FALSE(tree().IsExpanded(ftp)) << "the branch stays closed";
  EXPECT_TRUE(tree().ItemHasChildren(ftp)) << "with its placeholder";
}

}  // namespace
}  // namespace tallow::test
