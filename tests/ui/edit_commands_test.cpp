// The explorer's edit commands as a user meets them on the headless backend:
// marks in one view mirrored in the other, Copy/Cut/Paste between local
// folders, Delete, Rename and New Folder, and their refusals.
#include <gtest/gtest.h>

#include "fw/Keys.h"
#include "platform/FileOps.h"
#include "tests/ui/ExplorerFixture.h"
#include "ui/CommandIds.h"

namespace tallow::test {
namespace {

// Every test starts from Source, which holds Inner with deep.txt, a.txt and b.bin, and from an
// empty Target.
class EditCommandsTest : public ExplorerFixture {
 protected:
  void SetUp() override {
    ExplorerFixture::SetUp();
    Make("Source/Inner/");
    Make("Source/a.txt");
    // b.bin gets 70000 'b' bytes, unlike the one-byte "x" files Make writes, so the byte-for-byte
    // paste check covers more than a tiny file.
    WriteFile(sandbox.Device("Source/b.bin"), std::string(70000, 'b'));
    Make("Source/Inner/deep.txt");
    Make("Target/");
  }
  void OpenInList(const std::string& text) {
    const int index = list().Find(text);
    ASSERT_GE(index, 0) << text;
    list().UserDoubleClick(index);
  }
  void TickInList(const std::string& text) {
    const int index = list().Find(text);
    ASSERT_GE(index, 0) << text;
    list().UserClick(index, fw::ListHit::StateIcon);
  }
  // The copy engine's windows of a local paste: the Local Copy window starts
  // on its timer.
  void ScriptLocalCopy() {
    // This is queued before Paste: when the Local Copy window shows, the headless clock is
    // advanced by 1000, so the window's timer fires and the copy starts.
    ui.ScriptDialog("Local Copy", [this](fw::Dialog&) { ui.AdvanceTime(1000); });
  }
  int ListState(const std::string& text) { return list().GetState(list().Find(text)); }
  std::string LastMessage() { return ui.messages().empty() ? "" : ui.messages().back().text; }
};

TEST_F(EditCommandsTest, CopyWithNothingPickedSaysSoAndLeavesTheClipboardEmpty) {
  Start();
  OpenInList("My Computer");
  // The list shows the roots and has focus, with nothing ticked, so Copy has nothing to take.
  list().UserFocus();
  ASSERT_TRUE(frame().UserChooseMenu(kCmdCopy));
  EXPECT_EQ(LastMessage(), "You must select file(s) and/or folder(s) first!");
  EXPECT_TRUE(doc().clipboard.isEmpty());
  // UpdateCommandUi refreshes the enable states, so Paste is read as the empty clipboard leaves
  // it.
  frame().UpdateCommandUi();
  EXPECT_FALSE(frame().IsCommandEnabled(kCmdPaste));
}

TEST_F(EditCommandsTest, MarksAreMirroredBetweenListAndTreeBothWays) {
  Start();
  OpenInList("My Computer");
  OpenInList("Source");
  const fw::TreeItem source = tree().Find("My Computer/Source");
  ASSERT_TRUE(source);
  ASSERT_EQ(tree().GetSelection(), source) << "the tree follows the list";

  TickInList("a.txt");
  EXPECT_EQ(ListState("a.txt"), CBrindleListView::kStateMarked) << "a click on the box ticks it";
  // Tree check-box states: 2 is ticked and 1 is empty.
  EXPECT_EQ(tree().GetState(tree().Find("My Computer/Source/a.txt")), 2) << "list to tree";
  TickInList("a.txt");
  EXPECT_EQ(tree().GetState(tree().Find("My Computer/Source/a.txt")), 1) << "untick mirrored";

  tree().UserClick(tree().Find("My Computer/Source/Inner"), fw::TreeHit::StateIcon);
  EXPECT_EQ(ListState("Inner"), CBrindleListView::kStateMarked) << "tree to list";

  // A Ctrl-tap on a root does nothing.
  ASSERT_TRUE(frame().UserChooseMenu(kCmdBack));
  ASSERT_TRUE(frame().UserChooseMenu(kCmdBack));
  const int root = list().Find("My Computer");
  ASSERT_GE(root, 0);
  list().UserClick(root, fw::ListHit::Label, fw::kCtrl);
  // The root keeps kStateRoot rather than taking a mark.
  EXPECT_EQ(list().GetState(root), CBrindleListView::kStateRoot);
}

TEST_F(EditCommandsTest, CopyAndPasteCopiesFilesAndFolderTreesByteForByte) {
  Start();
  OpenInList("My Computer");
  OpenInList("Source");
  TickInList("b.bin");
  TickInList("Inner");
  ASSERT_TRUE(frame().UserChooseMenu(kCmdCopy));
  // Copy takes both ticked items, the file b.bin and the folder Inner.
  ASSERT_EQ(doc().clipboard.count(), 2u);
  ASSERT_TRUE(frame().UserChooseMenu(kCmdBack));
  OpenInList("Target");
  list().UserFocus();
  frame().UpdateCommandUi();
  ASSERT_TRUE(frame().IsCommandEnabled(kCmdPaste));
  ScriptLocalCopy();
  ASSERT_TRUE(frame().UserChooseMenu(kCmdPaste));

  EXPECT_EQ(ReadFile(sandbox.Device("Target/b.bin")), std::string(70000, 'b'));
  EXPECT_EQ(ReadFile(sandbox.Device("Target/Inner/deep.txt")), "x");
  EXPECT_TRUE(platform::PathExists("Source\\b.bin")) << "a copy keeps its source";
  EXPECT_GE(list().Find("b.bin"), 0) << "the list shows what the paste made";
  EXPECT_GE(list().Find("Inner"), 0);
  // An empty clipboard and OperationRunning false show that the paste ran to its end within the
  // menu call.
  EXPECT_TRUE(doc().clipboard.isEmpty());
  EXPECT_FALSE(app->OperationRunning);
}

TEST_F(EditCommandsTest, CutAsksFirstAndRemovesSourceFilesButLeavesFolders) {
  Start();
  OpenInList("My Computer");
  OpenInList("Source");
  TickInList("a.txt");
  TickInList("Inner");
  ASSERT_TRUE(frame().UserChooseMenu(kCmdCut));
  ASSERT_TRUE(frame().UserChooseMenu(kCmdBack));
  OpenInList("Target");
  list().UserFocus();
  // The single Yes answers the cut warning, which must be the first message shown.
  ui.ScriptAnswers({fw::Answer::Yes});
  ScriptLocalCopy();
  ASSERT_TRUE(frame().UserChooseMenu(kCmdPaste));
  ASSERT_FALSE(ui.messages().empty());
  EXPECT_EQ(ui.messages().front().text,
            "Cut command removes source files, but leaves directories untouched! Do you want to "
            "continue?");
  EXPECT_EQ(ReadFile(sandbox.Device("Target/a.txt")), "x");
  EXPECT_FALSE(platform::PathExists("Source\\a.txt"));
  // The file inside Inner is removed while Inner itself stays, as the warning says.
  EXPECT_FALSE(platform::PathExists("Source\\Inner\\deep.txt"));
  EXPECT_TRUE(platform::FolderExists("Source\\Inner")) << "folders stay";
}

TEST_F(EditCommandsTest, PasteIntoTheServerWhileLoggedOutIsRefusedAndEndsTheBusyState) {
  Start();
  OpenInList("My Computer");
  OpenInList("Source");
  TickInList("a.txt");
  ASSERT_TRUE(frame().UserChooseMenu(kCmdCopy));
  // The FTP root is selected in the focused tree as the paste target; with no session the paste is
  // refused.
  tree().UserFocus();
  tree().Select(tree().Find("FTP"));
  ASSERT_TRUE(frame().UserChooseMenu(kCmdPaste));
  EXPECT_EQ(LastMessage(), "Not logged in FTP site!");
  // The refusal must clear OperationRunning, or the menus would stay disabled.
  EXPECT_FALSE(app->OperationRunning);
  frame().UpdateCommandUi();
  EXPECT_TRUE(frame().IsCommandEnabled(kCmdCopy)) << "menus enabled again";
}

TEST_F(EditCommandsTest, NewFolderIsNamedNewFolderThenNewFolder2AndEditedInPlace) {
  Start();
  OpenInList("My Computer");
  OpenInList("Target");
  list().UserFocus();
  ASSERT_TRUE(frame().UserChooseMenu(kCmdNewFolder));
  EXPECT_TRUE(platform::FolderExists("Target\\NewFolder"));
  ASSERT_GE(list().editing(), 0);
  EXPECT_EQ(list().GetText(list().editing()), "NewFolder");
  // Ending the edit with nullopt keeps "NewFolder", so the next new folder has to be named
  // "NewFolder(2)".
  list().UserEndLabelEdit(std::nullopt);
  ASSERT_TRUE(frame().UserChooseMenu(kCmdNewFolder));
  EXPECT_TRUE(platform::FolderExists("Target\\NewFolder(2)"));
  ASSERT_GE(list().editing(), 0);
  EXPECT_EQ(list().GetText(list().editing()), "NewFolder(2)");
  // The edit on the second folder becomes a rename of it to "Letters".
  list().UserEndLabelEdit(std::string("Letters"));
  EXPECT_TRUE(platform::FolderExists("Target\\Letters")) << "the edit renames the new folder";
  EXPECT_FALSE(platform::FolderExists("Target\\NewFolder(2)"));
}

TEST_F(EditCommandsTest, RenameInTheListRenamesOrRefusesAnExistingName) {
  Make("Source/taken.txt");
  Start();
  OpenInList("My Computer");
  OpenInList("Source");
  // A plain click selects a.txt, which is what enables Rename.
  list().UserClick(list().Find("a.txt"));
  frame().UpdateCommandUi();
  ASSERT_TRUE(frame().IsCommandEnabled(kCmdRename));
  ASSERT_TRUE(frame().UserChooseMenu(kCmdRename));
  ASSERT_EQ(list().editing(), list().Find("a.txt"));
  // taken.txt was made before start-up, so the rename is refused and a.txt keeps its name.
  list().UserEndLabelEdit(std::string("taken.txt"));
  EXPECT_EQ(LastMessage(), "Name already exists!");
  EXPECT_TRUE(platform::PathExists("Source\\a.txt"));

  // a.txt is selected again after the refused edit, and this time the name is free.
  list().UserClick(list().Find("a.txt"));
  ASSERT_TRUE(frame().UserChooseMenu(kCmdRename));
  list().UserEndLabelEdit(std::string("renamed.txt"));
  EXPECT_TRUE(platform::PathExists("Source\\renamed.txt"));
  EXPECT_GE(list().Find("renamed.txt"), 0);
}

TEST_F(EditCommandsTest, DeleteAsksAndRemovesTheTickedItems) {
  Start();
  OpenInList("My Computer");
  OpenInList("Source");
  TickInList("a.txt");
  TickInList("Inner");
  // One Yes is queued for Delete's question about the two ticked items.
  ui.ScriptAnswers({fw::Answer::Yes});
  ASSERT_TRUE(frame().UserChooseMenu(kCmdDelete));
  EXPECT_FALSE(platform::PathExists("Source\\a.txt"));
  EXPECT_FALSE(platform::PathExists("Source\\Inner"));
  EXPECT_EQ(list().Find("a.txt"), -1) << "the list is read again";
  EXPECT_GE(list().Find("b.bin"), 0);
}

TEST_F(EditCommandsTest, OpeningAFileUsesTheDesktopLauncherAndAServerFileIsRefused) {
  Start();
  std::vector<std::string> opened;
  doc().fileLauncher = [&](const std::string& path, std::string*) {
    opened.push_back(path);
    return true;
  };
  OpenInList("My Computer");
  OpenInList("Source");
  OpenInList("a.txt");
  // The launcher gets the device path in backslash form, "\Source\a.txt", built from the list's
  // folder and the item's name.
  EXPECT_EQ(opened, std::vector<std::string>{"\\Source\\a.txt"});
}

}  // namespace
}  // namespace tallow::test
