/*
 * Tests a command router that offers each command to a chain of targets (the active view, the
 * document, the frame, then the app) and lets the first target that handles it run it. SetUp
 * builds a headless frame with a menu, a Ctrl+G accelerator and a toolbar, and gives it the
 * router, so menu choices, keys and tool buttons all reach the same chain. Check and enable states
 * shown by the frame are refreshed only at backend idle or when a menu opens. The chain comes from
 * a lambda called per routing, so a test can change active_ between calls.
 */
#include <gtest/gtest.h>

#include "fw/Document.h"
#include "fw/Frame.h"
#include "fw/Keys.h"
#include "fw/ScopedBackend.h"
#include "fw/headless/HeadlessBackend.h"
#include "fw/headless/HeadlessFrame.h"

namespace {

// Ids start at 100. kCmdNobody is in the menu but in no target's table, so it exercises the path
// where nobody answers.
enum : fw::CommandId {
  kCmdShared = 100,
  kCmdDocOnly,
  kCmdAppOnly,
  kCmdToggle,
  kCmdGuarded,
  kCmdNobody
};

// A target whose table holds kCmdShared and counts the calls it gets.
class CountingView : public fw::View {
 public:
  void OnUpdate(View*, int) override {}
  bool OnCommand(fw::CommandId id) override { return kCommands.Execute(*this, id); }
  bool OnUpdateCommand(fw::CommandUi& ui) override { return kCommands.Update(*this, ui); }
  void OnShared() { ++calls; }
  int calls = 0;
  static const fw::CommandTable<CountingView> kCommands;
};
// Only kCmdShared is listed, so Execute returns false for any other id and the router moves on to
// the document.
const fw::CommandTable<CountingView> CountingView::kCommands{
    {kCmdShared, &CountingView::OnShared},
};

class Doc : public fw::Document {
 public:
  bool OnCommand(fw::CommandId id) override { return kCommands.Execute(*this, id); }
  bool OnUpdateCommand(fw::CommandUi& ui) override { return kCommands.Update(*this, ui); }
  void OnShared() { ++sharedCalls; }
  void OnDocOnly() { ++docCalls; }
  void OnToggle() { toggled = !toggled; }
  void OnUpdateToggle(fw::CommandUi& ui) { ui.SetCheck(toggled); }
  void OnGuarded() { ++guardedCalls; }
  void OnUpdateGuarded(fw::CommandUi& ui) { ui.Enable(guardOpen); }
  int sharedCalls = 0, docCalls = 0, guardedCalls = 0;
  bool toggled = false, guardOpen = false;
  static const fw::CommandTable<Doc> kCommands;
};
// Entries with a third member add an update rule: kCmdToggle shows toggled as its check, and
// kCmdGuarded is enabled only while guardOpen is true.
const fw::CommandTable<Doc> Doc::kCommands{
    {kCmdShared, &Doc::OnShared},
    {kCmdDocOnly, &Doc::OnDocOnly},
    {kCmdToggle, &Doc::OnToggle, &Doc::OnUpdateToggle},
    {kCmdGuarded, &Doc::OnGuarded, &Doc::OnUpdateGuarded},
};

class App : public fw::CommandTarget {
 public:
  bool OnCommand(fw::CommandId id) override {
    if (id != kCmdAppOnly) return false;
    ++calls;
    return true;
  }
  // Answers the update query only for kCmdAppOnly and leaves ui untouched; any other id goes on
  // down the chain.
  bool OnUpdateCommand(fw::CommandUi& ui) override { return ui.id() == kCmdAppOnly; }
  int calls = 0;
};

class CommandRoutingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    fw::FrameTemplate t;
    t.menus = {{"&Edit",
                {{"Shared", kCmdShared},
                 {"Doc", kCmdDocOnly},
                 fw::MenuItem::Separator(),
                 {"Toggle", kCmdToggle},
                 {"Guarded", kCmdGuarded},
                 {"Nobody", kCmdNobody},
                 {"App", kCmdAppOnly}}}};
    t.accelerators = {{fw::kCtrl, 'G', kCmdGuarded}};
    t.toolbar = fw::ToolBarTemplate{{16, 16}, {{kCmdGuarded}, {kCmdToggle}}};
    frame_ = ui_.CreateFrame(t);
    // A null active_ stays in the vector; the test at 607 shows the document then takes
    // kCmdShared.
    router_.SetChain([this] {
      return std::vector<fw::CommandTarget*>{active_, &doc_, frame_.get(), &app_};
    });
    frame_->SetRouter(&router_);
  }
  fw::headless::Frame& frame() { return static_cast<fw::headless::Frame&>(*frame_); }

  fw::headless::HeadlessBackend ui_;
  fw::ScopedBackend useBackend_{ui_};
  std::unique_ptr<fw::Frame> frame_;
  fw::CommandRouter router_;
  CountingView tree_, list_;
  CountingView* active_ = &tree_;
  Doc doc_;
  App app_;
};

// Each target runs once: tree_ and list_ as the active view in turn, doc_ once no view is active,
// and app_ for the one id that only the end of the chain holds.
TEST_F(CommandRoutingTest, FirstTargetOfTheChainThatHoldsTheCommandRunsIt) {
  EXPECT_TRUE(router_.Execute(kCmdShared));
  active_ = &list_;
  EXPECT_TRUE(router_.Execute(kCmdShared));
  active_ = nullptr;  // no active view: the document is next in line
  EXPECT_TRUE(router_.Execute(kCmdShared));
  EXPECT_TRUE(router_.Execute(kCmdAppOnly));

  EXPECT_EQ(tree_.calls, 1);
  EXPECT_EQ(list_.calls, 1);
  EXPECT_EQ(doc_.sharedCalls, 1);
  EXPECT_EQ(app_.calls, 1);
}

// Query and Execute agree on an unhandled id; after Idle the frame shows it disabled, while
// kCmdDocOnly, which Doc's table holds, shows enabled.
TEST_F(CommandRoutingTest, CommandThatNoTargetHoldsIsDisabled) {
  EXPECT_FALSE(router_.Query(kCmdNobody).enabled());
  EXPECT_FALSE(router_.Execute(kCmdNobody));
  ui_.Idle();
  EXPECT_FALSE(frame().IsCommandEnabled(kCmdNobody));
  EXPECT_TRUE(frame().IsCommandEnabled(kCmdDocOnly));
}

// No Idle runs between the steps, so each source checks the update rule when it is used rather
// than the shown state: three refusals with the guard shut, then three runs once it opens.
TEST_F(CommandRoutingTest, DisabledCommandDoesNothingFromAnySource) {
  EXPECT_FALSE(frame().UserChooseMenu(kCmdGuarded));
  EXPECT_FALSE(frame().UserPressKey(fw::kCtrl, 'G'));
  EXPECT_FALSE(frame().UserClickToolButton(kCmdGuarded));
  EXPECT_EQ(doc_.guardedCalls, 0);

  doc_.guardOpen = true;
  EXPECT_TRUE(frame().UserChooseMenu(kCmdGuarded));
  EXPECT_TRUE(frame().UserPressKey(fw::kCtrl, 'G'));
  EXPECT_TRUE(frame().UserClickToolButton(kCmdGuarded));
  EXPECT_EQ(doc_.guardedCalls, 3);
}

TEST_F(CommandRoutingTest, UpdateRulesRunAtIdleAndWhenAMenuOpens) {
  ui_.Idle();
  EXPECT_FALSE(frame().IsCommandChecked(kCmdToggle));
  EXPECT_FALSE(frame().IsCommandEnabled(kCmdGuarded));

  doc_.toggled = true;
  doc_.guardOpen = true;
  EXPECT_FALSE(frame().IsCommandChecked(kCmdToggle)) << "shown state changes only at idle";
  ui_.Idle();
  EXPECT_TRUE(frame().IsCommandChecked(kCmdToggle));
  EXPECT_TRUE(frame().IsCommandEnabled(kCmdGuarded));

  // Choosing the item flips the state; opening the menu shows it at once.
  EXPECT_TRUE(frame().UserChooseMenu(kCmdToggle));
  EXPECT_FALSE(doc_.toggled);
  // Choosing kCmdDocOnly opens the Edit menu, which reruns the update rules, so the cleared check
  // shows without an Idle.
  frame().UserChooseMenu(kCmdDocOnly);
  EXPECT_FALSE(frame().IsCommandChecked(kCmdToggle));
}

// These framework ids are held by no test target, so they reach the frame; the toolbar starts
// visible, hence checked, and one next-pane step makes pane 1 active.
TEST_F(CommandRoutingTest, FrameHandlesTheFrameworkCommands) {
  ASSERT_TRUE(frame().HasToolBar());
  EXPECT_TRUE(router_.Query(fw::kCmdViewToolBar).checked());
  EXPECT_TRUE(router_.Execute(fw::kCmdViewToolBar));
  EXPECT_FALSE(frame().IsToolBarVisible());
  EXPECT_FALSE(router_.Query(fw::kCmdViewToolBar).checked());
  EXPECT_FALSE(frame().UserClickToolButton(kCmdToggle)) << "a hidden toolbar takes no clicks";

  EXPECT_TRUE(router_.Execute(fw::kCmdNextPane));
  EXPECT_EQ(frame().GetActivePane(), 1);

  EXPECT_TRUE(router_.Execute(fw::kCmdAppExit));
  EXPECT_TRUE(frame().closed());
  EXPECT_TRUE(ui_.QuitPending());
}

// A second frame on the same router: disabling top menu 0 blocks the menu path even though Doc
// handles kCmdDocOnly, while the shown command bar button still reaches Doc.
TEST_F(CommandRoutingTest, BusyFrameDisablesMenusButKeepsItsCommandBarButton) {
  fw::FrameTemplate t;
  t.menus = {{"&Ftp", {{"Doc", kCmdDocOnly}}}};
  t.commandBarButtons = {{kCmdDocOnly, fw::DrawnIcon::Stop, "Stop"}};
  auto busy = ui_.CreateFrame(t);
  auto& f = static_cast<fw::headless::Frame&>(*busy);
  f.SetRouter(&router_);

  EXPECT_FALSE(f.UserClickCommandBarButton(kCmdDocOnly)) << "hidden at first";
  f.EnableTopMenu(0, false);
  f.ShowCommandBarButton(kCmdDocOnly, true);
  EXPECT_FALSE(f.UserChooseMenu(kCmdDocOnly));
  EXPECT_TRUE(f.UserClickCommandBarButton(kCmdDocOnly));
  EXPECT_EQ(doc_.docCalls, 1);
}

}  // namespace
