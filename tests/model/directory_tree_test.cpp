// The local folder tree and the "Choose Folder" dialog, on headless tree controls.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "fw/Backend.h"
#include "fw/ScopedBackend.h"
#include "fw/headless/HeadlessBackend.h"
#include "fw/headless/HeadlessDialogPeer.h"
#include "fw/headless/HeadlessTree.h"
#include "model/CDirectoryTree.h"
#include "model/ChooseFolderDialog.h"
#include "tests/support/TempFolder.h"

namespace tallow {
namespace {

using test::MakeFolders;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::UnorderedElementsAre;

// Fixture for the tree and dialog tests. Its constructor gives the sandbox device two top-level
// folders, Windows (holding Fonts) and My Documents, plus the plain file readme.txt, so the tests
// can check that only folders become items. Members are built in declaration order: sandbox first,
// then ui, then useBackend_ from ui, then the headless tree control.
class DirectoryTreeTest : public ::testing::Test {
 protected:
  DirectoryTreeTest() {
    MakeFolders(sandbox.Device("Windows/Fonts"));
    MakeFolders(sandbox.Device("My Documents"));
    test::WriteFile(sandbox.Device("readme.txt"), "not a folder");
  }

  // Gives the texts of an item's direct children in the control's order. Tests use
  // UnorderedElementsAre wherever that order comes from the file system.
  std::vector<std::string> ChildTexts(fw::TreeItem item) const {
    std::vector<std::string> texts;
    for (fw::TreeItem child : control.Children(item)) texts.push_back(control.GetText(child));
    return texts;
  }
  // Looks an item up by the texts on its way down from the top, joined with "/", e.g.
  // "MyComputer/Windows/Fonts".
  fw::TreeItem Item(const std::string& path) const { return control.Find(path); }

  test::Sandbox sandbox;
  fw::headless::HeadlessBackend ui;
  fw::ScopedBackend useBackend_{ui};
  fw::headless::TreeCtrl control{fw::TreeStyle{.checkBoxes = false}};
};

TEST_F(DirectoryTreeTest, RootShowsTheTopLevelFoldersEachWithAPlaceholder) {
  CDirectoryTree tree(control);
  // InitTree gives every item it makes, the root and each folder, the image closedImage and the
  // selected image openImage, here 4 and 5.
  tree.closedImage = 4;
  tree.openImage = 5;
  tree.InitTree();

  const fw::TreeItem root = Item("MyComputer");
  ASSERT_TRUE(root);
  // Root and folders are told apart by their data value, kRootData or kFolderData, not by their
  // text.
  EXPECT_EQ(control.GetData(root), CDirectoryTree::kRootData);
  EXPECT_EQ(control.GetImage(root), 4);
  EXPECT_EQ(control.GetSelectedImage(root), 5);
  EXPECT_THAT(ChildTexts(root), UnorderedElementsAre("Windows", "My Documents"));

  const fw::TreeItem windows = Item("MyComputer/Windows");
  EXPECT_EQ(control.GetData(windows), CDirectoryTree::kFolderData);
  EXPECT_EQ(control.GetImage(windows), 4);
  EXPECT_EQ(control.GetSelectedImage(windows), 5);
  // Not read yet: only the placeholder, without images.
  EXPECT_THAT(ChildTexts(windows), ElementsAre("..."));
  const fw::TreeItem placeholder = control.Children(windows)[0];
  EXPECT_EQ(control.GetImage(placeholder), -1);
  EXPECT_EQ(control.GetState(placeholder), 0);
}

TEST_F(DirectoryTreeTest, OpeningAFolderReadsItAgainEveryTime) {
  CDirectoryTree tree(control);
  tree.InitTree();
  const fw::TreeItem windows = Item("MyComputer/Windows");
  const fw::TreeItem documents = Item("MyComputer/My Documents");

  // UserExpand acts as the user opening the item. The tree reads Windows from disk and puts Fonts
  // in place of the placeholder, and Fonts gets a placeholder of its own. readme.txt never becomes
  // an item.
  control.UserExpand(windows);
  EXPECT_THAT(ChildTexts(windows), ElementsAre("Fonts"));
  EXPECT_THAT(ChildTexts(Item("MyComputer/Windows/Fonts")), ElementsAre("..."));
  control.UserExpand(documents);
  EXPECT_THAT(ChildTexts(documents), IsEmpty());  // read: no subfolders, no placeholder

  // Start Menu appears only because the next expand reads the folder again. The collapse in
  // between leaves the children as they were.
  MakeFolders(sandbox.Device("Windows/Start Menu"));
  control.UserExpand(windows, false);  // collapsing changes nothing
  EXPECT_THAT(ChildTexts(windows), ElementsAre("Fonts"));
  control.UserExpand(windows);
  EXPECT_THAT(ChildTexts(windows), UnorderedElementsAre("Fonts", "Start Menu"));

  // The root keeps what it read at the start.
  MakeFolders(sandbox.Device("Temp"));
  control.UserExpand(Item("MyComputer"));
  EXPECT_THAT(ChildTexts(Item("MyComputer")), UnorderedElementsAre("Windows", "My Documents"));
}

TEST_F(DirectoryTreeTest, SelectionGivesThePathBelowTheRoot) {
  CDirectoryTree tree(control);
  tree.InitTree();
  control.UserExpand(Item("MyComputer/Windows"));

  // Each selected item maps to its path below MyComputer, with a backslash between parts; the root
  // itself gives the empty path.
  struct Case {
    const char* item;
    const char* path;
  } cases[] = {
      {"MyComputer/Windows/Fonts", "Windows\\Fonts"},
      {"MyComputer/My Documents", "My Documents"},
      {"MyComputer", ""},
  };
  // Selecting in the control is enough to update tree.selectedPath. GetItemPath gives the same
  // text for Fonts after the root has become the selection.
  for (const Case& c : cases) {
    control.UserSelect(Item(c.item));
    EXPECT_EQ(tree.selectedPath, c.path) << c.item;
  }
  EXPECT_EQ(tree.GetItemPath(Item("MyComputer/Windows/Fonts")), "Windows\\Fonts");
}

// The dialog run as a user would, on the tree control of its own window.
class ChooseFolderTest : public DirectoryTreeTest {
 protected:
  using Script = std::function<void(fw::headless::TreeCtrl&)>;

  // Runs `dialog` once: `act` works the tree, then `button` is pressed.
  int Run(CChooseFolderDlg& dialog, const Script& act, int button) {
    // The script is registered under the caption before DoModal runs. It gets the dialog, opens
    // the dialog's own tree by kFolderTree, runs act on it and then presses button. Choose expects
    // DoModal to return that button.
    ui.ScriptDialog("Choose Folder", [&](fw::Dialog& d) {
      act(fw::headless::OpenTree(d, CChooseFolderDlg::kFolderTree));
      d.UserPress(button);
    });
    return dialog.DoModal();
  }
  // Opens "Windows", selects `pick` (if any) and presses `button`.
  std::string Choose(const std::string& pick, int button) {
    CChooseFolderDlg dialog;
    // The stale text shows that each run sets chosenPath, to the empty text on Cancel, on the root
    // or with nothing selected.
    dialog.chosenPath = "left over";
    const Script act = [&](fw::headless::TreeCtrl& shown) {
      shown.UserExpand(shown.Find("MyComputer/Windows"));
      if (!pick.empty()) shown.UserSelect(shown.Find(pick));
    };
    EXPECT_EQ(Run(dialog, act, button), button);
    return dialog.chosenPath;
  }
};

TEST_F(ChooseFolderTest, OkGivesTheSelectedFolderAndCancelNothing) {
  EXPECT_EQ(Choose("MyComputer/Windows/Fonts", fw::kIdOk), "Windows\\Fonts");
  EXPECT_EQ(Choose("MyComputer/Windows/Fonts", fw::kIdCancel), "");
  EXPECT_EQ(Choose("MyComputer", fw::kIdOk), "");  // the device root
  EXPECT_EQ(Choose("", fw::kIdOk), "");            // nothing selected
}

TEST_F(ChooseFolderTest, EverySecondRunStartsFromOneRootAndNoSelection) {
  // One dialog object runs twice. The second run sees a single top-level item, and its OK gives
  // the empty path rather than Fonts from the first run, so nothing selected before carries over.
  CChooseFolderDlg dialog;
  const auto pickFonts = [](fw::headless::TreeCtrl& shown) {
    shown.UserExpand(shown.Find("MyComputer/Windows"));
    shown.UserSelect(shown.Find("MyComputer/Windows/Fonts"));
  };
  ASSERT_EQ(Run(dialog, pickFonts, fw::kIdOk), fw::kIdOk);
  EXPECT_EQ(dialog.chosenPath, "Windows\\Fonts");

  std::vector<std::string> topLevel;
  const auto look = [&](fw::headless::TreeCtrl& shown) {
    // Children({}) gives the top-level items.
    for (fw::TreeItem item : shown.Children({})) topLevel.push_back(shown.GetText(item));
  };
  ASSERT_EQ(Run(dialog, look, fw::kIdOk), fw::kIdOk);
  EXPECT_THAT(topLevel, ElementsAre("MyComputer"));
  EXPECT_EQ(dialog.chosenPath, "");
}

TEST_F(ChooseFolderTest, ShowsTheFolderIconsAndTheText) {
  CChooseFolderDlg dialog;
  std::vector<fw::ImageSource> pictures;
  std::vector<std::string> folders;
  const auto look = [&](fw::headless::TreeCtrl& shown) {
    // A dialog tree without a normal image list leaves pictures empty, and the check for icons 130
    // then 190 fails.
    const fw::ImageList* images = shown.imageList(fw::ImageListKind::Normal);
    for (int i = 0; images != nullptr && i < images->count(); ++i)
      pictures.push_back(images->at(i));
    for (fw::TreeItem item : shown.Children(shown.Find("MyComputer")))
      folders.push_back(shown.GetText(item));
  };
  Run(dialog, look, fw::kIdCancel);

  EXPECT_THAT(pictures, ElementsAre(fw::ImageSource(fw::ResourceIcon{130}),
                                    fw::ImageSource(fw::ResourceIcon{190})));
  EXPECT_THAT(folders, UnorderedElementsAre("Windows", "My Documents"));
  // The headless backend records every dialog it shows; one run leaves exactly one record.
  ASSERT_EQ(ui.dialogs().size(), 1u);
  EXPECT_EQ(ui.dialogs()[0].caption, "Choose Folder");
  // In the dialog's template, the first control is the prompt text and the second is the tree with
  // id 1104.
  EXPECT_EQ(dialog.dialogTemplate().controls[0].text,
            "Select the folder where you want to begin the search");
  EXPECT_EQ(dialog.dialogTemplate().controls[1].kind, fw::ControlKind::Tree);
  EXPECT_EQ(dialog.dialogTemplate().controls[1].id, 1104);
}

}  // namespace
}  // namespace tallow
