// "&New Folder..." and label editing in the explorer on the headless backend.
// On the server the "Enter folder name" dialog asks for the name and MKD makes
// it in the folder the view shows (a scripted server records the commands; a
// real one shows that the folder exists afterwards). On the device the tree
// makes "NewFolder", then "NewFolder(2)", and label editing renames folders.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "ftp/FtpSession.h"
#include "ops/EnterNameDialog.h"
#include "platform/FileOps.h"
#include "tests/support/RealFtpServer.h"
#include "tests/support/ScriptedFtpServer.h"
#include "tests/ui/ExplorerFixture.h"
#include "ui/CommandIds.h"

namespace tallow::test {
namespace {

// Caption the headless backend matches to find the folder-name dialog; the script and the caption
// check below both use it.
constexpr const char* kEnterFolderName = "Enter folder name";

// What the user saw of the "Enter folder name" dialog.
struct DialogSeen {
  // How many times the scripted answer ran, so a test can tell whether the dialog came up at all.
  int shown = 0;
  // The name box's text before any typing; the server tests expect "NewFolder".
  std::string initialText;
};

// Answers the next "Enter folder name" dialog: types each of `names` in turn
// and presses OK after each (a refused one leaves the dialog open for the
// next); with no names it presses "Cancel".
void AnswerFolderName(fw::headless::HeadlessBackend& ui, std::vector<std::string> names,
                      DialogSeen& seen) {
  // `names` is copied into the script because the script runs later, when the menu command opens
  // the dialog, after this function has returned. `seen` is captured by reference, so the caller's
  // DialogSeen must outlive that moment. For {"", "Later"} the script types "" and presses OK
  // (refused, the dialog stays open), then types "Later" and presses OK again.
  ui.ScriptDialog(kEnterFolderName, [names, &seen](fw::Dialog& d) {
    ++seen.shown;
    seen.initialText = d.GetText(EnterNameDialog::kNameBox);
    // With an empty list the loop below does nothing, so Cancel is the only button pressed.
    if (names.empty()) d.UserPress(fw::kIdCancel);
    for (const std::string& name : names) {
      d.UserSetText(EnterNameDialog::kNameBox, name);
      d.UserPress(fw::kIdOk);
    }
  });
}

// The explorer logged in to a scripted server whose every folder lists the
// folder "pub" and the file "a.txt".
class ServerNewFolderTest : public ExplorerFixture {
 protected:
  // Logs in during SetUp, so every test starts with a live session on the scripted server.
  void SetUp() override {
    ExplorerFixture::SetUp();
    server_.On("USER", ServerReply::Text("331 Password please.\r\n"));
    server_.On("PASS", ServerReply::Text("230 Welcome.\r\n"));
    // Forty CWD and LIST replies are registered so that each folder change in a test meets one.
    // Every listing holds the same two entries, so "pub" can be opened at any depth.
    for (int i = 0; i < 40; ++i) {
      server_.On("CWD", ServerReply::Text("250 Directory changed.\r\n"));
      server_.On("LIST", ServerReply::SendData(
                             "150 Listing.\r\n",
                             "drwxr-xr-x    2 ftp      ftp          4096 Jan 01 12:00 pub\r\n"
                             "-rw-r--r--    1 ftp      ftp            10 Jan 01 12:00 a.txt\r\n",
                             "226 Done.\r\n"));
    }
    // The explorer starts only after the server is scripted, so the log-in below meets the USER
    // and PASS replies.
    Start();
    ASSERT_TRUE(app->ftpSession->LogIn("127.0.0.1", server_.port(), "bob", "secret"))
        << app->ftpSession->lastMessage;
  }
  // Asserting the index first keeps a missing row from being double-clicked at -1.
  void OpenInList(const std::string& text) {
    const int index = list().Find(text);
    ASSERT_GE(index, 0) << text;
    list().UserDoubleClick(index);
  }
  // The first top-level tree item, which these tests take as the FTP root once logged in.
  fw::TreeItem FtpRoot() { return tree().Children({}).front(); }
  // Returns a default TreeItem when no child of `parent` has that label.
  fw::TreeItem TreeChild(fw::TreeItem parent, const std::string& text) {
    for (fw::TreeItem child : tree().Children(parent))
      if (tree().GetText(child) == text) return child;
    return {};
  }
  // The MKD lines sent from command number `from` on, each with the folder
  // the last CWD before it entered.
  std::vector<std::pair<std::string, std::string>> MkdSent(size_t from) {
    // Copies the recorded commands once, so the scan works on a fixed list.
    const std::vector<std::string> commands = server_.commands();
    std::vector<std::pair<std::string, std::string>> sent;
    std::string folder = "(none)";
    // The scan starts at 0 rather than at `from` because the CWD that set the folder may come
    // before `from`. For example, the commands {"CWD /", "LIST", "CWD /pub/", "MKD Docs"} with
    // from = 2 give {("/pub/", "MKD Docs")}. An MKD with no CWD before it is paired with "(none)".
    for (size_t i = 0; i < commands.size(); ++i) {
      // rfind(prefix, 0) == 0 tests for a prefix; substr(4) drops "CWD ".
      if (commands[i].rfind("CWD ", 0) == 0) folder = commands[i].substr(4);
      if (i >= from && commands[i].rfind("MKD", 0) == 0) sent.emplace_back(folder, commands[i]);
    }
    return sent;
  }
  // Returns "" when no message was shown, so the failure text below can always be built.
  std::string LastMessage() { return ui.messages().empty() ? "" : ui.messages().back().text; }

  ScriptedFtpServer server_;
};

TEST_F(ServerNewFolderTest, TheDialogOffersNewFolderAndMakesTheTypedNameInTheShownFolder) {
  // Opens the FTP root from the top list. Each case then navigates from wherever the previous case
  // left the views.
  OpenInList(app->ftpRootCaption);
  struct Case {
    const char* where;
    std::function<void()> go;
    std::string name;
    std::string folder;  // the folder the server was in at MKD
  } cases[] = {
      {"list at the server's root", [&] { list().UserFocus(); }, "Reports", "/"},
      {"list in pub",
       [&] {
         OpenInList("pub");
         list().UserFocus();
       },
       "Docs", "/pub/"},
      {"tree at the server's root",
       [&] {
         tree().UserFocus();
         tree().UserSelect(FtpRoot());
       },
       "Top Level", "/"},
      {"tree in pub",
       [&] {
         tree().UserFocus();
         tree().UserSelect(TreeChild(FtpRoot(), "pub"));
       },
       "Inner", "/pub/"},
  };
  for (const Case& c : cases) {
    c.go();
    // Counted after navigation, so only this case's MKD is collected. The CWDs sent before it
    // still name the folder through MkdSent's full scan.
    const size_t before = server_.commands().size();
    // The 257 reply echoes this case's name and is registered before the dialog is answered.
    server_.On("MKD", ServerReply::Text("257 \"" + c.name + "\" created.\r\n"));
    DialogSeen seen;
    AnswerFolderName(ui, {c.name}, seen);
    ASSERT_TRUE(frame().UserChooseMenu(kCmdNewFolder)) << c.where;
    EXPECT_EQ(seen.shown, 1) << c.where;
    EXPECT_EQ(seen.initialText, "NewFolder") << c.where;
    using Sent = std::vector<std::pair<std::string, std::string>>;
    // Exactly one MKD, carrying the typed name, sent while the server was in the expected folder.
    EXPECT_EQ(MkdSent(before), (Sent{{c.folder, "MKD " + c.name}})) << c.where;
    EXPECT_TRUE(ui.messages().empty()) << c.where << ": " << LastMessage();
  }
  // The last dialog shown is checked for its layout: a single edit box, and the buttons OK and
  // Cancel in that order.
  ASSERT_FALSE(ui.dialogs().empty());
  const fw::headless::ShownDialog& shown = ui.dialogs().back();
  EXPECT_EQ(shown.caption, kEnterFolderName);
  std::vector<std::string> buttons;
  int edits = 0;
  for (const fw::ControlDef& control : shown.dialogTemplate.controls) {
    if (control.kind == fw::ControlKind::Button) buttons.push_back(control.text);
    // The bool adds 0 or 1 to the count.
    edits += control.kind == fw::ControlKind::Edit;
  }
  EXPECT_EQ(edits, 1);
  EXPECT_EQ(buttons, (std::vector<std::string>{"OK", "Cancel"}));
}

TEST_F(ServerNewFolderTest, AnEmptyNameIsRefusedAndTheDialogStaysOpen) {
  OpenInList(app->ftpRootCaption);
  list().UserFocus();
  // Registered before the dialog, so the accepted second name finds a reply.
  server_.On("MKD", ServerReply::Text("257 \"Later\" created.\r\n"));
  const size_t before = server_.commands().size();
  DialogSeen seen;
  // The empty first name is refused, and the same dialog then takes "Later".
  AnswerFolderName(ui, {"", "Later"}, seen);
  ASSERT_TRUE(frame().UserChooseMenu(kCmdNewFolder));
  ASSERT_EQ(ui.messages().size(), 1u);
  EXPECT_EQ(ui.messages().front().text, "Duplicate name");
  EXPECT_EQ(ui.messages().front().icon, fw::Icon::None);
  // A single dialog record shows the refusal neither closed nor reopened it.
  ASSERT_EQ(ui.dialogs().size(), 1u) << "one dialog, still open after the refusal";
  // The dialog ended with the OK pressed for "Later".
  EXPECT_EQ(ui.dialogs().front().result, fw::kIdOk);
  EXPECT_EQ(MkdSent(before).size(), 1u);
  EXPECT_EQ(MkdSent(before).front().second, "MKD Later") << "only the accepted name is sent";
}

TEST_F(ServerNewFolderTest, CancelSendsNothing) {
  OpenInList(app->ftpRootCaption);
  OpenInList("pub");
  list().UserFocus();
  const size_t before = server_.commands().size();
  DialogSeen seen;
  AnswerFolderName(ui, {}, seen);
  ASSERT_TRUE(frame().UserChooseMenu(kCmdNewFolder));
  EXPECT_EQ(seen.shown, 1);
  // Not even a CWD: Cancel in pub's list sends nothing to the server.
  EXPECT_EQ(server_.commands().size(), before) << "no command at all after Cancel";
  EXPECT_TRUE(ui.messages().empty()) << LastMessage();
}

TEST_F(ServerNewFolderTest, TheServersRefusalIsShown) {
  OpenInList(app->ftpRootCaption);
  list().UserFocus();
  // The server refuses, and its reply text must appear inside the message shown.
  server_.On("MKD", ServerReply::Text("550 Create directory operation failed.\r\n"));
  DialogSeen seen;
  AnswerFolderName(ui, {"pub"}, seen);
  ASSERT_TRUE(frame().UserChooseMenu(kCmdNewFolder));
  ASSERT_EQ(ui.messages().size(), 1u);
  EXPECT_NE(ui.messages().front().text.find("550 Create directory operation failed."),
            std::string::npos)
      << ui.messages().front().text;
  EXPECT_EQ(ui.messages().front().icon, fw::Icon::None);
  // The failed MKD must leave no operation marked as running.
  EXPECT_FALSE(app->OperationRunning);
}

TEST_F(ServerNewFolderTest, TheFtpRootLabelKeepsItsCaption) {
  OpenInList(app->ftpRootCaption);
  tree().UserFocus();
  tree().UserSelect(FtpRoot());
  frame().UpdateCommandUi();
  // Rename is disabled for the FTP root, and a direct label edit is refused as well.
  EXPECT_FALSE(frame().IsCommandEnabled(kCmdRename));
  tree().UserBeginLabelEdit(FtpRoot());
  EXPECT_FALSE(tree().editing()) << "the root is not renamed";
  // The caption is made from the user and host given at log-in.
  EXPECT_EQ(tree().GetText(FtpRoot()), "FTP: bob@127.0.0.1");
}

// The same through a real server: the folder is there afterwards, and both
// views show it.
class RealServerNewFolderTest : public ExplorerFixture {
 protected:
  // GTEST_SKIP in SetUp skips the test body when no real server can run here.
  void SetUp() override {
    ExplorerFixture::SetUp();
    const RealFtpServer::Kind kind = RealFtpServer::Preferred();
    if (std::string why = RealFtpServer::Unavailable(kind); !why.empty()) GTEST_SKIP() << why;
    server_ = std::make_unique<RealFtpServer>(kind);
    // "pub" is made before the root passes to the server's user.
    MakeFolders(server_->root() + "/pub");
    server_->HandRootToServerUser();
  }
  // The explorer is destroyed before the server, so its session ends while the server is still
  // running.
  void TearDown() override {
    explorer.reset();
    server_.reset();
    ExplorerFixture::TearDown();
  }
  std::unique_ptr<RealFtpServer> server_;
};

TEST_F(RealServerNewFolderTest, TheFolderExistsOnTheServerAndBothViewsShowIt) {
  // The explorer starts here rather than in SetUp, once the server and its "pub" folder exist.
  Start();
  ASSERT_TRUE(app->ftpSession->LogIn("127.0.0.1", server_->port(), RealFtpServer::kUser,
                                     RealFtpServer::kPassword))
      << app->ftpSession->lastMessage << server_->Log();
  list().UserDoubleClick(list().Find(app->ftpRootCaption));
  list().UserDoubleClick(list().Find("pub"));
  list().UserFocus();
  DialogSeen seen;
  AnswerFolderName(ui, {"Made Here"}, seen);
  ASSERT_TRUE(frame().UserChooseMenu(kCmdNewFolder));
  EXPECT_TRUE(ui.messages().empty()) << ui.messages().back().text;
  // Checks the server's disk directly; the space in the name is kept.
  EXPECT_TRUE(std::filesystem::is_directory(server_->root() + "/pub/Made Here"));
  EXPECT_GE(list().Find("Made Here"), 0) << "the list reads the folder again";
  // The tree follows the list into pub, so the children of its selected item are checked below.
  EXPECT_EQ(tree().GetText(tree().GetSelection()), "pub");
  bool inTree = false;
  for (fw::TreeItem child : tree().Children(tree().GetSelection()))
    inTree = inTree || tree().GetText(child) == "Made Here";
  EXPECT_TRUE(inTree) << "the tree reads the folder again";

  // The same name again: the server refuses, and says so.
  AnswerFolderName(ui, {"Made Here"}, seen);
  // `seen` is reused; only the message matters here: exactly one, beginning with the server's 550
  // code.
  ASSERT_TRUE(frame().UserChooseMenu(kCmdNewFolder));
  ASSERT_EQ(ui.messages().size(), 1u);
  EXPECT_EQ(ui.messages().front().text.rfind("550", 0), 0u) << ui.messages().front().text;
}

// The device side in the tree.
class TreeEditTest : public ExplorerFixture {
 protected:
  // A trailing slash makes a folder. Inner holds a file so the rename test can see contents move,
  // and Taken is a name already in use.
  void SetUp() override {
    ExplorerFixture::SetUp();
    Make("Source/Inner/");
    Make("Source/Inner/deep.txt");
    Make("Source/Taken/");
    Make("Target/");
    Start();
    // The tree has focus, so the menu commands act on it.
    tree().UserFocus();
  }
  void SelectInTree(const std::string& path) {
    const fw::TreeItem item = tree().Find(path);
    // A missing path fails here rather than selecting a null item.
    ASSERT_TRUE(item) << path;
    tree().UserSelect(item);
  }
  // The label of the item being edited, or "" when no edit is open.
  std::string Editing() { return tree().editing() ? tree().GetText(tree().editing()) : ""; }
};

TEST_F(TreeEditTest, NewFolderMakesNewFolderThenNewFolder2AndEditsItsLabel) {
  SelectInTree("My Computer/Target");
  ASSERT_TRUE(frame().UserChooseMenu(kCmdNewFolder));
  // Paths given to platform are relative, with backslashes.
  EXPECT_TRUE(platform::FolderExists("Target\\NewFolder"));
  EXPECT_EQ(Editing(), "NewFolder");
  // nullopt ends the edit with no new label, so the folder just made keeps "NewFolder".
  tree().UserEndLabelEdit(std::nullopt);  // the user keeps the name
  EXPECT_TRUE(tree().Find("My Computer/Target/NewFolder"));

  SelectInTree("My Computer/Target");
  ASSERT_TRUE(frame().UserChooseMenu(kCmdNewFolder));
  // The second folder in the same parent gets "(2)", because NewFolder is taken.
  EXPECT_TRUE(platform::FolderExists("Target\\NewFolder(2)"));
  EXPECT_EQ(Editing(), "NewFolder(2)");
  // The new label renames the just-made folder on disk and in the tree.
  tree().UserEndLabelEdit(std::string("Letters"));
  EXPECT_TRUE(platform::FolderExists("Target\\Letters"));
  EXPECT_FALSE(platform::PathExists("Target\\NewFolder(2)"));
  EXPECT_TRUE(tree().Find("My Computer/Target/Letters"));
  EXPECT_FALSE(tree().Find("My Computer/Target/NewFolder(2)"));
  EXPECT_TRUE(ui.messages().empty());
}

TEST_F(TreeEditTest, NewFolderThatCannotBeMadeSaysSo) {
  SelectInTree("My Computer/Target");
  // Target is removed on disk after it was selected, so the tree still shows it when the command
  // runs.
  std::filesystem::remove(sandbox.Device("Target"));  // gone behind the explorer's back
  ASSERT_TRUE(frame().UserChooseMenu(kCmdNewFolder));
  ASSERT_EQ(ui.messages().size(), 1u);
  EXPECT_EQ(ui.messages().front().text, "Can not create folder");
  EXPECT_EQ(ui.messages().front().icon, fw::Icon::None);
  EXPECT_FALSE(tree().editing()) << "no item for a folder that was not made";
}

TEST_F(TreeEditTest, RenamingAFolderLabelMovesItOrRefusesATakenName) {
  tree().UserExpand(tree().Find("My Computer/Source"));
  SelectInTree("My Computer/Source/Inner");
  ASSERT_TRUE(frame().UserChooseMenu(kCmdRename));
  ASSERT_EQ(Editing(), "Inner");
  // "Taken" already exists under Source, so the rename is refused and nothing moves.
  tree().UserEndLabelEdit(std::string("Taken"));
  ASSERT_EQ(ui.messages().size(), 1u);
  EXPECT_EQ(ui.messages().front().text, "Name already exists!");
  EXPECT_TRUE(platform::FolderExists("Source\\Inner"));
  EXPECT_TRUE(tree().Find("My Computer/Source/Inner")) << "the label stays";

  // Selected again because the refusal ended the edit.
  SelectInTree("My Computer/Source/Inner");
  ASSERT_TRUE(frame().UserChooseMenu(kCmdRename));
  tree().UserEndLabelEdit(std::string("Outer"));
  // Renaming moves the folder along with deep.txt inside it.
  EXPECT_TRUE(platform::PathExists("Source\\Outer\\deep.txt")) << "moved with its contents";
  EXPECT_FALSE(platform::PathExists("Source\\Inner"));
  EXPECT_TRUE(tree().Find("My Computer/Source/Outer"));
  EXPECT_FALSE(tree().Find("My Computer/Source/Inner"));
}

TEST_F(TreeEditTest, MyComputersLabelCannotBeEdited) {
  // The device root behaves like the FTP root: no Rename command and no label edit.
  SelectInTree("My Computer");
  frame().UpdateCommandUi();
  EXPECT_FALSE(frame().IsCommandEnabled(kCmdRename));
  tree().UserBeginLabelEdit(tree().Find("My Computer"));
  EXPECT_FALSE(tree().editing());
}

}  // namespace
}  // namespace tallow::test
