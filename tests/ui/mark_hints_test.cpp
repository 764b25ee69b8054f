// Marks in the folder tree and the file list kept alike through the
// document's hints: one item ticked or unticked in either view
// (HINT_MARK_ONE), several at once in the list (HINT_MARK_MANY), the list's
// marks read back when the tree reads a folder again (HINT_COLLECT_MARKS),
// roots never ticked, and the marks of both views gathered by "&Copy".
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <tuple>
#include <vector>

#include "fw/Keys.h"
#include "tests/ui/HintReactionsFixture.h"
#include "ui/CommandIds.h"

namespace tallow::test {
namespace {

using MarkHintsTest = HintReactionsFixture;

TEST_F(MarkHintsTest, OneMarkIsMirroredFromEitherViewToTheOther) {
  Start();
  ShowSourceInList();
  // Each case ticks once to mark and once more to unmark, from the list or from the tree, covering
  // a file and a folder from each side.
  struct Case {
    const char* item;
    bool fromList;  // else ticked in the tree
  } cases[] = {{"a.txt", true}, {"Inner", true}, {"b.bin", false}, {"Inner", false}};
  for (const Case& c : cases) {
    const std::string treePath = std::string("My Computer/Source/") + c.item;
    // The lambda captures c by reference, so it ticks the current case's item in the view that
    // case names.
    auto tick = [&] { c.fromList ? TickInList(c.item) : TickInTree(treePath); };
    const char* from = c.fromList ? "from the list: " : "from the tree: ";
    tick();
    EXPECT_EQ(ListState(c.item), kListMarked) << from << c.item;
    EXPECT_EQ(TreeState(treePath), kTreeMarked) << from << c.item;
    tick();
    EXPECT_EQ(ListState(c.item), kListUnmarked) << from << c.item << " unticked";
    EXPECT_EQ(TreeState(treePath), kTreeUnmarked) << from << c.item << " unticked";
  }
  EXPECT_EQ(ListState("deep.txt"), -1) << "nothing else changed";
}

TEST_F(MarkHintsTest, ExpandingAMarkedFolderInTheTreeUnmarksItAndAListMarkClosesItAgain) {
  Start();
  ShowSourceInList();
  const fw::TreeItem inner = tree().Find("My Computer/Source/Inner");
  TickInList("Inner");
  ASSERT_EQ(tree().GetState(inner), kTreeMarked);
  // Expanding a marked folder removes its check box, and the unmarking is passed on to the list; a
  // later list tick marks the folder again and collapses it in the tree.
  ASSERT_TRUE(tree().UserExpand(inner));
  EXPECT_EQ(tree().GetState(inner), 0) << "an open folder has no check box";
  EXPECT_EQ(ListState("Inner"), kListUnmarked) << "the list hears of the unmarking";

  TickInList("Inner");
  EXPECT_FALSE(tree().IsExpanded(inner)) << "a marked folder is shown closed";
  EXPECT_EQ(tree().GetState(inner), kTreeMarked);
}

TEST_F(MarkHintsTest, EveryGestureThatMarksSeveralItemsMarksThemInTheTreeToo) {
  Start();
  ShowSourceInList();
  // Folders first, then the files: Inner, a.txt, b.bin.
  ASSERT_EQ(list().Texts(), (std::vector<std::string>{"Inner", "a.txt", "b.bin"}));
  struct Case {
    const char* gesture;
    std::function<void()> act;
  } cases[] = {
      {"Shift released with two selected",
       [&] {
         list().UserClick(0);
         list().UserClick(1, fw::ListHit::Label, fw::kShift);
         list().UserKeyUp(fw::kKeyShift);
       }},
      {"a rubber band, then the release",
       [&] {
         list().UserRubberBand({0, 1});
         EndRubberBand();
       }},
      {"Return with Shift held",
       [&] {
         list().UserClick(0);
         list().UserClick(1, fw::ListHit::Label, fw::kShift);
         list().UserKeyDown(fw::kKeyReturn, fw::kShift);
       }},
  };
  // Each gesture selects rows 0 and 1, Inner and a.txt, and must mark both while b.bin stays
  // unmarked; the tree must match, and the list must still show Source.
  for (const Case& c : cases) {
    c.act();
    EXPECT_EQ(ListState("Inner"), kListMarked) << c.gesture;
    EXPECT_EQ(ListState("a.txt"), kListMarked) << c.gesture;
    EXPECT_EQ(ListState("b.bin"), kListUnmarked) << c.gesture;
    EXPECT_EQ(TreeState("My Computer/Source/Inner"), kTreeMarked) << c.gesture;
    EXPECT_EQ(TreeState("My Computer/Source/a.txt"), kTreeMarked) << c.gesture;
    EXPECT_EQ(TreeState("My Computer/Source/b.bin"), kTreeUnmarked) << c.gesture;
    EXPECT_TRUE(SameFolderPath(explorer->listView().FolderPath(), "Source")) << c.gesture;
    // Deselect All clears both views before the next case, so each gesture starts unmarked and
    // cannot pass on marks left by the one before.
    ASSERT_TRUE(frame().UserChooseMenu(kCmdDeselectAll));
    ASSERT_EQ(TreeState("My Computer/Source/a.txt"), kTreeUnmarked) << "Deselect All, both views";
  }
}

TEST_F(MarkHintsTest, RootsAreNeverMarkedInEitherView) {
  Start();
  ShowSourceInList();
  // Two Backs leave Source and then My Computer, bringing the list to the two roots.
  ASSERT_TRUE(frame().UserChooseMenu(kCmdBack));
  ASSERT_TRUE(frame().UserChooseMenu(kCmdBack));
  ASSERT_EQ(list().Texts(), (std::vector<std::string>{"FTP", "My Computer"}));
  list().UserClick(0);
  list().UserClick(1, fw::ListHit::Label, fw::kShift);
  list().UserKeyUp(fw::kKeyShift);
  // Space after the shift selection of both roots asks to mark them; the roots keep kStateRoot in
  // the list and no state in the tree, and both root flags stay false.
  list().UserKeyDown(fw::kKeySpace);
  for (int row : {0, 1}) EXPECT_EQ(list().GetState(row), CBrindleListView::kStateRoot) << row;
  for (fw::TreeItem root : tree().Children({}))
    EXPECT_EQ(tree().GetState(root), 0) << tree().GetText(root);
  EXPECT_FALSE(doc().localRootMarked);
  EXPECT_FALSE(doc().ftpRootMarked);
}

TEST_F(MarkHintsTest, ATreeFolderReadAgainTakesBackTheMarksTheListShows) {
  // "Other/a.txt" shares its name with a row of the list but lies in another folder.
  Make("Other/a.txt");  // the name of a file the list shows, in another folder
  Start();
  ShowSourceInList();
  TickInList("a.txt");
  TickInList("Inner");
  const fw::TreeItem source = tree().Find("My Computer/Source");
  // Collapsing Source clears the tree's boxes, so any marks seen after the next expansion can only
  // come from the list through HINT_COLLECT_MARKS.
  tree().UserExpand(source, false);
  ASSERT_EQ(TreeState("My Computer/Source/a.txt"), kTreeUnmarked) << "closing clears the boxes";
  ASSERT_TRUE(tree().UserExpand(source));
  EXPECT_EQ(TreeState("My Computer/Source/a.txt"), kTreeMarked);
  EXPECT_EQ(TreeState("My Computer/Source/Inner"), kTreeMarked);
  EXPECT_EQ(TreeState("My Computer/Source/b.bin"), kTreeUnmarked);
  EXPECT_EQ(ListState("a.txt"), kListMarked) << "the list keeps its marks";
  ASSERT_TRUE(tree().UserExpand(tree().Find("My Computer/Other")));
  EXPECT_EQ(TreeState("My Computer/Other/a.txt"), kTreeUnmarked) << "marks go by the whole path";
}

TEST_F(MarkHintsTest, CopyGathersTheMarksOfBothViewsOnceEachWithTheirKinds) {
  Make("Other/a.txt");
  Start();
  ShowSourceInList();
  ASSERT_TRUE(tree().UserExpand(tree().Find("My Computer/Other")));
  TickInTree("My Computer/Other/a.txt");  // in a folder the list does not show
  EXPECT_EQ(ListState("a.txt"), kListUnmarked) << "marks go by the whole path";
  TickInList("a.txt");
  TickInList("Inner");
  EXPECT_EQ(TreeState("My Computer/Other/a.txt"), kTreeMarked);
  // Copy must gather Other\a.txt from the tree and Inner and a.txt from the list; Source\a.txt is
  // marked in both views yet must appear once.
  ASSERT_TRUE(frame().UserChooseMenu(kCmdCopy));
  using Entry = std::tuple<std::string, std::string, ItemKind>;
  std::vector<Entry> entries;
  for (std::size_t i = 0; i < doc().clipboard.count(); ++i)
    entries.emplace_back(doc().clipboard.path(i), doc().clipboard.name(i), doc().clipboard.kind(i));
  // The test fixes no clipboard order, so the entries are sorted before comparing; paths are
  // relative, with "\" between parts and none in front.
  std::sort(entries.begin(), entries.end());
  EXPECT_EQ(entries, (std::vector<Entry>{{"Other\\a.txt", "a.txt", kLocalFile},
                                         {"Source\\Inner", "Inner", kLocalFolder},
                                         {"Source\\a.txt", "a.txt", kLocalFile}}));
}

}  // namespace
}  // namespace tallow::test
