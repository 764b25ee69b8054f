// The local folder tree and the "Choose Folder" dialog, on the headless tree.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fw/Backend.h"
#include "fw/headless/HeadlessBackend.h"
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

class DirectoryTreeTest : public ::testing::Test {
 protected:
  DirectoryTreeTest() {
    previous = fw::SetBackend(&ui);
    MakeFolders(sandbox.Device("Windows/Fonts"));
    MakeFolders(sandbox.Device("My Documents"));
    test::WriteFile(sandbox.Device("readme.txt"), "not a folder");
  }
  ~DirectoryTreeTest() override { fw::SetBackend(previous); }

  std::vector<std::string> ChildTexts(fw::TreeItem item) const {
    std::vector<std::string> texts;
    for (fw::TreeItem child : control.Children(item)) texts.push_back(control.GetText(child));
    return texts;
  }
  fw::TreeItem Item(const std::string& path) const { return control.Find(path); }

  test::Sandbox sandbox;
  fw::headless::HeadlessBackend ui;
  fw::Backend* previous = nullptr;
  fw::headless::TreeCtrl control{fw::TreeStyle{.checkBoxes = false}};
};

TEST_F(DirectoryTreeTest, RootShowsTheTopLevelFoldersEachWithAPlaceholder) {
  CDirectoryTree tree(control);
  tree.closedImage = 4;
  tree.openImage = 5;
  tree.InitTree();

  const fw::TreeItem root = Item("MyComputer");
  ASSERT_TRUE(root);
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

  control.UserExpand(windows);
  EXPECT_THAT(ChildTexts(windows), ElementsAre("Fonts"));
  EXPECT_THAT(ChildTexts(Item("MyComputer/Windows/Fonts")), ElementsAre("..."));
  control.UserExpand(documents);
  EXPECT_THAT(ChildTexts(documents), IsEmpty());  // read: no subfolders, no placeholder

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

  struct Case {
    const char* item;
    const char* path;
  } cases[] = {
      {"MyComputer/Windows/Fonts", "Windows\\Fonts"},
      {"MyComputer/My Documents", "My Documents"},
      {"MyComputer", ""},
  };
  for (const Case& c : cases) {
    control.UserSelect(Item(c.item));
    EXPECT_EQ(tree.selectedPath, c.path) << c.item;
  }
  EXPECT_EQ(tree.GetItemPath(Item("MyComputer/Windows/Fonts")), "Windows\\Fonts");
}

// The dialog run as a user would: `pick` is the item selected before OK, if any.
class ChooseFolderTest : public DirectoryTreeTest {
 protected:
  std::string Choose(const std::string& pick, int button) {
    CChooseFolderDlg dialog(control);
    dialog.chosenPath = "left over";
    ui.ScriptDialog("Choose Folder", [&](fw::Dialog& d) {
      control.UserExpand(Item("MyComputer/Windows"));
      if (!pick.empty()) control.UserSelect(Item(pick));
      d.UserPress(button);
    });
    EXPECT_EQ(dialog.DoModal(), button);
    return dialog.chosenPath;
  }
};

TEST_F(ChooseFolderTest, OkGivesTheSelectedFolderAndCancelNothing) {
  EXPECT_EQ(Choose("MyComputer/Windows/Fonts", fw::kIdOk), "Windows\\Fonts");
  EXPECT_EQ(Choose("MyComputer/Windows/Fonts", fw::kIdCancel), "");
  EXPECT_EQ(Choose("MyComputer", fw::kIdOk), "");  // the device root
  // A second run starts again from one root.
  EXPECT_THAT(ChildTexts({}), ElementsAre("MyComputer"));
}

TEST_F(ChooseFolderTest, ShowsTheFolderIconsAndTheText) {
  CChooseFolderDlg dialog(control);
  dialog.DoModal();  // unscripted: cancelled

  const fw::ImageList* images = control.imageList(fw::ImageListKind::Normal);
  ASSERT_NE(images, nullptr);
  ASSERT_EQ(images->count(), 2);
  EXPECT_EQ(images->at(0), fw::ImageSource(fw::ResourceIcon{130}));
  EXPECT_EQ(images->at(1), fw::ImageSource(fw::ResourceIcon{190}));
  ASSERT_EQ(ui.dialogs().size(), 1u);
  EXPECT_EQ(ui.dialogs()[0].caption, "Choose Folder");
  EXPECT_EQ(dialog.dialogTemplate().controls[0].text,
            "Select the folder where you want to begin the search");
}

}  // namespace
}  // namespace tallow
