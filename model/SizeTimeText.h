#pragma once
// The short texts of sizes, remaining times and file times that the file
// list, the property dialogs, the job lists and the Transfer window show.
#include <cstdint>
#include <string>

namespace tallow {

// A byte count: below 1024 the digits and a blank ("1023 "); above, one
// decimal of Kb, Mb or Gb ("1.5 Kb"), never a larger unit. A negative count is
// an unknown size and gives "...".
std::string formatSizeText(int64_t bytes);

// Whole seconds, padded with blanks: "%2d s", "%2d:%2d (m:s)" or, from an hour
// on, "%3d:%2d:%2d" (h:m:s). A negative time counts as 0.
std::string formatTimeText(int64_t seconds);

// A file's time: the local short date, a blank, and the local hour and minute
// with two digits each ("%s %02d:%02d").
std::string formatDateTimeText(int64_t secondsSinceEpoch);

}  // namespace tallow
