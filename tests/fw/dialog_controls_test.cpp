// The tree and the pictured report list inside dialogs, on the headless backend.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "fw/Dialog.h"
#include "fw/ScopedBackend.h"
#include "fw/headless/HeadlessBackend.h"
#include "fw/headless/HeadlessDialogPeer.h"

namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

constexpr int kTree = 1104;
constexpr int kList = 1010;

class DialogControlsTest : public ::testing::Test {
 protected:
  fw::headless::HeadlessBackend ui_;
  // Declared after ui_, so it is built after and destroyed before the backend it makes current for
  // fw::backend().
  fw::ScopedBackend useBackend_{ui_};
};

// A folder picker in miniature: its handlers, set once in the constructor,
// fill a folder when it is opened and follow the selection.
class PickerDialog : public fw::Dialog, public fw::TreeEvents {
 public:
  PickerDialog()
      : Dialog({"Pick",
                {fw::Label("Folders:"),
                 fw::Tree(kTree, {.editLabels = false, .checkBoxes = false}).Rows(8),
                 fw::DefaultButton(fw::kIdOk, "OK")}}) {
    // The image list and the handler are attached in the constructor, before any window exists.
    // The run test expects every opened tree to draw from images_, so these settings carry over to
    // each window.
    images_.Add(fw::ThemeIcon{"folder"});
    GetTree(kTree).SetImageList(fw::ImageListKind::Normal, &images_);
    GetTree(kTree).SetEvents(this);
  }

  std::vector<std::string> opened;
  std::string selected;
  const fw::ImageList& images() const { return images_; }

 protected:
  // Runs each time a window opens. The "..." child gives Root something to expand before its
  // folder is read.
  void OnInitDialog() override {
    fw::TreeCtrl& tree = GetTree(kTree);
    const fw::TreeItem root = tree.InsertItem({}, {"Root"});
    tree.InsertItem(root, {"..."});
  }
  // Collapses are ignored. An expansion logs the item, deletes the placeholder and any earlier
  // children, then inserts "Fonts", so Root always ends with that one child.
  void OnItemExpanded(fw::TreeItem item, bool expanded) override {
    fw::TreeCtrl& tree = GetTree(kTree);
    if (!expanded) return;
    opened.push_back(tree.GetText(item));
    tree.DeleteChildren(item);
    tree.InsertItem(item, {"Fonts"});
  }
  void OnSelectionChanged(fw::TreeItem now, fw::TreeItem) override {
    selected = GetTree(kTree).GetText(now);
  }

 private:
  fw::ImageList images_{{16, 16}};
};

TEST_F(DialogControlsTest, TreeNotificationsReachTheDialogsHandlersInEveryRun) {
  PickerDialog dialog;
  std::vector<std::string> seen;
  const fw::ImageList* drawnFrom = nullptr;
  // Runs inside DoModal while the window is open: records the top-level names and the normal image
  // list, expands Root so OnItemExpanded creates Fonts, selects Fonts, then presses OK.
  const auto openAndPick = [&](fw::Dialog& d) {
    fw::headless::TreeCtrl& tree = fw::headless::OpenTree(d, kTree);
    seen.clear();
    for (fw::TreeItem item : tree.Children({})) seen.push_back(tree.GetText(item));
    drawnFrom = tree.imageList(fw::ImageListKind::Normal);
    tree.UserExpand(tree.Find("Root"));
    tree.UserSelect(tree.Find("Root/Fonts"));
    d.UserPress(fw::kIdOk);
  };
  for (int run = 1; run <= 2; ++run) {
    // A script is registered before every DoModal, because each showing takes its own.
    ui_.ScriptDialog("Pick", openAndPick);
    ASSERT_EQ(dialog.DoModal(), fw::kIdOk) << run;
    // Each window starts with only what OnInitDialog put in.
    EXPECT_THAT(seen, ElementsAre("Root")) << run;
    EXPECT_EQ(drawnFrom, &dialog.images()) << run;
  }
  // Each run expanded Root once, so the handler logged it twice.
  EXPECT_THAT(dialog.opened, ElementsAre("Root", "Root"));
  EXPECT_EQ(dialog.selected, "Fonts");

  // Closed: the tree is empty, takes no items, and has no control to act on.
  fw::TreeCtrl& closed = dialog.GetTree(kTree);
  // After closing, calls on the tree answer with a null item instead of failing; only reaching the
  // headless control throws.
  EXPECT_FALSE(closed.GetRootItem());
  EXPECT_FALSE(closed.InsertItem({}, {"late"}));
  EXPECT_THROW(fw::headless::OpenTree(dialog, kTree), std::logic_error);
}

TEST_F(DialogControlsTest, ModelessTreeIsLiveUntilTheWindowCloses) {
  PickerDialog dialog;
  // Create returns with the window open, so OnInitDialog has already filled the tree and user
  // events reach the handlers at once.
  dialog.Create();
  fw::headless::TreeCtrl& tree = fw::headless::OpenTree(dialog, kTree);
  tree.UserExpand(tree.Find("Root"));
  EXPECT_EQ(dialog.GetTree(kTree).GetText(dialog.GetTree(kTree).GetRootItem()), "Root");
  EXPECT_THAT(dialog.opened, ElementsAre("Root"));
  dialog.DestroyWindow();
  EXPECT_FALSE(dialog.GetTree(kTree).GetRootItem());
}

class ReportDialog : public fw::Dialog {
 public:
  // The third part of the template is the window icon; SmallImages gives the list pictures 0 and
  // 1.
  ReportDialog()
      : Dialog({"Report",
                {fw::Label("REPORT").Bold().Centered(),
                 fw::ReportList(kList, {{"", fw::Align::Left, 300}})
                     .SmallImages({fw::ThemeIcon{"text-x-generic"}, fw::ThemeIcon{"folder"}}),
                 fw::DefaultButton(fw::kIdOk, "Close")},
                fw::ThemeIcon{"folder-remote"}}) {}
};

TEST_F(DialogControlsTest, RowPicturesMoveWithTheirRowsAndAreRecordedWithTheWindowLook) {
  ReportDialog dialog;
  // Trace: after the three inserts the rows are header(1), b.txt(0), docs(1). AddString appends a
  // row with picture -1, and SetRowImage then turns b.txt's 0 into 1.
  dialog.InsertRow(kList, -1, {"b.txt"}, 0);
  dialog.InsertRow(kList, -1, {"docs"}, 1);
  dialog.InsertRow(kList, 0, {"header"}, 1);  // before the others
  dialog.AddString(kList, "no picture");
  dialog.SetRowImage(kList, 1, 1);

  // Row 9 does not exist: the test expects an empty cell and picture -1, not an error.
  struct Case {
    int row;
    const char* text;
    int image;
  } cases[] = {
      {0, "header", 1}, {1, "b.txt", 1}, {2, "docs", 1}, {3, "no picture", -1}, {9, "", -1}};
  for (const Case& c : cases) {
    EXPECT_EQ(dialog.GetCell(kList, c.row, 0), c.text) << c.row;
    EXPECT_EQ(dialog.GetRowImage(kList, c.row), c.image) << c.row;
  }

  // No script is registered, so the dialog is cancelled at once; only its record is used below.
  dialog.DoModal();
  ASSERT_EQ(ui_.dialogs().size(), 1u);
  const fw::headless::ShownDialog& shown = ui_.dialogs()[0];
  EXPECT_THAT(shown.controls.at(kList).rowImages, ElementsAre(1, 1, 1, -1));
  // What only a real window draws is recorded with the dialog's template.
  EXPECT_EQ(shown.dialogTemplate.icon, fw::ImageSource(fw::ThemeIcon{"folder-remote"}));
  EXPECT_EQ(shown.dialogTemplate.controls[0].flags & (fw::kBold | fw::kCentered),
            fw::kBold | fw::kCentered);
  EXPECT_EQ(shown.dialogTemplate.controls[1].smallImages.size(), 2u);

  // Clearing the rows drops their pictures too, so row 0 falls back to -1.
  dialog.ResetContent(kList);
  EXPECT_THAT(dialog.state(kList).rowImages, IsEmpty());
  EXPECT_EQ(dialog.GetRowImage(kList, 0), -1);
}

}  // namespace
