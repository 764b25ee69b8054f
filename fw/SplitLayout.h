#pragma once
// The arithmetic of the frame's two-row static splitter, shared by both
// backends. Row 0 gets its ideal height (at most the whole client height); row
// 1 takes what is left below the bar. A row of height 0 is hidden, and then
// the other row fills the client area without a bar.

namespace fw {

struct SplitRows {
  int row0 = 0;
  int row1 = 0;
  bool operator==(const SplitRows&) const = default;
};

SplitRows LayOutRows(int clientHeight, int barHeight, int idealRow0);

}  // namespace fw
