#pragma once
// The layout of the main frame's two rows, without any window: the tree row
// over the list row, cycled between list only, split and tree only. The
// frame reads the rows' current heights, hands them to one of the operations
// below, and applies RowsFor(phase) to its splitter.
#include "app/Settings.h"

namespace tallow {

class SplitPhases {
 public:
  enum Phase : int { kListOnly = 0, kSplit = 1, kTreeOnly = 2 };
  // Below this height a row counts as hidden.
  static constexpr int kVisibleRow = 5;

  struct Rows {
    int tree = 0;  // wanted height of row 0; the list row takes the rest
    int list = 0;
    bool operator==(const Rows&) const = default;
  };

  // The saved layout, or, without one, the two current row heights shared
  // equally in the split phase (first activation of the frame).
  void Load(const Settings& settings, int treeRow, int listRow);
  // "View"/"Splitter..." keys (frame end, when "SaveOnExit" is 1).
  void Save(Settings& settings) const;

  // The commands, each given the rows' heights at that moment.
  void SwitchView(int treeRow, int listRow);
  void SplitView(int treeRow, int listRow);
  void UnSplitView(int treeRow, int listRow);
  // The window goes away: a layout with both rows visible is kept as the split one.
  void WindowClosing(int treeRow, int listRow);

  // The row heights of the current phase in a client area of `clientHeight`.
  Rows RowsFor(int clientHeight) const;

  int splitPhase = kSplit;
  int treeHeight = 0;
  int listHeight = 0;
  // 1: "Switch View" goes from list only straight to tree only.
  int skipSplit = 1;
};

}  // namespace tallow
