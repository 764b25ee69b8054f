#pragma once
// Cutting a listing into lines, and which lines can be entries. The parser
// reads any line it is given; these are the rules its callers apply:
//   - ListingLines: CR and LF each end a line (CR LF gives a line and an
//     empty one); empty lines are dropped; text after the last CR or LF is
//     not a line, so a listing cut off mid-line yields no cut-off entry.
//   - IsEntryLine: folders and files are shown, looked up for existence and
//     walked only from lines longer than 34 characters (this drops the
//     "total 12" line that many servers send first). The lookup of one
//     file's time and permissions reads every line.
//   - IsUsableListingName (ListingNames.h): empty names, "." and ".." are
//     skipped, and names with "/" or "\" never become paths.
#include <string_view>
#include <vector>

namespace tallow {

inline constexpr size_t kLongestIgnoredLine = 34;

std::vector<std::string_view> ListingLines(std::string_view listing);

inline bool IsEntryLine(std::string_view line) { return line.size() > kLongestIgnoredLine; }

}  // namespace tallow
