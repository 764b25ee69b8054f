// The FTP side of the explorer against a real server on 127.0.0.1: the list
// and the tree show the server's folders, files ticked there are copied to
// a local folder byte for byte, local files go up, and rename, new folder
// and delete work on the server.
#include <gtest/gtest.h>

#include "ftp/FtpSession.h"
#include "ops/CTransferDlg.h"
#include "tests/support/RealFtpServer.h"
#include "tests/ui/ExplorerFixture.h"
#include "ui/CommandIds.h"

namespace tallow::test {
namespace {

class FtpViewsTest : public ExplorerFixture {
 protected:
  void SetUp() override {
    ExplorerFixture::SetUp();
    kind_ = RealFtpServer::Preferred();
    // GTEST_SKIP in SetUp skips the test body, but TearDown still runs; server_ is still null
    // there, and resetting a null unique_ptr does nothing.
    if (std::string why = RealFtpServer::Unavailable(kind_); !why.empty()) GTEST_SKIP() << why;
    server_ = std::make_unique<RealFtpServer>(kind_);
    MakeFolders(server_->root() + "/pub/docs");
    WriteFile(server_->root() + "/pub/one.txt", "first file\n");
    // A 200000-byte file of one repeated byte, compared whole after the download in the first
    // test.
    WriteFile(server_->root() + "/pub/two.bin", std::string(200000, '\x7f'));
    WriteFile(server_->root() + "/pub/docs/inner.txt", "inside\n");
    WriteFile(server_->root() + "/pub/left.txt", "stays\n");
    // The server's tree is filled before it is handed to the server user, so the server starts
    // with pub, docs and their four files already in place.
    server_->HandRootToServerUser();
    // Downloads is the local paste destination of the first test and, through up.txt, the upload
    // source of the second.
    Make("Downloads/");
    WriteFile(sandbox.Device("Downloads/up.txt"), "going up\n");
  }
  void TearDown() override {
    // Teardown order: the explorer is destroyed first while the server is still running, then the
    // server, then the fixture.
    explorer.reset();
    server_.reset();
    ExplorerFixture::TearDown();
  }
  // ASSERT_TRUE in a void helper only returns from the helper, so a failed log-in does not stop
  // the calling test by itself.
  void LogIn() {
    ASSERT_TRUE(app->ftpSession->LogIn("127.0.0.1", server_->port(), RealFtpServer::kUser,
                                       RealFtpServer::kPassword))
        << app->ftpSession->lastMessage << server_->Log();
  }
  // The copy engine's windows of a transfer: the Transfer window starts on
  // "Start"; the report question, when it comes, is answered No.
  void ScriptTransfer() {
    ui.ScriptDialog("", [](fw::Dialog& d) { d.UserPress(CTransferDlg::kStart); });
    ui.ScriptAnswers({fw::Answer::No});
  }
  void Open(const std::string& text) {
    const int index = list().Find(text);
    ASSERT_GE(index, 0) << text;
    list().UserDoubleClick(index);
  }
  // Clicking the state icon ticks the row; the ticked rows are what Copy takes, as the count of 3
  // after three ticks shows.
  void Tick(const std::string& text) {
    const int index = list().Find(text);
    ASSERT_GE(index, 0) << text;
    list().UserClick(index, fw::ListHit::StateIcon);
  }

  RealFtpServer::Kind kind_{};
  std::unique_ptr<RealFtpServer> server_;
};

TEST_F(FtpViewsTest, BrowseTickCopyAndPasteLocallyGivesTheSameBytes) {
  Start();
  LogIn();
  EXPECT_TRUE(app->loggedIn);
  EXPECT_EQ(list().GetText(0), app->ftpRootCaption) << "the top level shows the new caption";
  Open(app->ftpRootCaption);
  ASSERT_GE(list().Find("pub"), 0) << "the server's root";
  Open("pub");
  EXPECT_EQ(list().Texts(), (std::vector<std::string>{"docs", "left.txt", "one.txt", "two.bin"}));
  EXPECT_TRUE(tree().Find("FTP: " + std::string(RealFtpServer::kUser) + "@127.0.0.1/pub/docs"))
      << "the tree follows into the server's folders";

  // Two files and one folder are ticked; the folder's contents come along, as the check of
  // docs/inner.txt after the paste shows.
  Tick("one.txt");
  Tick("two.bin");
  Tick("docs");
  ScriptTransfer();
  ASSERT_TRUE(frame().UserChooseMenu(kCmdCopy));
  ASSERT_EQ(doc().clipboard.count(), 3u);
  // Two Backs go from pub to the server's root and then to the top level, where "My Computer" can
  // be opened.
  ASSERT_TRUE(frame().UserChooseMenu(kCmdBack));
  ASSERT_TRUE(frame().UserChooseMenu(kCmdBack));
  Open("My Computer");
  Open("Downloads");
  list().UserFocus();
  ASSERT_TRUE(frame().UserChooseMenu(kCmdPaste));
  EXPECT_TRUE(ui.messages().empty()) << ui.messages().back().text;
  EXPECT_EQ(ReadFile(sandbox.Device("Downloads/one.txt")), "first file\n");
  EXPECT_EQ(ReadFile(sandbox.Device("Downloads/two.bin")), std::string(200000, '\x7f'));
  EXPECT_EQ(ReadFile(sandbox.Device("Downloads/docs/inner.txt")), "inside\n");
  EXPECT_GE(list().Find("two.bin"), 0);
}

TEST_F(FtpViewsTest, UploadRenameNewFolderAndDeleteOnTheServer) {
  Start();
  LogIn();
  Open("My Computer");
  Open("Downloads");
  Tick("up.txt");
  ASSERT_TRUE(frame().UserChooseMenu(kCmdCopy));
  ASSERT_TRUE(frame().UserChooseMenu(kCmdBack));
  ASSERT_TRUE(frame().UserChooseMenu(kCmdBack));
  Open(app->ftpRootCaption);
  Open("pub");
  // The tree has the focus and its selected folder is the destination.
  tree().UserFocus();
  ASSERT_EQ(tree().GetText(tree().GetSelection()), "pub");
  ScriptTransfer();
  // The queued event runs while the paste is still under way, so busyLook records the busy state
  // of the frame. The two checks after the paste show that state is undone again.
  bool busyLook = false;  // read while the upload runs
  ui.QueueEvent([&] {
    busyLook = !frame().IsTopMenuEnabled(0) && frame().IsCommandBarButtonVisible(kCmdStop);
  });
  ASSERT_TRUE(frame().UserChooseMenu(kCmdPaste));
  EXPECT_TRUE(busyLook) << "menus off and Stop shown while the paste runs";
  EXPECT_TRUE(frame().IsTopMenuEnabled(0));
  EXPECT_FALSE(frame().IsCommandBarButtonVisible(kCmdStop));
  EXPECT_EQ(ReadFile(server_->root() + "/pub/up.txt"), "going up\n");
  EXPECT_GE(list().Find("up.txt"), 0) << "the list shows the server folder with the upload";

  // A plain click selects one.txt for Rename, and the label edit ends with the new name sent to
  // the server.
  list().UserClick(list().Find("one.txt"));
  ASSERT_TRUE(frame().UserChooseMenu(kCmdRename));
  list().UserEndLabelEdit(std::string("renamed.txt"));
  EXPECT_EQ(ReadFile(server_->root() + "/pub/renamed.txt"), "first file\n");
  EXPECT_GE(list().Find("renamed.txt"), 0);
  EXPECT_EQ(list().Find("one.txt"), -1);

  // Pressing OK without typing keeps the dialog's default name, which the list then shows as
  // "NewFolder".
  ui.ScriptDialog("Enter folder name", [](fw::Dialog& d) { d.UserPress(fw::kIdOk); });
  ASSERT_TRUE(frame().UserChooseMenu(kCmdNewFolder));
  EXPECT_GE(list().Find("NewFolder"), 0) << "made on the server and shown";

  Tick("left.txt");
  ui.ScriptAnswers({fw::Answer::Yes});
  ASSERT_TRUE(frame().UserChooseMenu(kCmdDelete));
  EXPECT_EQ(list().Find("left.txt"), -1);
  // ReadFile throws for a file that does not exist, so the throw proves the delete reached the
  // server.
  EXPECT_THROW(ReadFile(server_->root() + "/pub/left.txt"), std::exception);
}

TEST_F(FtpViewsTest, AServerFileIsNotOpenedAndLogOutReturnsTheListToTheTop) {
  Start();
  LogIn();
  Open(app->ftpRootCaption);
  Open("pub");
  Open("one.txt");
  ASSERT_FALSE(ui.messages().empty());
  EXPECT_EQ(ui.messages().back().text, "Can't execute FTP file. Must be downloaded first!");
  ASSERT_TRUE(frame().UserChooseMenu(kCmdLogOut));
  EXPECT_FALSE(app->loggedIn);
  EXPECT_TRUE(explorer->listView().atTop);
  // Children({}) gives the tree's roots; the first root is the FTP root, whose caption returns to
  // "FTP" after the log-out.
  EXPECT_EQ(tree().GetText(tree().Children({}).front()), "FTP");
}

}  // namespace
}  // namespace tallow::test
