// The split layout: the phase arithmetic on its own, then the main frame
// applying it to real rows and saving it.
#include <gtest/gtest.h>

#include <vector>

#include "fw/SplitLayout.h"
#include "tests/ui/ExplorerFixture.h"
#include "ui/CommandIds.h"
#include "ui/SplitPhases.h"

namespace tallow {
namespace {

// Client height of the simulated splitter, in pixels.
constexpr int kClient = 600;
// Height of the splitter bar; the two panes share kClient − kBar = 594.
constexpr int kBar = 6;

// A splitter of kClient pixels showing the phases: rows as the frame lays them out.
struct Splitter {
  SplitPhases phases;
  // Starts with the tree row at (600 − 6) / 2 = 297, the heights the sequences below begin with.
  fw::SplitRows rows = fw::LayOutRows(kClient, kBar, (kClient - kBar) / 2);

  // The phases receive the panes' combined height (row0 + row1) and return a tree row, which is
  // then laid out again the way the frame does it.
  void Apply() { rows = fw::LayOutRows(kClient, kBar, phases.RowsFor(rows.row0 + rows.row1).tree); }
  // Any other letter changes no phase but still lays the rows out again.
  void Do(char op) {
    switch (op) {
      case 'W':
        phases.SwitchView(rows.row0, rows.row1);
        break;
      case 'S':
        phases.SplitView(rows.row0, rows.row1);
        break;
      case 'U':
        phases.UnSplitView(rows.row0, rows.row1);
        break;
    }
    Apply();
  }
};

struct Sequence {
  const char* name;
  SplitPhases start;
  int draggedTreeRow;       // 0: no drag before the first command
  const char* ops;          // W "Switch View", S "Split View", U "UnSplit View"
  std::vector<int> phases;  // phase after each command
};

TEST(SplitPhasesTest, CommandSequencesVisitThePhasesInOrder) {
  const Sequence cases[] = {
      {"first start: the split is left out from then on", {1, 297, 297, 1}, 0, "WWW", {0, 1, 2}},
      {"split phase in the cycle", {1, 297, 297, 0}, 0, "WWWW", {2, 0, 1, 2}},
      {"after UnSplit never split", {1, 297, 297, 0}, 0, "UWWWW", {0, 2, 0, 2, 0}},
      {"Split View ends the skipping", {1, 297, 297, 0}, 0, "UWSWWW", {0, 2, 1, 2, 0, 1}},
      {"tree dragged below 5 pixels", {1, 297, 297, 0}, 3, "WWWW", {2, 0, 2, 0}},
      {"list dragged below 5 pixels", {1, 297, 297, 0}, 591, "WWW", {2, 0, 2}},
  };
  for (const Sequence& c : cases) {
    SCOPED_TRACE(c.name);
    Splitter s{c.start};
    s.Apply();
    // A drag is simulated by laying the rows out again. A tree row of 591 leaves 600 − 6 − 591 = 3
    // for the list, which is below 5 pixels.
    if (c.draggedTreeRow != 0) s.rows = fw::LayOutRows(kClient, kBar, c.draggedTreeRow);
    std::vector<int> seen;
    for (const char* op = c.ops; *op != 0; ++op) {
      s.Do(*op);
      seen.push_back(s.phases.splitPhase);
      // What each phase shows.
      const bool treeShown = s.rows.row0 > 0, listShown = s.rows.row1 > 0;
      EXPECT_EQ(treeShown, s.phases.splitPhase != SplitPhases::kListOnly);
      EXPECT_EQ(listShown, s.phases.splitPhase != SplitPhases::kTreeOnly);
    }
    EXPECT_EQ(seen, c.phases);
  }
}

TEST(SplitPhasesTest, SplitViewSharesTheHeightAndKeepsItThroughTheCycle) {
  // Starts with the list only, no stored heights, and the split skipped.
  Splitter s{{SplitPhases::kListOnly, 0, 0, 1}};
  s.Apply();
  s.Do('S');
  // Split View shares the whole client, 600 / 2 = 300, not the 297 of the initial layout.
  EXPECT_EQ(s.rows.row0, kClient / 2);
  // After this simulated drag, three Switch View steps come round to the split phase again.
  s.rows = fw::LayOutRows(kClient, kBar, 150);  // the user drags the bar
  s.Do('W');
  s.Do('W');
  s.Do('W');
  EXPECT_EQ(s.phases.splitPhase, SplitPhases::kSplit);
  EXPECT_EQ(s.rows.row0, 150) << "the dragged height comes back with the split phase";
}

TEST(SplitPhasesTest, ClosingKeepsAVisibleSplitAndLeavesSinglePanesAlone) {
  SplitPhases treeOnly{SplitPhases::kTreeOnly, 120, 80, 1};
  // A single-pane phase keeps its phase and stored heights on closing.
  treeOnly.WindowClosing(kClient, 0);
  EXPECT_EQ(treeOnly.splitPhase, SplitPhases::kTreeOnly);
  EXPECT_EQ(treeOnly.treeHeight, 120);

  SplitPhases thin{SplitPhases::kSplit, 120, 80, 1};
  // A tree row of 5 counts as not visible, so the heights and the skip flag stay as they were.
  thin.WindowClosing(5, 589);  // 5 pixels is not more than 5
  EXPECT_EQ(thin.treeHeight, 120);
  EXPECT_EQ(thin.skipSplit, 1);

  SplitPhases both{SplitPhases::kTreeOnly, 0, 0, 1};
  // With both rows above 5 pixels, closing records the split phase with these heights and clears
  // the skip flag.
  both.WindowClosing(200, 394);
  EXPECT_EQ(both.splitPhase, SplitPhases::kSplit);
  EXPECT_EQ(both.treeHeight, 200);
  EXPECT_EQ(both.listHeight, 394);
  EXPECT_EQ(both.skipSplit, 0);
}

using MainFrameLayoutTest = test::ExplorerFixture;

TEST_F(MainFrameLayoutTest, FirstStartSharesTheHeightEquallyInTheSplitPhase) {
  Start();
  // With no stored layout, the first start is in the split phase with equal rows.
  EXPECT_EQ(explorer->mainFrame().layout().splitPhase, SplitPhases::kSplit);
  EXPECT_GT(frame().GetRowHeight(0), 0);
  EXPECT_EQ(frame().GetRowHeight(0), frame().GetRowHeight(1));
  EXPECT_EQ(explorer->mainFrame().layout().treeHeight, frame().GetRowHeight(0));
}

TEST_F(MainFrameLayoutTest, SavedLayoutIsAppliedAtFirstActivation) {
  // The stored tree and list heights are applied when the frame first activates.
  Store([](Settings& s) {
    s.WriteInt("View", "SplitterHeightH", 100);
    s.WriteInt("View", "SplitterHeightL", 400);
    s.WriteInt("View", "SplitterSplit", 1);
    s.WriteInt("View", "SplitterSplPhase", 0);
  });
  Start();
  EXPECT_EQ(frame().GetRowHeight(0), 100);
  frame().UserChooseMenu(kCmdSwitchView);
  // With these stored settings, Switch View goes from split to tree only and leaves the tree pane
  // active.
  EXPECT_EQ(frame().GetRowHeight(1), 0) << "split goes to tree only when it is not skipped";
  EXPECT_EQ(frame().GetActivePane(), 0);
}

TEST_F(MainFrameLayoutTest, ClosingInTreeOnlyLayoutSavesPhaseTwo) {
  Start();
  // UnSplit followed by Switch View leaves the list row at 0.
  frame().UserChooseMenu(kCmdUnSplitView);
  frame().UserChooseMenu(kCmdSwitchView);
  ASSERT_EQ(frame().GetRowHeight(1), 0);
  Quit();
  EXPECT_EQ(Stored("View", "SplitterSplit"), 2);
  EXPECT_EQ(Stored("View", "SplitterSplPhase"), 1);
}

TEST_F(MainFrameLayoutTest, ClosingWithBothPanesVisibleSavesTheirHeights) {
  Start();
  // Closing saves the dragged tree row of 210 together with the list row that results from it.
  frame().UserDragSplitter(210);
  const int listRow = frame().GetRowHeight(1);
  Quit();
  EXPECT_EQ(Stored("View", "SplitterSplit"), 1);
  EXPECT_EQ(Stored("View", "SplitterHeightH"), 210);
  EXPECT_EQ(Stored("View", "SplitterHeightL"), listRow);
  EXPECT_EQ(Stored("View", "SplitterSplPhase"), 0);
}

TEST_F(MainFrameLayoutTest, WithoutSaveOnExitTheLayoutStaysAsStored) {
  Store([](Settings& s) {
    // With SaveOnExit at 0, Quit writes no layout, so the stored values stay even after Split
    // View.
    s.WriteInt("General", "SaveOnExit", 0);
    s.WriteInt("View", "SplitterSplit", 2);
  });
  Start();
  frame().UserChooseMenu(kCmdSplitView);
  Quit();
  EXPECT_EQ(Stored("View", "SplitterSplit"), 2);
  EXPECT_EQ(Stored("View", "SplitterHeightH"), -12345);
}

}  // namespace
}  // namespace tallow
