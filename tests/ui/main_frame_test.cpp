// The main frame's bars and commands: the menus as the user sees them, the
// update rules, Stop, the busy state, the toolbar and the pane indicator.
#include <gtest/gtest.h>

#include <string>
#include <variant>
#include <vector>

#include "app/OperationScope.h"
#include "app/StringTable.h"
#include "fw/Keys.h"
#include "tests/ui/ExplorerFixture.h"
#include "ui/CommandIds.h"
#include "ui/IconIds.h"

namespace tallow {
namespace {

// The helpers read the frame's menus and tool images; the View menu sits at index 2, and the pane
// indicator is tool image 0.
class MainFrameTest : public test::ExplorerFixture {
 protected:
  // StripMnemonic drops the "&" markers, so "&File" compares as "File"; the item texts checked
  // below keep theirs.
  std::vector<std::string> MenuTitles() {
    std::vector<std::string> titles;
    for (const fw::Menu& m : frame().menus()) titles.push_back(fw::StripMnemonic(m.title));
    return titles;
  }
  bool ViewMenuHasToolbar() {
    for (const fw::MenuItem& item : frame().menus().at(2).items)
      if (item.id == fw::kCmdViewToolBar) return true;
    return false;
  }
  // Returns -1 when the slot holds anything but a ResourceIcon, so an image of another kind fails
  // the comparison instead of throwing, as std::get would.
  int ToolImageId(int index) {
    const auto* icon = std::get_if<fw::ResourceIcon>(&frame().toolImages().at(index));
    return icon != nullptr ? icon->id : -1;
  }
};

TEST_F(MainFrameTest, CommandBarHoldsTheSixMenusWithTheirOwnTexts) {
  Start();
  EXPECT_EQ(frame().title(), "Tallow");
  EXPECT_TRUE(frame().shown());
  EXPECT_EQ(MenuTitles(),
            (std::vector<std::string>{"File", "Edit", "View", "Show", "Ftp", "Auto"}));
  // Texts exactly as the string table has them, misspellings included.
  const auto& show = frame().menus().at(3).items;
  const auto& auto_ = frame().menus().at(5).items;
  EXPECT_EQ(show.at(8).text, "Sotr By Date");
  EXPECT_EQ(auto_.at(0).text, "&New Transactin");
  EXPECT_EQ(frame().menus().at(4).items.at(5).text, "&Disconect");
  EXPECT_EQ(frame().menus().at(0).items.back().id, fw::kCmdAppExit);
}

TEST_F(MainFrameTest, CommandsOfLaterWorkStayInTheMenusDisabled) {
  Start();
  // Enabled states come from this update pass, and each listed command must be refused when chosen
  // from the menu as well as reported disabled.
  frame().UpdateCommandUi();
  for (fw::CommandId id :
       std::vector<fw::CommandId>{kCmdPaste, kCmdRename, kCmdExecuteTransaction,
                                  kCmdNewFolder, kCmdShowFolderSize, kCmdTryToRecover}) {
    // SCOPED_TRACE tags every failure in the loop with the command id, since the checks inside
    // carry no message.
    SCOPED_TRACE(id);
    EXPECT_FALSE(frame().IsCommandEnabled(id));
    EXPECT_FALSE(frame().UserChooseMenu(id));
  }
  EXPECT_FALSE(frame().UserPressKey(fw::kCtrl, 'V')) << "a disabled command does nothing by key";
  for (fw::CommandId id : std::vector<fw::CommandId>{
           kCmdSwitchView, kCmdSplitView, kCmdUnSplitView, kCmdAbout, kCmdRefresh,
           kCmdSortByName, kCmdDetails, fw::kCmdAppExit, kCmdCut, kCmdCopy, kCmdDelete, kCmdLogIn,
           kCmdAccounts, kCmdFirewallSettings, kCmdSettings})
    EXPECT_TRUE(frame().IsCommandEnabled(id)) << id;
  EXPECT_FALSE(frame().IsCommandEnabled(kCmdStop)) << "nothing runs that Stop could end";
  EXPECT_FALSE(frame().IsCommandEnabled(kCmdBack)) << "both views at the top";
}

TEST_F(MainFrameTest, TheTreeShowsTheLastJobReportWhileItHasTheFocus) {
  Start();
  tree().UserFocus();
  frame().UpdateCommandUi();
  // The job report is the tree's command: with the tree focused, choosing it opens one dialog
  // captioned "Transaction Report", and moving the focus to the list disables it at the next
  // update.
  ASSERT_TRUE(frame().IsCommandEnabled(kCmdViewJobReport));
  ASSERT_TRUE(frame().UserChooseMenu(kCmdViewJobReport));
  ASSERT_EQ(ui.dialogs().size(), 1u);
  EXPECT_EQ(ui.dialogs()[0].caption, "Transaction Report");

  list().UserFocus();
  frame().UpdateCommandUi();
  EXPECT_FALSE(frame().IsCommandEnabled(kCmdViewJobReport)) << "the tree's command only";
}

TEST_F(MainFrameTest, CheckedRulesFollowTheDocument) {
  Start();
  frame().UpdateCommandUi();
  EXPECT_TRUE(frame().IsCommandChecked(kCmdList));
  // On a fresh start List and Sort By Name are checked; Sort By Size then takes the check and sets
  // sortType to 3, and Display Hidden Files toggles showHidden between -1 and 0.
  EXPECT_TRUE(frame().IsCommandChecked(kCmdSortByName));
  EXPECT_TRUE(frame().UserChooseMenu(kCmdSortBySize));
  EXPECT_TRUE(frame().UserChooseMenu(kCmdDisplayHiddenFiles));
  frame().UpdateCommandUi();
  EXPECT_TRUE(frame().IsCommandChecked(kCmdSortBySize));
  EXPECT_FALSE(frame().IsCommandChecked(kCmdSortByName));
  EXPECT_EQ(app->sortType, 3);
  EXPECT_EQ(doc().showHidden, -1);
  frame().UserChooseMenu(kCmdDisplayHiddenFiles);
  EXPECT_EQ(doc().showHidden, 0);
}

TEST_F(MainFrameTest, StopRequestsTheBreakOfARunningOperationAndSaysSo) {
  Start();
  EXPECT_FALSE(frame().UserClickCommandBarButton(kCmdStop)) << "hidden while nothing runs";
  EXPECT_FALSE(frame().UserChooseMenu(kCmdStop)) << "disabled while nothing runs";
  EXPECT_FALSE(app->cancel.Requested());
  EXPECT_TRUE(ui.messages().empty());
  {
    // OperationScope marks an operation as running for this block; Stop only asks for the break,
    // and the request is cleared and "User Break!" is reported once the scope ends.
    OperationScope operation(*app);
    frame().UpdateCommandUi();
    EXPECT_TRUE(frame().IsCommandEnabled(kCmdStop));
    EXPECT_TRUE(frame().UserChooseMenu(kCmdStop));
    EXPECT_TRUE(app->cancel.Requested());
  }
  EXPECT_FALSE(app->cancel.Requested()) << "the Stop ended with its operation";
  ASSERT_EQ(ui.messages().size(), 1u);
  EXPECT_EQ(ui.messages()[0].text, "User Break!");
  EXPECT_EQ(ui.messages()[0].icon, fw::Icon::Information);
}

TEST_F(MainFrameTest, SetBusyShowsStopAndLocksTheMenus) {
  Start();
  // The operation is held open so that the Stop button has something to break.
  OperationScope operation(*app);
  explorer->mainFrame().SetBusy(true);
  EXPECT_TRUE(frame().IsCommandBarButtonVisible(kCmdStop));
  // SetBusy(true) disables all six top-level menus, so a menu command such as Switch View is
  // refused while the command bar's Stop still works.
  for (int menu = 0; menu < 6; ++menu) EXPECT_FALSE(frame().IsTopMenuEnabled(menu));
  EXPECT_FALSE(frame().UserChooseMenu(kCmdSwitchView));
  EXPECT_TRUE(frame().UserClickCommandBarButton(kCmdStop));
  EXPECT_TRUE(app->cancel.Requested());
  explorer->mainFrame().SetBusy(false);
  EXPECT_FALSE(frame().IsCommandBarButtonVisible(kCmdStop));
  for (int menu = 0; menu < 6; ++menu) EXPECT_TRUE(frame().IsTopMenuEnabled(menu));
}

TEST_F(MainFrameTest, PaneIndicatorShowsTheActivePaneAtIdle) {
  Start();
  tree().UserFocus();
  // The indicator is refreshed only at idle, so each focus change is followed by Idle before the
  // tool image is read.
  Idle();
  EXPECT_EQ(ToolImageId(0), kIconTreeActive);
  EXPECT_EQ(explorer->mainFrame().paneIndicator, 1);
  // F6 moves the focus to the next pane, here from the tree to the list.
  EXPECT_TRUE(frame().UserPressKey(fw::kNoModifier, fw::FunctionKey(6)));  // next pane
  Idle();
  EXPECT_TRUE(doc().listActive);
  EXPECT_EQ(ToolImageId(0), kIconListActive);
  EXPECT_EQ(frame().GetActivePane(), 1);
}

TEST_F(MainFrameTest, WithoutToolbarTheViewMenuLosesToolbarAndTheIndicatorRests) {
  Store([](Settings& s) { s.WriteInt("General", "UseToolbar", 0); });
  Start();
  EXPECT_FALSE(frame().HasToolBar());
  EXPECT_FALSE(ViewMenuHasToolbar());
  EXPECT_TRUE(frame().menus().at(2).items.at(0).id != 0) << "no separator left at the top";
  tree().UserFocus();
  Idle();
  // Without a toolbar there is no indicator image, and paneIndicator stays 0 even with the tree
  // focused.
  EXPECT_EQ(explorer->mainFrame().paneIndicator, 0);
}

TEST_F(MainFrameTest, ToolbarCarriesTheTenButtonsAndCanBeHidden) {
  Start();
  ASSERT_TRUE(frame().HasToolBar());
  EXPECT_TRUE(ViewMenuHasToolbar());
  EXPECT_EQ(frame().toolImages().size(), 10u);
  EXPECT_TRUE(frame().UserClickToolButton(kCmdSwitchView));
  EXPECT_EQ(frame().GetRowHeight(0), 0) << "first start: Switch View goes to list only";
  EXPECT_TRUE(frame().UserChooseMenu(fw::kCmdViewToolBar));
  EXPECT_FALSE(frame().IsToolBarVisible());
}

}  // namespace
}  // namespace tallow
