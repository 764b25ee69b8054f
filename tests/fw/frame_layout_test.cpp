/*
 * Tests the frame's two-row split: LayOutRows is the pure rule, and the frame applies stored row
 * heights only on RecalcLayout or a splitter drag. Also tested are pane focus, toolbar-image and
 * menu changes, the headless pump's event filters, and timers and an application run on the
 * backend's virtual clock.
 */
#include <gtest/gtest.h>

#include "fw/Frame.h"
#include "fw/ScopedBackend.h"
#include "fw/SplitLayout.h"
#include "fw/headless/HeadlessBackend.h"
#include "fw/headless/HeadlessFrame.h"

namespace {

// Worked: an ideal height of 150 leaves 400-6-150 = 244 for row 1. 393 leaves 1 pixel and row 1 is
// still shown. 397 would leave -3, so row 1 is hidden and row 0 takes the whole 400 with no bar.
// An ideal of 0 hides row 0 and gives row 1 all 400, and 900 is cut to 400.
TEST(SplitLayoutTest, RowZeroGetsItsHeightAndRowOneTheRest) {
  struct Case {
    int client, bar, ideal0;
    fw::SplitRows rows;
  } cases[] = {
      {400, 6, 150, {150, 244}},  // split
      {400, 6, 0, {0, 400}},      // list only
      {400, 6, 400, {400, 0}},    // tree only
      {400, 6, 397, {400, 0}},    // no room left below the bar: row 1 hidden
      {400, 6, 393, {393, 1}},   {400, 6, 900, {400, 0}}, {0, 6, 50, {0, 0}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(fw::LayOutRows(c.client, c.bar, c.ideal0), c.rows) << c.ideal0;
}

class FrameTest : public ::testing::Test {
 protected:
  // With a height of 406, the test expects the two rows to start at 200 each.
  void SetUp() override {
    fw::FrameTemplate t;
    t.size = {240, 406};
    t.menus = {{"&View", {{"&Toolbar", fw::kCmdViewToolBar}, {"Exit", fw::kCmdAppExit}}}};
    t.toolbar = fw::ToolBarTemplate{{16, 16},
                                    {{1, fw::DrawnIcon::PaneTree},
                                     fw::ToolButton::Separator(),
                                     {2, fw::ThemeIcon{"view-refresh"}}}};
    owned_ = ui_.CreateFrame(t);
    // The headless frame type offers the User* and inspection calls; owned_ keeps ownership.
    frame_ = static_cast<fw::headless::Frame*>(owned_.get());
  }

  fw::headless::HeadlessBackend ui_;
  fw::ScopedBackend useBackend_{ui_};
  // Declared after ui_ and useBackend_, so the frame is destroyed while its backend still exists.
  std::unique_ptr<fw::Frame> owned_;
  fw::headless::Frame* frame_ = nullptr;
};

TEST_F(FrameTest, RowsShareTheHeightAtFirstAndFollowSetHeightsAfterRecalc) {
  EXPECT_EQ(frame_->GetRowHeight(0) + frame_->GetRowHeight(1), 400);
  EXPECT_EQ(frame_->GetRowHeight(0), 200);

  // Row 0 at 0 drops the bar, so row 1 can take the full 406.
  frame_->SetRowHeight(0, 0);
  frame_->SetRowHeight(1, 406);
  EXPECT_EQ(frame_->GetRowHeight(0), 200) << "applied only at RecalcLayout";
  frame_->RecalcLayout();
  EXPECT_EQ(frame_->GetRowHeight(0), 0);
  EXPECT_EQ(frame_->GetRowHeight(1), 406);

  // A drag applies at once: with the bar back, row 1 gets 406 - 6 - 3 = 397.
  frame_->UserDragSplitter(3);
  EXPECT_EQ(frame_->GetRowHeight(0), 3);
  EXPECT_EQ(frame_->GetRowHeight(1), 397);
}

// Remembers which pane last gained the focus.
class FocusLog : public fw::TreeEvents, public fw::ListEvents {
 public:
  void OnFocus() override { ++count; }
  int count = 0;
};

// Activating pane 1 twice calls its OnFocus only once; moving to pane 0 focuses the tree and takes
// the focus from the list.
TEST_F(FrameTest, ActivePaneMovesTheFocusAndTellsTheControl) {
  FocusLog treeFocus, listFocus;
  frame_->CreateTreePane(0, {}).SetEvents(static_cast<fw::TreeEvents*>(&treeFocus));
  frame_->CreateListPane(1, {}).SetEvents(static_cast<fw::ListEvents*>(&listFocus));

  frame_->SetActivePane(1);
  frame_->SetActivePane(1);
  frame_->SetActivePane(0);
  EXPECT_EQ(listFocus.count, 1);
  EXPECT_EQ(treeFocus.count, 1);
  EXPECT_TRUE(frame_->tree(0)->HasFocus());
  EXPECT_FALSE(frame_->list(1)->HasFocus());
}

// Tool images are indexed over image buttons only, so the three-entry toolbar with one separator
// has two. After the menu item is removed, choosing it fails and the toolbar stays shown.
TEST_F(FrameTest, ToolImagesAndMenuItemsCanChange) {
  frame_->SetToolImage(0, fw::DrawnIcon::PaneList);
  EXPECT_EQ(frame_->toolImages()[0], fw::ImageSource(fw::DrawnIcon::PaneList));
  EXPECT_EQ(frame_->toolImages().size(), 2u) << "separators have no image";

  frame_->RemoveMenuItem(fw::kCmdViewToolBar);
  ASSERT_EQ(frame_->menus()[0].items.size(), 1u);
  EXPECT_FALSE(frame_->UserChooseMenu(fw::kCmdViewToolBar));
  EXPECT_TRUE(frame_->IsToolBarVisible());
}

// Trace: DispatchMouseOnly runs the tap ahead of the earlier key. The next call discards both
// toolbar events and runs the key, and the last finds nothing. dispatchCount is 3, one per call.
TEST(PumpTest, FiltersDropToolBarEventsAndHoldBackNonPointerEvents) {
  fw::headless::HeadlessBackend ui;
  std::vector<std::string> ran;
  auto queue = [&](const char* name, fw::headless::EventKind kind) {
    ui.QueueEvent([&ran, name] { ran.push_back(name); }, kind);
  };
  using fw::headless::EventKind;
  queue("key", EventKind::Keyboard);
  queue("tool", EventKind::ToolBar);
  queue("tap", EventKind::Pointer);
  queue("tool2", EventKind::ToolBar);

  ui.DispatchMouseOnly();             // the tap, past the key
  ui.DispatchPendingExceptToolBar();  // drops both toolbar events, runs the key
  ui.DispatchPending();               // nothing left
  EXPECT_EQ(ran, (std::vector<std::string>{"tap", "key"}));
  EXPECT_EQ(ui.dispatchCount(), 3);
}

// Ticks come in time order: the repeating one-second timer at 1000, 2000 and 3000, and the
// single-shot one, started with true, at 2500 between them. After Stop, 5000 more ms add no tick.
TEST(TimerTest, TimersTickOnTheVirtualClockInTimeOrder) {
  fw::headless::HeadlessBackend ui;
  fw::ScopedBackend useBackend(ui);
  std::vector<std::string> ticks;
  fw::Timer second([&] { ticks.push_back("1s@" + std::to_string(ui.now())); });
  std::unique_ptr<fw::Timer> once;
  once = std::make_unique<fw::Timer>([&] {
    ticks.push_back("once@" + std::to_string(ui.now()));
    once.reset();  // a timer may be destroyed by its own tick
  });
  second.Start(1000);
  once->Start(2500, true);

  ui.AdvanceTime(3000);
  EXPECT_EQ(ticks, (std::vector<std::string>{"1s@1000", "1s@2000", "once@2500", "1s@3000"}));
  second.Stop();
  ui.AdvanceTime(5000);
  EXPECT_EQ(ticks.size(), 4u);
  EXPECT_FALSE(second.IsRunning());
}

// An application that quits from a timer, as a command-line run would.
class TimedApp : public fw::Application {
 public:
  // The single-shot timer posts quit code 3 at 500 ms of virtual time; RunApplication returns that
  // code, and the test expects OnIdle to have run at least once before.
  bool OnInit() override {
    quit = std::make_unique<fw::Timer>([] { fw::backend().PostQuit(3); });
    quit->Start(500, true);
    return true;
  }
  void OnIdle() override { ++idles; }
  std::unique_ptr<fw::Timer> quit;
  int idles = 0;
};

TEST(TimerTest, HeadlessApplicationRunsUntilItsTimerQuits) {
  fw::headless::HeadlessBackend ui;
  fw::ScopedBackend useBackend(ui);
  TimedApp app;
  EXPECT_EQ(ui.RunApplication(app), 3);
  EXPECT_EQ(ui.now(), 500);
  EXPECT_GE(app.idles, 1);
}

}  // namespace
