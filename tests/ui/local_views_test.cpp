// The folder tree and the file list on a sandboxed device: first showing,
// local folder fills and their orders, the visibility filter, opening folders
// in the list, "Back", and each view following the other.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/StringTable.h"
#include "fw/Keys.h"
#include "platform/FileAttributes.h"
#include "platform/FileFind.h"
#include "tests/ui/ExplorerFixture.h"
#include "ui/CommandIds.h"
#include "ui/IconIds.h"

namespace tallow {
namespace {

using fw::headless::TreeCtrl;

// Tests here build the device with MakeDevice or Make and store settings with Store before Start,
// because the first showing already reads the device root and the settings.
class LocalViewsTest : public test::ExplorerFixture {
 protected:
  // A device root with blanks, non-ASCII, a leading "_" and a hidden file.
  void MakeDevice() {
    // A trailing "/" makes a folder and any other path makes a file, as "notes 2024.txt" showing
    // later as a file under Documents confirms.
    Make("Documents/Letters/");
    Make("Music and Songs/");
    Make("Übersicht/");
    Make("_private/");
    // The sizes drive the size order and the Details column: Zebra.TXT 5000, readme.txt 300,
    // _notes.txt 40 and änderung.doc 1 byte, so sort by size gives Zebra.TXT, readme.txt,
    // _notes.txt, änderung.doc.
    test::WriteFile(sandbox.Device("readme.txt"), std::string(300, 'r'));
    test::WriteFile(sandbox.Device("Zebra.TXT"), std::string(5000, 'z'));
    test::WriteFile(sandbox.Device("_notes.txt"), std::string(40, 'n'));
    test::WriteFile(sandbox.Device("änderung.doc"), "a");
    // The leading "." makes the platform report this entry as hidden, so it stays out of the tree
    // and the list until hidden files are shown.
    Make(".hidden");
    Make("Documents/notes 2024.txt");
  }
  // Passing a default TreeItem lists the top-level roots, as TreeTexts({}) does in the first test.
  std::vector<std::string> TreeTexts(fw::TreeItem parent) {
    std::vector<std::string> texts;
    for (fw::TreeItem child : tree().Children(parent)) texts.push_back(tree().GetText(child));
    return texts;
  }
  fw::TreeItem LocalRoot() { return explorer->treeView().localRoot(); }
  // The ASSERT ends only this helper when the row is missing, so the calling test goes on and
  // reports its own failures after it.
  void OpenInList(const std::string& text) {
    const int index = list().Find(text);
    ASSERT_GE(index, 0) << text;
    list().UserDoubleClick(index);
  }
};

// The list orders folders by upper-cased bytes, so "_" (0x5F) falls after "D" and "M" and the
// UTF-8 "Ü" comes last; the tree's lower-case order puts "_private" first instead.
const std::vector<std::string> kSortedRootFolders = {"Documents", "Music and Songs", "_private",
                                                     "Übersicht"};

TEST_F(LocalViewsTest, FirstShowingHasTheTwoRootsAndTheDeviceRootRead) {
  MakeDevice();
  Start();
  EXPECT_EQ(TreeTexts({}), (std::vector<std::string>{"FTP", "My Computer"}));
  const fw::TreeItem ftp = explorer->treeView().ftpRoot();
  // Before any login the FTP root holds a single "no connection" child.
  EXPECT_EQ(TreeTexts(ftp), std::vector<std::string>{"no connection"});
  EXPECT_EQ(tree().GetState(ftp), 0) << "roots show no check box";
  EXPECT_EQ(tree().GetState(LocalRoot()), 0);
  EXPECT_EQ(tree().GetImage(LocalRoot()), kImageMyComputer);
  EXPECT_EQ(tree().GetSelectedImage(ftp), kImageFtpSelected);
  // Folders in the control's order (letter case ignored), then the visible
  // files by lower-case name.
  std::vector<std::string> expected = {"_private", "Documents", "Music and Songs", "Übersicht"};
  // Lower case puts "_" before the letters and the UTF-8 lead byte of "ä" after "z", which gives
  // this file order; ".hidden" is left out by the default visibility filter.
  for (const char* file : {"_notes.txt", "readme.txt", "Zebra.TXT", "änderung.doc"})
    expected.push_back(file);
  EXPECT_EQ(TreeTexts(LocalRoot()), expected);
  const fw::TreeItem documents = tree().Find("My Computer/Documents");
  // Documents holds only this one child at first, although it has two real entries on the device.
  EXPECT_EQ(TreeTexts(documents), std::vector<std::string>{"..."}) << "read when expanded";
  EXPECT_EQ(tree().GetState(documents), 1) << "an unmarked check box";
  EXPECT_NE(app->ftpSession, nullptr) << "the tree view created the session";
  // The list starts at the top level.
  EXPECT_EQ(list().Texts(), (std::vector<std::string>{"FTP", "My Computer"}));
  EXPECT_EQ(list().GetData(1), 0x0101u);
}

// Collapsing brings back the closed image and the check box, and a folder made after the first
// expansion shows on the second, so each expansion reads the device again instead of keeping the
// earlier children.
TEST_F(LocalViewsTest, ExpandingReadsTheFolderEveryTime) {
  MakeDevice();
  Start();
  const fw::TreeItem documents = tree().Find("My Computer/Documents");
  ASSERT_TRUE(tree().UserExpand(documents));
  EXPECT_EQ(TreeTexts(documents), (std::vector<std::string>{"Letters", "notes 2024.txt"}));
  EXPECT_EQ(tree().GetImage(documents), kImageOpenFolder);
  EXPECT_EQ(tree().GetState(documents), 0) << "an expanded folder shows no check box";
  tree().UserExpand(documents, false);
  EXPECT_EQ(tree().GetState(documents), 1);
  EXPECT_EQ(tree().GetImage(documents), kImageFolder);
  Make("Documents/Added later/");
  tree().UserExpand(documents);
  EXPECT_EQ(TreeTexts(documents),
            (std::vector<std::string>{"Added later", "Letters", "notes 2024.txt"}));
}

// With FilesInTree 0 only folders are listed, and with Sort Local 0 they come in the finder's
// order, which the test rebuilds from the same "\*.*" search instead of assuming it.
TEST_F(LocalViewsTest, TreeSettingsLeaveOutFilesOrKeepTheFileSystemOrder) {
  MakeDevice();
  Store([](Settings& s) {
    s.WriteInt("General", "FilesInTree", 0);
    s.WriteInt("Sort", "Local", 0);
  });
  Start();
  std::vector<std::string> enumerated;
  platform::FileFinder finder("\\*.*");
  for (platform::FindRecord r; finder.Next(r);)
    if ((r.attributes & platform::kAttributeDirectory) != 0) enumerated.push_back(r.name);
  EXPECT_EQ(TreeTexts(LocalRoot()), enumerated);
}

TEST_F(LocalViewsTest, VisibilityFilterFollowsTheShowCommands) {
  Start();
  using platform::kAttributeHidden;
  using platform::kAttributeSystem;
  // Only the document's IsVisible is checked, so no device is made. The show flags take -1 for
  // shown and 0 for not, the values the menu toggles write; a hidden entry needs showHidden, a
  // system entry needs showSystem, and one with both attributes needs both, so the row with only
  // showSystem stays invisible.
  struct Case {
    uint32_t attributes;
    int showHidden, showSystem;
    bool visible;
  } cases[] = {
      {platform::kAttributeNormal, 0, 0, true},
      {kAttributeHidden, 0, 0, false},
      {kAttributeHidden, -1, 0, true},
      {kAttributeSystem, 0, -1, true},
      {kAttributeSystem, -1, 0, false},
      {kAttributeSystem | kAttributeHidden, 0, -1, false},
      {kAttributeSystem | kAttributeHidden, -1, -1, true},
  };
  for (const Case& c : cases) {
    doc().showHidden = c.showHidden;
    doc().showSystem = c.showSystem;
    EXPECT_EQ(doc().IsVisible(c.attributes), c.visible)
        << c.attributes << " " << c.showHidden << " " << c.showSystem;
  }
}

// Opening "My Computer" gives the list path "\" and clears listAtRoot; opening the empty "Music
// and Songs" appends the name and a trailing backslash and shows no rows.
TEST_F(LocalViewsTest, ListOpensFoldersByDoubleTapAndOrdersThem) {
  MakeDevice();
  Start();
  OpenInList("My Computer");
  EXPECT_EQ(explorer->listView().FolderPath(), "\\");
  std::vector<std::string> expected = kSortedRootFolders;
  for (const char* file : {"_notes.txt", "readme.txt", "Zebra.TXT", "änderung.doc"})
    expected.push_back(file);
  EXPECT_EQ(list().Texts(), expected);
  EXPECT_FALSE(doc().listAtRoot);
  OpenInList("Music and Songs");
  EXPECT_EQ(explorer->listView().FolderPath(), "\\Music and Songs\\");
  EXPECT_TRUE(list().Texts().empty());
}

TEST_F(LocalViewsTest, SortCommandsReorderTheFiles) {
  MakeDevice();
  // This hidden folder must stay out of the list until Display Hidden Files, and then it must sort
  // to the front.
  Make(".hidden-folder/");
  Start();
  OpenInList("My Computer");
  const std::vector<std::string> folders = {"Documents", "Music and Songs", "_private",
                                            "Übersicht"};
  // Size order moves only the files; the folders keep the name order of kSortedRootFolders.
  ASSERT_TRUE(frame().UserChooseMenu(kCmdSortBySize));
  std::vector<std::string> expected = folders;  // a hidden folder is hidden like a file
  for (const char* file : {"Zebra.TXT", "readme.txt", "_notes.txt", "änderung.doc"})
    expected.push_back(file);
  EXPECT_EQ(list().Texts(), expected) << "the largest file first";

  ASSERT_TRUE(frame().UserChooseMenu(kCmdSortByType));
  const std::vector<std::string> texts = list().Texts();
  ASSERT_EQ(texts.size(), expected.size());
  EXPECT_EQ(std::vector<std::string>(texts.begin(), texts.begin() + 4), folders);
  // Only the first file is checked here; the order among the three ".txt" names, equal once
  // lower-cased, is not asserted.
  EXPECT_EQ(texts[4], "änderung.doc") << "\".doc\" before the three \".txt\"";
  ASSERT_TRUE(frame().UserChooseMenu(kCmdDisplayHiddenFiles));
  EXPECT_GE(list().Find(".hidden"), 0);
  // The list is still sorted by type, folders come first, and "." (0x2E) sorts before every
  // letter, so the newly shown folder takes row 0.
  EXPECT_EQ(list().Find(".hidden-folder"), 0) << "shown, and first of the folders";
}

// With Sort Type 0 the folders are still ordered, while the files follow the finder's order with
// ".hidden" removed, because hidden files are not shown by default.
TEST_F(LocalViewsTest, NoSortKeepsTheFileSystemOrderOfFilesButSortsFolders) {
  MakeDevice();
  Store([](Settings& s) { s.WriteInt("Sort", "Type", 0); });
  Start();
  OpenInList("My Computer");
  std::vector<std::string> expected = kSortedRootFolders;
  platform::FileFinder finder("\\*.*");
  for (platform::FindRecord r; finder.Next(r);)
    if ((r.attributes & platform::kAttributeDirectory) == 0 && r.name != ".hidden")
      expected.push_back(r.name);
  EXPECT_EQ(list().Texts(), expected);
}

TEST_F(LocalViewsTest, DetailsShowsSizeTypeAndTimeColumns) {
  MakeDevice();
  Start();
  OpenInList("My Computer");
  ASSERT_TRUE(frame().UserChooseMenu(kCmdDetails));
  ASSERT_EQ(list().GetColumnCount(), 4);
  EXPECT_EQ(list().columns()[1].title, "Size");
  EXPECT_EQ(list().columns()[1].align, fw::Align::Right);
  const int folder = list().Find("Documents");
  EXPECT_EQ(list().GetText(folder, 1), "-");
  EXPECT_EQ(list().GetText(folder, 2), "Folder");
  const int file = list().Find("readme.txt");
  // The size text of a 300-byte file is "300 " with a trailing blank and is compared exactly; a
  // folder shows "-" and "Folder" in the size and type columns.
  EXPECT_EQ(list().GetText(file, 1), "300 ");
  EXPECT_FALSE(list().GetText(file, 3).empty());
}

TEST_F(LocalViewsTest, SingleClicksOnlyOpensOnceOnADoubleTap) {
  MakeDevice();
  Store([](Settings& s) { s.WriteInt("General", "SingleClicksOnly", 1); });
  Start();
  // With SingleClicksOnly set one click already opens a row, so "My Computer" opens here without a
  // double click.
  list().UserClick(list().Find("My Computer"));
  EXPECT_EQ(explorer->listView().FolderPath(), "\\");
  list().UserDoubleClick(list().Find("Documents"));
  EXPECT_EQ(explorer->listView().FolderPath(), "\\Documents\\") << "opened once, not twice";
}

TEST_F(LocalViewsTest, ListNavigationSelectsTheFolderInTheTreeAndBackReturns) {
  MakeDevice();
  Start();
  OpenInList("My Computer");
  OpenInList("Documents");
  // Opening a folder in the list selects and expands the matching tree item, the reverse of
  // TreeSelectionShowsTheFolderInTheList.
  const fw::TreeItem selected = tree().GetSelection();
  ASSERT_TRUE(selected);
  EXPECT_EQ(tree().PathOf(selected), "My Computer/Documents");
  EXPECT_TRUE(tree().IsExpanded(selected));
  EXPECT_EQ(explorer->listView().FolderPath(), "\\Documents\\");

  // "Back" selects the tree's parent, which the list follows.
  frame().UpdateCommandUi();
  ASSERT_TRUE(frame().IsCommandEnabled(kCmdBack));
  // The Back key in the list selects the tree's parent item, and the list then follows the tree
  // back to "\".
  list().UserKeyDown(fw::kKeyBack);
  EXPECT_EQ(tree().PathOf(tree().GetSelection()), "My Computer");
  EXPECT_EQ(explorer->listView().FolderPath(), "\\");
  // A second Back from "\" returns the list to the two roots and sets atTop, after which there is
  // nothing left to go back to.
  frame().UserChooseMenu(kCmdBack);
  EXPECT_TRUE(explorer->listView().atTop);
  EXPECT_EQ(list().Texts(), (std::vector<std::string>{"FTP", "My Computer"}));
  frame().UpdateCommandUi();
  EXPECT_FALSE(frame().IsCommandEnabled(kCmdBack));
}

TEST_F(LocalViewsTest, TreeSelectionShowsTheFolderInTheList) {
  MakeDevice();
  Start();
  const fw::TreeItem documents = tree().Find("My Computer/Documents");
  tree().UserExpand(documents);
  tree().UserSelect(tree().Find("My Computer/Documents/Letters"));
  // A folder chosen in the tree reaches the list as parts without the leading empty part that list
  // navigation gives, so one folder can read "Documents\" here and "\Documents\" after OpenInList;
  // SameFolderPath treats both alike.
  EXPECT_EQ(explorer->listView().pathParts, (std::vector<std::string>{"Documents", "Letters"}));
  EXPECT_FALSE(doc().treeAtRoot);
  tree().UserSelect(documents);
  EXPECT_EQ(list().Texts(), (std::vector<std::string>{"Letters", "notes 2024.txt"}));
  tree().UserSelect(tree().Find("My Computer/Documents/notes 2024.txt"));
  // Selecting a file keeps the folder shown by the earlier selection, Documents.
  EXPECT_EQ(explorer->listView().FolderPath(), "Documents\\") << "a file is no folder to show";
}

TEST_F(LocalViewsTest, ServerClosedConnectionIsDroppedWithinASecond) {
  Start();
  app->loggedIn = true;
  app->serverClosed = true;
  app->ftpRootCaption = "FTP: bob@example.org";
  tree().SetText(explorer->treeView().ftpRoot(), app->ftpRootCaption);
  // Advancing the fake clock by exactly kServerCheckMs runs the check, which clears both flags,
  // puts back the plain "FTP" caption over the one set just above, and collapses the root with a
  // "not logged in" child.
  ui.AdvanceTime(CBrindleView::kServerCheckMs);
  EXPECT_FALSE(app->serverClosed);
  EXPECT_FALSE(app->loggedIn);
  const fw::TreeItem ftp = explorer->treeView().ftpRoot();
  EXPECT_EQ(tree().GetText(ftp), "FTP");
  EXPECT_EQ(TreeTexts(ftp), std::vector<std::string>{"not logged in"});
  EXPECT_FALSE(tree().IsExpanded(ftp));
}

TEST_F(LocalViewsTest, ClosingSavesTheViewOptionsAndLetsTheSessionGo) {
  Start();
  frame().UserChooseMenu(kCmdDetails);
  frame().UserChooseMenu(kCmdDisplaySystemFiles);
  frame().UserChooseMenu(kCmdSortByDate);
  // The order matters: the frame closes, the explorer is destroyed so the tree view can delete the
  // session, and the stored values are read only after ExitInstance.
  frame().Close();
  explorer.reset();
  EXPECT_EQ(app->ftpSession, nullptr) << "the tree view deleted the session";
  app->ExitInstance();
  // Display System Files flips SystemFiles to -1 while HiddenFiles stays 0, and Sort By Date
  // stores 4, where Sort By Size sets 3 in CheckedRulesFollowTheDocument.
  EXPECT_EQ(Stored("View", "Type"), kCmdDetails);
  EXPECT_EQ(Stored("View", "SystemFiles"), -1);
  EXPECT_EQ(Stored("View", "HiddenFiles"), 0);
  EXPECT_EQ(Stored("Sort", "Type"), 4);
}

}  // namespace
}  // namespace tallow
