#pragma once
// The folder flag and the name of a listing entry, read from its line alone.
#include <string>
#include <string_view>

namespace tallow {

// DOS layout: "<DIR>" in its column. Otherwise the line starts with "d" or
// "D"; symbolic links ("l") and everything else are files.
bool IsFolderLine(std::string_view line);

// The entry's name. DOS layout: everything from column 39. Standard Unix long
// format: everything after the time or year field and its blank, for a link
// the part before " -> " (ListingUnixLine.h). Lines of other shapes, tried in
// order:
//  1. after the time that follows the date ("Dec 12 17:28 name", also with
//     an AM/PM marker);
//  2. after the year that follows month and day ("Jan  5  2001 name");
//  3. after the first blank that follows the last ":" in the line;
//  4. after the last word of digits only, so a name with blanks survives;
// there a symbolic link keeps its target: "link -> target".
std::string GetLineName(std::string_view line);

// Whether a name from a listing may become one component of a path: not
// empty, not "." or "..", and without "/", "\" or NUL. A hostile listing must
// not reach outside the folder it describes.
bool IsUsableListingName(std::string_view name);

}  // namespace tallow
