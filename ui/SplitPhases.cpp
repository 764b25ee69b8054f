/*
 * Keeps the two-row splitter layout as plain numbers: the phase, the remembered split heights and
 * the skipSplit flag. Load and Save carry them through the "View" settings; each command updates
 * them from the rows' current heights, and RowsFor turns the result into heights to apply.
 */
#include "ui/SplitPhases.h"

namespace tallow {

void SplitPhases::Load(const Settings& settings, int treeRow, int listRow) {
  // Each height defaults to half the total when nothing is stored: rows of 100 and 300 give 200
  // each.
  const int half = (treeRow + listRow) / 2;
  treeHeight = settings.ReadInt("View", "SplitterHeightH", half);
  listHeight = settings.ReadInt("View", "SplitterHeightL", half);
  splitPhase = settings.ReadInt("View", "SplitterSplit");
  skipSplit = settings.ReadInt("View", "SplitterSplPhase");
  // A phase from a damaged profile would leave both rows hidden.
  if (splitPhase < kListOnly || splitPhase > kTreeOnly) splitPhase = kSplit;
}

void SplitPhases::Save(Settings& settings) const {
  settings.WriteInt("View", "SplitterHeightH", treeHeight);
  settings.WriteInt("View", "SplitterHeightL", listHeight);
  settings.WriteInt("View", "SplitterSplit", splitPhase);
  settings.WriteInt("View", "SplitterSplPhase", skipSplit);
}

void SplitPhases::SwitchView(int treeRow, int listRow) {
  // With both rows usable, their heights become the split heights; when the split had been
  // skipped, the phase is set to tree only so the step below lands on list only.
  if (treeRow >= kVisibleRow && listRow >= kVisibleRow) {
    const int skipped = skipSplit;
    skipSplit = 0;
    treeHeight = treeRow;
    listHeight = listRow;
    if (skipped == 1) splitPhase = kTreeOnly;
  } else if (splitPhase == kSplit) {
    // The split phase shows a row too small to use: leave it out from now on.
    skipSplit = 1;
  }
  // Cycles 0, 1, 2, 0; with skipSplit 1, list only steps straight to tree only.
  splitPhase = (splitPhase + 1) % 3;
  if (splitPhase == kSplit && skipSplit == 1) splitPhase = kTreeOnly;
}

void SplitPhases::SplitView(int treeRow, int listRow) {
  treeHeight = listHeight = (treeRow + listRow) / 2;
  skipSplit = 0;
  splitPhase = kSplit;
}

void SplitPhases::UnSplitView(int treeRow, int listRow) {
  listHeight = 0;
  // The tree row takes the whole height, and the next Switch View skips the split.
  treeHeight = treeRow + listRow;
  skipSplit = 1;
  splitPhase = kListOnly;
}

void SplitPhases::WindowClosing(int treeRow, int listRow) {
  if (treeRow > kVisibleRow && listRow > kVisibleRow) {
    treeHeight = treeRow;
    listHeight = listRow;
    splitPhase = kSplit;
    skipSplit = 0;
  }
}

// In the split phase the remembered heights are returned as they are; clientHeight is used only by
// the single-row phases.
SplitPhases::Rows SplitPhases::RowsFor(int clientHeight) const {
  switch (splitPhase) {
    case kListOnly:
      return {0, clientHeight};
    case kTreeOnly:
      return {clientHeight, 0};
    default:
      return {treeHeight, listHeight};
  }
}

}  // namespace tallow
