#pragma once
// The standard Unix long format, read by its fields:
//
//   -rw-r--r--    1 owner    group       1234 Jan 02  2020 name with blanks
//   lrwxrwxrwx    1 owner    group          9 Dec 12 17:28 latest -> releases/1.2
//   type and permission letters, link count, owner, optional group, size,
//   month, day, a time or a year, one blank, the name
//
// Whatever follows the time or year field is the name, whatever it looks
// like: "Invoice Jan 15 2024.pdf", "am", "AM radio.mp3". A link's name is the
// part before " -> ". Lines of any other shape are left to the heuristic rules
// (ListingDates.h, ListingNames.h).
#include <cstdint>
#include <string_view>

#include "model/ListingScan.h"
#include "model/ListingTime.h"

namespace tallow {

struct UnixLongLine {
  char type = '-';  // 'd' folder, 'l' link, '-' file, ...
  int64_t size = 0;
  Column sizeColumn = kNoColumn;   // first digit of the size
  Column monthColumn = kNoColumn;  // the month abbreviation
  int monthCase = 0;               // 0 "Jan", 1 "JAN", 2 "jan"
  Column dayColumn = kNoColumn;    // first digit of the day
  Column yearColumn = kNoColumn;   // kNoColumn when the line shows a time
  Column hourColumn = kNoColumn;   // kNoColumn when the line shows a year
  Column minuteColumn = kNoColumn;
  Column dateEnd = kNoColumn;  // one past the time or year
  ListingDateTime date;        // year 0 when the line shows a time
  std::string_view name;       // empty when nothing follows the date
};

// Reads `line` when it has the standard Unix long format; false otherwise,
// and `fields` is then unspecified.
bool ReadUnixLongLine(std::string_view line, UnixLongLine& fields);

}  // namespace tallow
