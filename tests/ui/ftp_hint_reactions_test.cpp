// How the folder tree and the file list answer the hints of the FTP
// session: log-in and log-out (HINT_LOGGED_IN, HINT_LOGGED_OUT, also when
// the server closes the connection or the tree logs in with the default
// account), the server's folders shown from either view, paste destinations
// and refresh passes on the server, the FTP root rebuilt after a shortcut's
// log-in (HINT_FTP_SHORTCUT_LOGIN); a scripted server, and a real one for
// jobs that change the server.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "accounts/AccountKey.h"
#include "accounts/AccountStore.h"
#include "accounts/DefaultAccount.h"
#include "ftp/FtpSession.h"
#include "ops/CTransferDlg.h"
#include "tests/support/RealFtpServer.h"
#include "tests/support/ScriptedFtpServer.h"
#include "tests/ui/HintReactionsFixture.h"
#include "ui/CommandIds.h"

namespace tallow::test {
namespace {

// The explorer and a scripted server on 127.0.0.1 whose every folder lists
// the folder "pub" and the file "a.txt"; the user "bob" logs in with
// "secret", any other password is refused.
class FtpHintReactionsTest : public HintReactionsFixture {
 protected:
  static constexpr const char* kCaption = "FTP: bob@127.0.0.1";

  void SetUp() override {
    HintReactionsFixture::SetUp();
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

// Expanding "FTP" before any log-in logs in with the default account; both
// views then name the server, or, when the server refuses, keep "FTP".
TEST_F(FtpHintReactionsTest, ExpandingTheServerLogsInWithTheDefaultAccount) {
  const std::string key = MakeAccountKey("bob", "127.0.0.1:" + std::to_string(server_.port()));
  ASSERT_TRUE(AccountStore().Add({key, "bob", "secret"}));
  SetDefaultAccountKey(app->settings(), key);
  struct Case {
    const char* passReply;
    bool expanded;
    std::string caption;
  } cases[] = {
      {"530 Login incorrect.\r\n", false, "FTP"},
      {"230 Welcome.\r\n", true, kCaption},
  };
  for (const Case& c : cases) {
    server_.On("USER", ServerReply::Text("331 Password please.\r\n"));
    server_.On("PASS", ServerReply::Text(c.passReply));
    EXPECT_EQ(tree().UserExpand(FtpRoot()), c.expanded) << c.passReply;
    EXPECT_EQ(tree().IsExpanded(FtpRoot()), c.expanded) << c.passReply;
    EXPECT_EQ(app->loggedIn, c.expanded) << c.passReply;
    EXPECT_EQ(tree().GetText(FtpRoot()), c.caption) << c.passReply;
    EXPECT_EQ(list().GetText(0), c.caption) << c.passReply;
    EXPECT_TRUE(tree().ItemHasChildren(FtpRoot())) << c.passReply << ": it can be opened again";
  }
  EXPECT_EQ(FtpRootTexts(), (std::vector<std::string>{"pub", "a.txt"}));
  ASSERT_FALSE(ui.messages().empty());
  EXPECT_EQ(ui.messages().front().icon, fw::Icon::Exclamation) << "the refusal was shown";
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
  AddShortcut("site", "pub", kFtpFolder, "127.0.0.1:" + std::to_string(server_.port()), "bob",
              "secret");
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
class RealServerHintReactionsTest : public HintReactionsFixture {
 protected:
  void SetUp() override {
    HintReactionsFixture::SetUp();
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
    HintReactionsFixture::TearDown();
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
