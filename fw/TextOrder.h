#pragma once
// The order of item texts where a control sorts by itself (tree items inserted
// "in order"): byte-wise, ASCII letters compared without case, so both
// backends put items at the same place.
#include <string_view>

namespace fw {

// Negative, zero or positive, as a before, equal to or after b.
int CompareTextNoCase(std::string_view a, std::string_view b);

}  // namespace fw
