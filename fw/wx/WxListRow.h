#pragma once
// One item of the wx list as the list keeps it: every column's text, the
// image and state image, the data word, the composed picture shown for the
// image and state pair, and (in the icon and list styles) its selection.
#include <cstdint>
#include <string>
#include <vector>

namespace fw::wx {

struct ListRow {
  std::vector<std::string> cells;
  int image = 0;
  int state = 0;
  std::uint32_t data = 0;
  int picture = 0;        // index in the composed picture lists
  bool selected = false;  // kept by the item grid; the report control keeps its own
};

using ListRows = std::vector<ListRow>;

}  // namespace fw::wx
