// How the folder tree and the file list answer the document's update hints,
// seen as a user sees the two panes: marks mirrored from one view to the
// other (one item, several at once, read back when the tree re-reads a
// folder), marks gathered for the clipboard, the folder a view is asked to
// show, the folders re-read after a job, the top level shown again, and the
// FTP root and the list following log-in and log-out (a scripted server).
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <tuple>
#include <vector>

#include "fw/Keys.h"
#include "ftp/FtpSession.h"
#include "ops/CTransferDlg.h"
#include "tests/support/RealFtpServer.h"
#include "tests/support/ScriptedFtpServer.h"
#include "tests/ui/ExplorerFixture.h"
#include "ui/CommandIds.h"

namespace tallow::test {
namespace {

// Tree check boxes: 1 empty, 2 ticked.
constexpr int kTreeUnmarked = 1;
constexpr int kTreeMarked = 2;
constexpr int kListUnmarked = CBrindleListView::kStateUnmarked;
constexpr int kListMarked = CBrindleListView::kStateMarked;

// The explorer on a device with two folders to work in.
class HintReactionsTest : public ExplorerFixture {
 protected:
  void SetUp() override {
    ExplorerFixture::SetUp();
    Make("Source/Inner/");
    Make("Source/Inner/deep.txt");
    Make("Source/a.txt");
    Make("Source/b.bin");
    Make("Other/");
    Make("Other/c.txt");
  }
  void OpenInList(const std::string& text) {
    const int index = list().Find(text);
    ASSERT_GE(index, 0) << text;
    list().UserDoubleClick(index);
  }
  // The list shows "\Source\"; the tree has followed it there.
  void ShowSourceInList() {
    OpenInList("My Computer");
    OpenInList("Source");
    ASSERT_EQ(tree().GetSelection(), tree().Find("My Computer/Source"));
  }
  void TickInList(const std::string& text) {
    const int index = list().Find(text);
    ASSERT_GE(index, 0) << text;
    list().UserClick(index, fw::ListHit::StateIcon);
  }
  void TickInTree(const std::string& path) {
    const fw::TreeItem item = tree().Find(path);
    ASSERT_TRUE(item) << path;
    tree().UserClick(item, fw::TreeHit::StateIcon);
  }
  int ListState(const std::string& text) {
    const int index = list().Find(text);
    return index < 0 ? -1 : list().GetState(index);
  }
  int TreeState(const std::string& path) {
    const fw::TreeItem item = tree().Find(path);
    return item ? tree().GetState(item) : -1;
  }
  std::vector<std::string> TreeTexts(const std::string& path) {
    std::vector<std::string> texts;
    for (fw::TreeItem child : tree().Children(tree().Find(path)))
      texts.push_back(tree().GetText(child));
    return texts;
  }
  // A local virtual shortcut in the document's table (not saved).
  void AddShortcut(const std::string& name, const std::string& path) {
    doc().shortcutNames.push_back(name);
    doc().shortcutPaths.push_back(path);
    doc().shortcutKinds.push_back(kLocalFolder);
    doc().shortcutServers.emplace_back();
    doc().shortcutUsers.emplace_back();
    doc().shortcutPasswords.emplace_back();
  }
  // The release of the pointer that ends a rubber band: the control reports
  // a click and leaves the band's selection as it is.
  void EndRubberBand() { static_cast<fw::ListEvents&>(explorer->listView()).OnClick(-1); }
};

TEST_F(HintReactionsTest, OneMarkIsMirroredFromEitherViewToTheOther) {
  Start();
  ShowSourceInList();
  struct Case {
    const char* item;
    bool fromList;  // else ticked in the tree
  } cases[] = {{"a.txt", true}, {"Inner", true}, {"b.bin", false}, {"Inner", false}};
  for (const Case& c : cases) {
    const std::string treePath = std::string("My Computer/Source/") + c.item;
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

TEST_F(HintReactionsTest, ExpandingAMarkedFolderInTheTreeUnmarksItAndAListMarkClosesItAgain) {
  Start();
  ShowSourceInList();
  const fw::TreeItem inner = tree().Find("My Computer/Source/Inner");
  TickInList("Inner");
  ASSERT_EQ(tree().GetState(inner), kTreeMarked);
  ASSERT_TRUE(tree().UserExpand(inner));
  EXPECT_EQ(tree().GetState(inner), 0) << "an open folder has no check box";
  EXPECT_EQ(ListState("Inner"), kListUnmarked) << "the list hears of the unmarking";

  TickInList("Inner");
  EXPECT_FALSE(tree().IsExpanded(inner)) << "a marked folder is shown closed";
  EXPECT_EQ(tree().GetState(inner), kTreeMarked);
}

TEST_F(HintReactionsTest, EveryGestureThatMarksSeveralItemsMarksThemInTheTreeToo) {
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
  for (const Case& c : cases) {
    c.act();
    EXPECT_EQ(ListState("Inner"), kListMarked) << c.gesture;
    EXPECT_EQ(ListState("a.txt"), kListMarked) << c.gesture;
    EXPECT_EQ(ListState("b.bin"), kListUnmarked) << c.gesture;
    EXPECT_EQ(TreeState("My Computer/Source/Inner"), kTreeMarked) << c.gesture;
    EXPECT_EQ(TreeState("My Computer/Source/a.txt"), kTreeMarked) << c.gesture;
    EXPECT_EQ(TreeState("My Computer/Source/b.bin"), kTreeUnmarked) << c.gesture;
    EXPECT_TRUE(SameFolderPath(explorer->listView().FolderPath(), "Source")) << c.gesture;
    ASSERT_TRUE(frame().UserChooseMenu(kCmdDeselectAll));
    ASSERT_EQ(TreeState("My Computer/Source/a.txt"), kTreeUnmarked) << "Deselect All, both views";
  }
}

TEST_F(HintReactionsTest, RootsAreNeverMarkedInEitherView) {
  Start();
  ShowSourceInList();
  ASSERT_TRUE(frame().UserChooseMenu(kCmdBack));
  ASSERT_TRUE(frame().UserChooseMenu(kCmdBack));
  ASSERT_EQ(list().Texts(), (std::vector<std::string>{"FTP", "My Computer"}));
  list().UserClick(0);
  list().UserClick(1, fw::ListHit::Label, fw::kShift);
  list().UserKeyUp(fw::kKeyShift);
  list().UserKeyDown(fw::kKeySpace);
  for (int row : {0, 1}) EXPECT_EQ(list().GetState(row), CBrindleListView::kStateRoot) << row;
  for (fw::TreeItem root : tree().Children({}))
    EXPECT_EQ(tree().GetState(root), 0) << tree().GetText(root);
  EXPECT_FALSE(doc().localRootMarked);
  EXPECT_FALSE(doc().ftpRootMarked);
}

TEST_F(HintReactionsTest, ATreeFolderReadAgainTakesBackTheMarksTheListShows) {
  Make("Other/a.txt");  // the name of a file the list shows, in another folder
  Start();
  ShowSourceInList();
  TickInList("a.txt");
  TickInList("Inner");
  const fw::TreeItem source = tree().Find("My Computer/Source");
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

TEST_F(HintReactionsTest, CopyGathersTheMarksOfBothViewsOnceEachWithTheirKinds) {
  Make("Other/a.txt");
  Start();
  ShowSourceInList();
  ASSERT_TRUE(tree().UserExpand(tree().Find("My Computer/Other")));
  TickInTree("My Computer/Other/a.txt");  // in a folder the list does not show
  EXPECT_EQ(ListState("a.txt"), kListUnmarked) << "marks go by the whole path";
  TickInList("a.txt");
  TickInList("Inner");
  EXPECT_EQ(TreeState("My Computer/Other/a.txt"), kTreeMarked);
  ASSERT_TRUE(frame().UserChooseMenu(kCmdCopy));
  using Entry = std::tuple<std::string, std::string, ItemKind>;
  std::vector<Entry> entries;
  for (std::size_t i = 0; i < doc().clipboard.count(); ++i)
    entries.emplace_back(doc().clipboard.path(i), doc().clipboard.name(i),
                         doc().clipboard.kind(i));
  std::sort(entries.begin(), entries.end());
  EXPECT_EQ(entries, (std::vector<Entry>{{"Other\\a.txt", "a.txt", kLocalFile},
                                         {"Source\\Inner", "Inner", kLocalFolder},
                                         {"Source\\a.txt", "a.txt", kLocalFile}}));
}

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
    tree().UserSelect(tree().Find("My Computer/Other"));
    ASSERT_EQ(list().Texts(), std::vector<std::string>{"c.txt"});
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
  Make("Source/new.txt");  // as a paste would have made them
  Make("Other/d.txt");
  doc().jobChanges.clear();
  doc().jobChanges.add("\\Source", Side::Local);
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
      {HINT_SHOW_TOP, "show top", false, true},   {HINT_SHOW_TOP, "show top", true, true},
      {HINT_JOB_DONE, "job done", false, true},   {HINT_JOB_DONE, "job done", true, false},
      {HINT_LOGGED_IN, "logged in", false, true}, {HINT_LOGGED_IN, "logged in", true, false},
      {HINT_LOGGED_OUT, "logged out", false, true}, {HINT_LOGGED_OUT, "logged out", true, false},
  };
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
      EXPECT_EQ(list().GetText(1), "My Computer") << where;
      EXPECT_GE(list().Find(shortcut), 0) << where << ": the top level is read again";
    } else {
      EXPECT_TRUE(SameFolderPath(explorer->listView().FolderPath(), "Source")) << where;
      EXPECT_EQ(list().Texts(), (std::vector<std::string>{"Inner", "a.txt", "b.bin"})) << where;
    }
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
       {"Source\\a.txt"}, kLocalFile},
      {"tree, a folder",
       [&] {
         tree().UserFocus();
         tree().UserSelect(tree().Find("My Computer/Source/Inner"));
       },
       {"Source\\Inner"}, kLocalFolder},
      {"list, a file, while the tree has another selected",
       [&] {
         tree().UserSelect(tree().Find("My Computer/Source"));
         list().UserClick(list().Find("b.bin"));
       },
       {"Source\\b.bin"}, kLocalFile},
      {"list, a root",
       [&] {
         explorer->listView().ShowTopLevel();
         list().UserClick(list().Find("My Computer"));
       },
       {}, 0},
      {"list, a virtual shortcut", [&] { list().UserClick(list().Find("docs")); }, {}, 0},
  };
  for (const Case& c : cases) {
    c.select();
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
  doc().targetName = "gone.txt";
  doc().UpdateAllViews(nullptr, HINT_GO_TO_FILE);
  EXPECT_EQ(list().GetSelectedItems(), std::vector<int>{list().Find("a.txt")});
  EXPECT_EQ(tree().GetSelection(), treeSelection);
  doc().targetName = "b.bin";
  doc().UpdateAllViews(nullptr, HINT_GO_TO_FILE);
  EXPECT_EQ(list().GetSelectedItems(), std::vector<int>{list().Find("b.bin")})
      << "the one selected before is let go";
  EXPECT_EQ(tree().GetSelection(), tree().Find("My Computer/Source/b.bin"));
}

// The explorer and a scripted server on 127.0.0.1 whose every folder lists
// the folder "pub" and the file "a.txt"; the user "bob" logs in with
// "secret", any other password is refused.
class FtpHintReactionsTest : public HintReactionsTest {
 protected:
  static constexpr const char* kCaption = "FTP: bob@127.0.0.1";

  void SetUp() override {
    HintReactionsTest::SetUp();
    for (int i = 0; i < 40; ++i) {
      server_.On("CWD", ServerReply::Text("250 Directory changed.\r\n"));
      server_.On("LIST", ServerReply::SendData(
                             "150 Listing.\r\n",
                             "drwxr-xr-x    2 ftp      ftp          4096 Jan 01 12:00 pub\r\n"
                             "-rw-r--r--    1 ftp      ftp            10 Jan 01 12:00 a.txt\r\n",
                             "226 Done.\r\n"));
    }
    Start();
  }
  bool LogIn(const char* reply = "230 Welcome.\r\n") {
    server_.On("USER", ServerReply::Text("331 Password please.\r\n"));
    server_.On("PASS", ServerReply::Text(reply));
    return app->ftpSession->LogIn("127.0.0.1", server_.port(), "bob", "secret");
  }
  fw::TreeItem FtpRoot() { return explorer->treeView().ftpRoot(); }
  std::vector<std::string> FtpRootTexts() {
    std::vector<std::string> texts;
    for (fw::TreeItem child : tree().Children(FtpRoot())) texts.push_back(tree().GetText(child));
    return texts;
  }

  ScriptedFtpServer server_;
};

TEST_F(FtpHintReactionsTest, LogInRenamesTheFtpRootAndTheTreeFollowsTheListToTheServer) {
  ASSERT_TRUE(LogIn()) << app->ftpSession->lastMessage;
  EXPECT_EQ(tree().GetText(FtpRoot()), kCaption);
  EXPECT_EQ(list().GetText(0), kCaption);
  OpenInList(kCaption);
  EXPECT_EQ(list().Texts(), (std::vector<std::string>{"pub", "a.txt"}));
  EXPECT_EQ(tree().GetSelection(), FtpRoot());
  EXPECT_TRUE(tree().IsExpanded(FtpRoot()));
  EXPECT_EQ(FtpRootTexts(), (std::vector<std::string>{"pub", "a.txt"}));
}

// However the session ends - "Log Out", or the server closing the connection
// (seen by the tree's one-second check) - the FTP root is reset and a list
// that showed the server returns to the top level; a local folder stays.
TEST_F(FtpHintReactionsTest, TheEndOfTheSessionResetsTheFtpRootAndTakesTheListOffTheServer) {
  struct Case {
    const char* end;
    std::function<void()> act;
    bool listOnServer;
  } cases[] = {
      {"Log Out", [&] { ASSERT_TRUE(frame().UserChooseMenu(kCmdLogOut)); }, true},
      {"Log Out", [&] { ASSERT_TRUE(frame().UserChooseMenu(kCmdLogOut)); }, false},
      {"server closed",
       [&] {
         app->serverClosed = true;
         ui.AdvanceTime(CBrindleView::kServerCheckMs);
       },
       true},
      {"server closed",
       [&] {
         app->serverClosed = true;
         ui.AdvanceTime(CBrindleView::kServerCheckMs);
       },
       false},
  };
  for (const Case& c : cases) {
    const std::string what = std::string(c.end) + (c.listOnServer ? ", list on the server" : "");
    ASSERT_TRUE(LogIn()) << app->ftpSession->lastMessage;
    if (c.listOnServer) {
      explorer->listView().ShowTopLevel();
      OpenInList(kCaption);
      OpenInList("pub");
      ASSERT_TRUE(tree().IsExpanded(FtpRoot())) << what;
    } else {
      ShowSourceInList();
    }
    c.act();
    EXPECT_FALSE(app->loggedIn) << what;
    EXPECT_EQ(tree().GetText(FtpRoot()), "FTP") << what;
    EXPECT_EQ(FtpRootTexts(), std::vector<std::string>{"not logged in"}) << what;
    EXPECT_FALSE(tree().IsExpanded(FtpRoot())) << what;
    if (c.listOnServer) {
      EXPECT_TRUE(explorer->listView().atTop) << what;
      EXPECT_EQ(list().Texts(), (std::vector<std::string>{"FTP", "My Computer"})) << what;
    } else {
      EXPECT_TRUE(SameFolderPath(explorer->listView().FolderPath(), "Source")) << what;
      EXPECT_EQ(list().Texts(), (std::vector<std::string>{"Inner", "a.txt", "b.bin"})) << what;
    }
  }
}

TEST_F(FtpHintReactionsTest, AFailedLogInPutsTheFtpCaptionBack) {
  ASSERT_TRUE(LogIn()) << app->ftpSession->lastMessage;
  ASSERT_EQ(list().GetText(0), kCaption);
  EXPECT_FALSE(LogIn("530 Login incorrect.\r\n"));
  EXPECT_FALSE(app->loggedIn);
  EXPECT_EQ(tree().GetText(FtpRoot()), "FTP");
  EXPECT_EQ(FtpRootTexts(), std::vector<std::string>{"not logged in"});
  EXPECT_EQ(list().GetText(0), "FTP") << "the top level is shown with the plain caption";
}

TEST_F(FtpHintReactionsTest, SelectingTheServerInTheTreeShowsItsFoldersInTheList) {
  tree().UserSelect(FtpRoot());
  EXPECT_TRUE(explorer->listView().atTop) << "not logged in: the list stays";

  ASSERT_TRUE(LogIn()) << app->ftpSession->lastMessage;
  tree().UserSelect(tree().Find("My Computer"));
  tree().UserSelect(FtpRoot());
  EXPECT_FALSE(explorer->listView().atTop);
  EXPECT_EQ(list().Texts(), (std::vector<std::string>{"pub", "a.txt"}));
  ASSERT_TRUE(tree().UserExpand(FtpRoot()));
  tree().UserSelect(tree().Find(std::string(kCaption) + "/pub"));
  EXPECT_EQ(explorer->listView().pathParts, std::vector<std::string>{"pub"});
  EXPECT_EQ(list().Texts(), (std::vector<std::string>{"pub", "a.txt"}));
}

TEST_F(FtpHintReactionsTest, PasteBeginTakesTheDestinationFromTheActiveViewsSelection) {
  ASSERT_TRUE(LogIn()) << app->ftpSession->lastMessage;
  auto inServerPub = [&] {
    explorer->listView().ShowTopLevel();
    OpenInList(kCaption);
    OpenInList("pub");
  };
  struct Case {
    const char* what;
    std::function<void()> select;
    std::string folder;
    ItemKind kind;
  } cases[] = {
      {"list, the FTP root", [&] { list().UserClick(list().Find(kCaption)); }, "", kFtpFolder},
      {"list, My Computer", [&] { list().UserClick(list().Find("My Computer")); }, "",
       kLocalFolder},
      {"list, a server file",
       [&] {
         inServerPub();
         list().UserClick(list().Find("a.txt"));
       },
       "\\pub", kFtpFolder},
      {"list, a server folder", [&] { list().UserClick(list().Find("pub")); }, "\\pub\\pub",
       kFtpFolder},
      {"tree, a server file",
       [&] {
         tree().UserFocus();
         tree().UserSelect(tree().Find(std::string(kCaption) + "/pub/a.txt"));
       },
       "pub", kFtpFolder},
      {"list, a local folder",
       [&] {
         explorer->listView().ShowTopLevel();
         ShowSourceInList();
         list().UserClick(list().Find("Inner"));
       },
       "\\Source\\Inner", kLocalFolder},
  };
  for (const Case& c : cases) {
    c.select();
    doc().destFolder = "unset";
    doc().UpdateAllViews(nullptr, HINT_PASTE_BEGIN);
    EXPECT_EQ(doc().destFolder, c.folder) << c.what;
    EXPECT_EQ(doc().destKind, c.kind) << c.what;
  }
}

// After a job the list reads the server folder it shows again; the cached
// listing is dropped first only while "Refresh" has passes left.
TEST_F(FtpHintReactionsTest, AJobDoneAsksTheServerAgainOnlyWhileRefreshPassesAreLeft) {
  ASSERT_TRUE(LogIn()) << app->ftpSession->lastMessage;
  OpenInList(kCaption);
  OpenInList("pub");
  auto listings = [&] {
    const std::vector<std::string> sent = server_.commands();
    return std::count_if(sent.begin(), sent.end(),
                         [](const std::string& line) { return line.rfind("LIST", 0) == 0; });
  };
  struct Case {
    int passesBefore;
    long listed;
    int passesAfter;
  } cases[] = {{0, 1, 1}, {1, 1, 2}, {2, 0, 2}};
  for (const Case& c : cases) {
    doc().refreshPasses = c.passesBefore;
    const long before = listings();
    doc().UpdateAllViews(nullptr, HINT_JOB_DONE);
    EXPECT_EQ(listings() - before, c.listed) << c.passesBefore;
    EXPECT_EQ(doc().refreshPasses, c.passesAfter) << c.passesBefore;
    EXPECT_EQ(list().Texts(), (std::vector<std::string>{"pub", "a.txt"})) << c.passesBefore;
  }
}

// Asked for the server before a log-in, the list keeps what it shows: the
// top level is still the top level (its caption follows the log-in), a
// folder is still that folder (a refresh or a paste goes there).
TEST_F(FtpHintReactionsTest, WithoutALogInTheListKeepsWhatItShowsWhenAskedForTheServer) {
  OpenInList("FTP");
  ASSERT_FALSE(ui.messages().empty());
  EXPECT_EQ(ui.messages().back().text, "You need to Login first!");
  frame().UpdateCommandUi();
  EXPECT_FALSE(frame().IsCommandEnabled(kCmdNewFolder)) << "no folder is shown";

  ShowSourceInList();
  tree().UserSelect(FtpRoot());
  ASSERT_TRUE(frame().UserChooseMenu(kCmdRefresh));
  EXPECT_EQ(list().Texts(), (std::vector<std::string>{"Inner", "a.txt", "b.bin"}));
  list().UserFocus();
  doc().UpdateAllViews(nullptr, HINT_PASTE_BEGIN);
  EXPECT_EQ(doc().destFolder, "\\Source");
  EXPECT_EQ(doc().destKind, kLocalFolder);

  explorer->listView().ShowTopLevel();
  OpenInList("FTP");
  ASSERT_TRUE(LogIn()) << app->ftpSession->lastMessage;
  EXPECT_EQ(list().GetText(0), kCaption);
}

TEST_F(FtpHintReactionsTest, AShortcutLogInRebuildsTheFtpRootFromTheServersRoot) {
  ASSERT_TRUE(LogIn()) << app->ftpSession->lastMessage;
  ASSERT_EQ(FtpRootTexts(), std::vector<std::string>{"no connection"});
  doc().UpdateAllViews(nullptr, HINT_FTP_SHORTCUT_LOGIN);
  EXPECT_EQ(FtpRootTexts(), (std::vector<std::string>{"pub", "a.txt"}));
  EXPECT_TRUE(explorer->listView().atTop) << "the list is not concerned";
}


TEST_F(FtpHintReactionsTest, OpeningAnFtpShortcutShowsItsFolderInBothViews) {
  doc().shortcutNames.push_back("site");
  doc().shortcutPaths.push_back("pub");
  doc().shortcutKinds.push_back(kFtpFolder);
  doc().shortcutServers.push_back("127.0.0.1:" + std::to_string(server_.port()));
  doc().shortcutUsers.push_back("bob");
  doc().shortcutPasswords.push_back("secret");
  server_.On("USER", ServerReply::Text("331 Password please.\r\n"));
  server_.On("PASS", ServerReply::Text("230 Welcome.\r\n"));
  explorer->listView().ShowTopLevel();
  OpenInList("site");
  ASSERT_TRUE(app->loggedIn) << (ui.messages().empty() ? "" : ui.messages().back().text);
  EXPECT_EQ(explorer->listView().pathParts, std::vector<std::string>{"pub"});
  EXPECT_EQ(list().Texts(), (std::vector<std::string>{"pub", "a.txt"}));
  EXPECT_EQ(tree().GetText(FtpRoot()), kCaption);
  EXPECT_EQ(tree().GetSelection(), tree().Find(std::string(kCaption) + "/pub"));
}

// A real server on 127.0.0.1 for the jobs that change it: the folders a job
// changed on the server are read again in the tree as well as in the list.
class RealServerHintReactionsTest : public HintReactionsTest {
 protected:
  void SetUp() override {
    HintReactionsTest::SetUp();
    const RealFtpServer::Kind kind = RealFtpServer::Preferred();
    if (std::string why = RealFtpServer::Unavailable(kind); !why.empty()) GTEST_SKIP() << why;
    server_ = std::make_unique<RealFtpServer>(kind);
    MakeFolders(server_->root() + "/pub");
    WriteFile(server_->root() + "/pub/old.txt", "old\n");
    server_->HandRootToServerUser();
    Start();
    ASSERT_TRUE(app->ftpSession->LogIn("127.0.0.1", server_->port(), RealFtpServer::kUser,
                                       RealFtpServer::kPassword))
        << app->ftpSession->lastMessage << server_->Log();
  }
  void TearDown() override {
    explorer.reset();
    server_.reset();
    HintReactionsTest::TearDown();
  }
  std::string ServerFolder(const std::string& name) {
    return "FTP: " + std::string(RealFtpServer::kUser) + "@127.0.0.1/" + name;
  }

  std::unique_ptr<RealFtpServer> server_;
};

TEST_F(RealServerHintReactionsTest, AnUploadAndADeleteAreSeenInTheTreesServerFolder) {
  OpenInList(app->ftpRootCaption);
  OpenInList("pub");
  const fw::TreeItem pub = tree().Find(ServerFolder("pub"));
  ASSERT_EQ(tree().GetSelection(), pub);
  ASSERT_TRUE(tree().UserExpand(tree().Find("My Computer")));
  ASSERT_TRUE(tree().UserExpand(tree().Find("My Computer/Source")));
  TickInTree("My Computer/Source/a.txt");
  ASSERT_TRUE(frame().UserChooseMenu(kCmdCopy));
  tree().UserFocus();
  tree().UserSelect(pub);
  ui.ScriptDialog("", [](fw::Dialog& d) { d.UserPress(CTransferDlg::kStart); });
  ui.ScriptAnswers({fw::Answer::No});  // no report
  ASSERT_TRUE(frame().UserChooseMenu(kCmdPaste));
  ASSERT_EQ(ReadFile(server_->root() + "/pub/a.txt"), "x");
  EXPECT_EQ(TreeTexts(ServerFolder("pub")), (std::vector<std::string>{"a.txt", "old.txt"}));
  EXPECT_EQ(list().Texts(), (std::vector<std::string>{"a.txt", "old.txt"}));

  TickInTree(ServerFolder("pub") + "/old.txt");
  ASSERT_EQ(ListState("old.txt"), kListMarked);
  ui.ScriptAnswers({fw::Answer::Yes});
  ASSERT_TRUE(frame().UserChooseMenu(kCmdDelete));
  EXPECT_EQ(TreeTexts(ServerFolder("pub")), std::vector<std::string>{"a.txt"});
  EXPECT_EQ(list().Texts(), std::vector<std::string>{"a.txt"});
}

}  // namespace
}  // namespace tallow::test
