// How the folder tree and the file list answer the document's other hints
// on the device, as a user sees the two panes: the folder a view is asked to
// show (HINT_SELECT_FOLDER, with the marks it carries), the folders read
// again after a job (HINT_JOB_DONE), the top level shown again
// (HINT_SHOW_TOP and the others that may ask for it), the selected item
// taken when nothing is ticked, the shortcut query, going to a file, and
// virtual shortcuts opened from the list.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "tests/ui/HintReactionsFixture.h"
#include "ui/CommandIds.h"

namespace tallow::test {
namespace {

using HintReactionsTest = HintReactionsFixture;

// Each case writes its setting before Start and quits at the end, so each case runs in a freshly
// started app with its own setting. With 0, a tick made in the tree stays when the list shows
// Source again; with 1, it is cleared in both views.
TEST_F(HintReactionsTest, TheListShowsTheTreesFolderWithItsMarksOrNoneBySetting) {
  struct Case {
    int selectInCurrentDirectory;
    int listState;  // of a.txt once the list shows Source again
    int treeState;
  } cases[] = {{0, kListMarked, kTreeMarked}, {1, kListUnmarked, kTreeUnmarked}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.selectInCurrentDirectory);
    Store([&](Settings& s) {
      s.WriteInt("General", "SelectInCurrentDirectory", c.selectInCurrentDirectory);
    });
    Start();
    ShowSourceInList();
    // The list is first moved to Other, so selecting Source afterwards makes it show Source anew.
    tree().UserSelect(tree().Find("My Computer/Other"));
    ASSERT_EQ(list().Texts(), std::vector<std::string>{"c.txt"});
    // The tick is made in the tree while the list shows a different folder.
    TickInTree("My Computer/Source/a.txt");
    tree().UserSelect(tree().Find("My Computer/Source"));
    EXPECT_EQ(list().Texts(), (std::vector<std::string>{"Inner", "a.txt", "b.bin"}));
    EXPECT_EQ(ListState("a.txt"), c.listState);
    EXPECT_EQ(ListState("b.bin"), kListUnmarked);
    EXPECT_EQ(TreeState("My Computer/Source/a.txt"), c.treeState);
    Quit();
  }
}

TEST_F(HintReactionsTest, SelectFolderWalksAsFarAsTheTreeHasFoldersAndTheListFollows) {
  Start();
  ASSERT_TRUE(explorer->listView().atTop);
  // "Missing" does not exist under Source, so the walk expands My Computer and Source and stops at
  // Source.
  doc().targetPath = "Source\\Missing\\";
  doc().targetKind = kLocalFolder;
  doc().UpdateAllViews(nullptr, HINT_SELECT_FOLDER);
  const fw::TreeItem source = tree().Find("My Computer/Source");
  EXPECT_EQ(tree().GetSelection(), source) << "the walk stops at the last folder found";
  EXPECT_TRUE(tree().IsExpanded(source));
  EXPECT_TRUE(tree().IsExpanded(tree().Find("My Computer")));
  EXPECT_TRUE(SameFolderPath(explorer->listView().FolderPath(), "Source"));
  EXPECT_EQ(list().Texts(), (std::vector<std::string>{"Inner", "a.txt", "b.bin"}));
}

TEST_F(HintReactionsTest, AJobReadsTheFoldersItChangedAgainInBothViews) {
  Start();
  ShowSourceInList();
  ASSERT_TRUE(tree().UserExpand(tree().Find("My Computer/Other")));
  TickInList("a.txt");
  // The files are written straight to disk, so only a re-read can make a view show them.
  Make("Source/new.txt");  // as a paste would have made them
  Make("Other/d.txt");
  // Only \Source is recorded as changed, although Other also got a new file; this shows that the
  // re-read is limited to the recorded folders.
  doc().jobChanges.clear();
  doc().jobChanges.add("\\Source", Side::Local);
  // The flag is set beforehand, so the check below proves that HINT_JOB_DONE clears it.
  doc().pasteRunning = true;
  doc().UpdateAllViews(nullptr, HINT_JOB_DONE);

  EXPECT_FALSE(doc().pasteRunning);
  EXPECT_GE(list().Find("new.txt"), 0) << "the list reads its folder";
  EXPECT_EQ(ListState("a.txt"), kListUnmarked);
  EXPECT_EQ(TreeTexts("My Computer/Source"),
            (std::vector<std::string>{"Inner", "a.txt", "b.bin", "new.txt"}));
  EXPECT_EQ(TreeState("My Computer/Source/a.txt"), kTreeUnmarked);
  EXPECT_EQ(TreeTexts("My Computer/Other"), std::vector<std::string>{"c.txt"})
      << "a folder the job did not change is left as it was";
}

TEST_F(HintReactionsTest, DeletingTakesTheItemsOutOfTheTreeAsWellAsTheList) {
  Start();
  ShowSourceInList();
  TickInList("a.txt");
  TickInList("Inner");
  ui.ScriptAnswers({fw::Answer::Yes});
  ASSERT_TRUE(frame().UserChooseMenu(kCmdDelete));
  EXPECT_EQ(list().Texts(), std::vector<std::string>{"b.bin"});
  EXPECT_EQ(TreeTexts("My Computer/Source"), std::vector<std::string>{"b.bin"});
}

// Hints after which the list shows the top level again, or keeps its folder.
TEST_F(HintReactionsTest, TheListShowsTheTopLevelAgainWhereTheHintAsksForIt) {
  Start();
  struct Case {
    int hint;
    const char* name;
    bool fromFolder;  // else from the top level
    bool showsTop;
  } cases[] = {
      {HINT_SHOW_TOP, "show top", false, true},     {HINT_SHOW_TOP, "show top", true, true},
      {HINT_JOB_DONE, "job done", false, true},     {HINT_JOB_DONE, "job done", true, false},
      {HINT_LOGGED_IN, "logged in", false, true},   {HINT_LOGGED_IN, "logged in", true, false},
      {HINT_LOGGED_OUT, "logged out", false, true}, {HINT_LOGGED_OUT, "logged out", true, false},
  };
  // The counter gives each case its own shortcut name, "shortcut 1" to "shortcut 8". Finding that
  // name proves the top level was read again, not just left in place.
  int added = 0;
  for (const Case& c : cases) {
    const std::string where = std::string(c.name) + (c.fromFolder ? " in a folder" : " at the top");
    if (c.fromFolder) {
      tree().UserSelect(tree().Find("My Computer/Other"));
      tree().UserSelect(tree().Find("My Computer/Source"));
      ASSERT_FALSE(explorer->listView().atTop) << where;
    } else {
      explorer->listView().ShowTopLevel();
    }
    const std::string shortcut = "shortcut " + std::to_string(++added);
    AddShortcut(shortcut, "Other");
    const fw::TreeItem selected = tree().GetSelection();
    doc().UpdateAllViews(nullptr, c.hint);
    if (c.showsTop) {
      EXPECT_TRUE(explorer->listView().atTop) << where;
      // Row 0 is the FTP root, so "My Computer" is expected in row 1.
      EXPECT_EQ(list().GetText(1), "My Computer") << where;
      EXPECT_GE(list().Find(shortcut), 0) << where << ": the top level is read again";
    } else {
      EXPECT_TRUE(SameFolderPath(explorer->listView().FolderPath(), "Source")) << where;
      EXPECT_EQ(list().Texts(), (std::vector<std::string>{"Inner", "a.txt", "b.bin"})) << where;
    }
    // HINT_SHOW_TOP acts on the list only; the tree's selection must be the one taken before the
    // hint.
    if (c.hint == HINT_SHOW_TOP) {
      EXPECT_EQ(tree().GetSelection(), selected) << where << ": the tree is not concerned";
    }
  }
}

TEST_F(HintReactionsTest, NothingTickedTakesTheActiveViewsSelectedItemButNoRootOrShortcut) {
  Start();
  AddShortcut("docs", "Source");
  ShowSourceInList();
  struct Case {
    const char* what;
    std::function<void()> select;
    std::vector<std::string> taken;  // path of the entry, when one is taken
    ItemKind kind;
  } cases[] = {
      {"tree, a file",
       [&] {
         tree().UserFocus();
         tree().UserSelect(tree().Find("My Computer/Source/a.txt"));
       },
       {"Source\\a.txt"},
       kLocalFile},
      {"tree, a folder",
       [&] {
         tree().UserFocus();
         tree().UserSelect(tree().Find("My Computer/Source/Inner"));
       },
       {"Source\\Inner"},
       kLocalFolder},
      {"list, a file, while the tree has another selected",
       [&] {
         // The tree selects Source while the click in the list makes the list the active view, so
         // b.bin rather than Source is taken.
         tree().UserSelect(tree().Find("My Computer/Source"));
         list().UserClick(list().Find("b.bin"));
       },
       {"Source\\b.bin"},
       kLocalFile},
      {"list, a root",
       [&] {
         explorer->listView().ShowTopLevel();
         list().UserClick(list().Find("My Computer"));
       },
       {},
       0},
      {"list, a virtual shortcut", [&] { list().UserClick(list().Find("docs")); }, {}, 0},
  };
  for (const Case& c : cases) {
    c.select();
    // The clipboard is cleared for each case, so only what this one hint takes is counted.
    doc().clipboard.clear();
    doc().UpdateAllViews(nullptr, HINT_TAKE_SELECTED);
    std::vector<std::string> taken;
    for (std::size_t i = 0; i < doc().clipboard.count(); ++i) {
      taken.push_back(doc().clipboard.path(i));
      EXPECT_EQ(doc().clipboard.kind(i), c.kind) << c.what;
    }
    EXPECT_EQ(taken, c.taken) << c.what;
  }
}

TEST_F(HintReactionsTest, OpeningALocalShortcutShowsItsFolderInBothViews) {
  Start();
  AddShortcut("inner", "Source\\Inner");
  explorer->listView().ShowTopLevel();
  // My Computer starts collapsed, so the shortcut has to expand the tree down to Inner itself.
  ASSERT_FALSE(tree().IsExpanded(tree().Find("My Computer")));
  OpenInList("inner");
  EXPECT_EQ(tree().GetSelection(), tree().Find("My Computer/Source/Inner"));
  EXPECT_TRUE(SameFolderPath(explorer->listView().FolderPath(), "Source\\Inner"));
  EXPECT_EQ(list().Texts(), std::vector<std::string>{"deep.txt"});
}

TEST_F(HintReactionsTest, TheShortcutQueryNamesTheSelectedShortcutOnly) {
  Start();
  AddShortcut("first", "Source");
  AddShortcut("second", "Other");
  explorer->listView().ShowTopLevel();
  struct Case {
    const char* row;
    int index;
  } cases[] = {{"second", 1}, {"first", 0}, {"My Computer", -1}, {"FTP", -1}};
  for (const Case& c : cases) {
    list().UserClick(list().Find(c.row));
    // 99 is a value no shortcut has, so a hint that left the field untouched would fail. Shortcuts
    // count from 0 in the order they were added, and the roots give -1.
    doc().selectedShortcut = 99;
    doc().UpdateAllViews(nullptr, HINT_QUERY_SHORTCUT);
    EXPECT_EQ(doc().selectedShortcut, c.index) << c.row;
  }
}

TEST_F(HintReactionsTest, GoingToAFileThatIsNotThereChangesNoSelection) {
  Start();
  ShowSourceInList();
  list().UserClick(list().Find("a.txt"));
  const fw::TreeItem treeSelection = tree().GetSelection();
  // A name missing from the folder leaves both the list's and the tree's selection unchanged.
  doc().targetName = "gone.txt";
  doc().UpdateAllViews(nullptr, HINT_GO_TO_FILE);
  EXPECT_EQ(list().GetSelectedItems(), std::vector<int>{list().Find("a.txt")});
  EXPECT_EQ(tree().GetSelection(), treeSelection);
  doc().targetName = "b.bin";
  // An existing name moves the selection in both views, and a.txt is no longer selected.
  doc().UpdateAllViews(nullptr, HINT_GO_TO_FILE);
  EXPECT_EQ(list().GetSelectedItems(), std::vector<int>{list().Find("b.bin")})
      << "the one selected before is let go";
  EXPECT_EQ(tree().GetSelection(), tree().Find("My Computer/Source/b.bin"));
}

}  // namespace
}  // namespace tallow::test
