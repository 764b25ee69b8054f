/*
 * Reads one line of the standard Unix long format field by field: type letter, nine permission
 * letters, an optional marker, link count, owner, an optional group, size, then month, day, time
 * or year, and the name. Two placements of the size are tried; for each, ReadDateAndName fills the
 * date fields through ReadClock or ReadYear and cuts out the name. Fields are overwritten by each
 * attempt, so they only mean something when true is returned.
 */
#include "model/ListingUnixLine.h"

#include <limits>

#include "model/ListingDates.h"

namespace tallow {
namespace {

bool IsTypeLetter(char c) {
  return c == '-' || c == 'd' || c == 'D' || c == 'l' || c == 'b' || c == 'c' || c == 'p' ||
         c == 's';
}

bool IsPermissionLetter(char c) {
  return c == '-' || c == 'r' || c == 'w' || c == 'x' || c == 's' || c == 'S' || c == 't' ||
         c == 'T' || c == 'l' || c == 'L';
}

Column SkipBlanks(std::string_view line, Column p) {
  while (CharAt(line, p) == ' ') ++p;
  return p;
}

Column WordEnd(std::string_view line, Column p) {
  while (p < Length(line) && line[p] != ' ') ++p;
  return p;
}

Column DigitsEnd(std::string_view line, Column p) {
  while (IsDigitAt(line, p)) ++p;
  return p;
}

// The number of the digits [first, end), saturating instead of overflowing.
int64_t DigitsValue(std::string_view line, Column first, Column end) {
  constexpr int64_t kLargest = std::numeric_limits<int64_t>::max();
  int64_t value = 0;
  for (Column i = first; i < end; ++i) {
    const int digit = line[i] - '0';
    // Saturates rather than overflows, and a saturated value stays there: with value at the
    // largest int64, (largest − digit) / 10 is always smaller than it.
    value = value > (kLargest - digit) / 10 ? kLargest : value * 10 + digit;
  }
  return value;
}

// A field of digits only, followed by a blank.
bool IsNumberField(std::string_view line, Column first, Column end) {
  // The blank after the digits is required, so a number at the very end of the line is no field.
  return end > first && DigitsEnd(line, first) == end && CharAt(line, end) == ' ';
}

// "H:MM" or "HH:MM" at `p`, hour 0 to 23.
bool ReadClock(std::string_view line, Column p, UnixLongLine& f) {
  const Column colon = DigitsEnd(line, p);
  const Column minuteEnd = DigitsEnd(line, colon + 1);
  // One or two hour digits and exactly two minute digits: for "17:28", colon − p is 2 and
  // minuteEnd − colon is 3, the colon included.
  if (CharAt(line, colon) != ':' || colon - p < 1 || colon - p > 2 || minuteEnd - colon != 3) {
    return false;
  }
  f.date.hour = DigitsValue(line, p, colon);
  f.date.minute = DigitsValue(line, colon + 1, minuteEnd);
  if (f.date.hour > 23 || f.date.minute > 59) return false;
  f.hourColumn = p;
  f.minuteColumn = colon + 1;
  // Both time and year fields are reset because an earlier attempt on this line may have filled
  // the other kind.
  f.yearColumn = kNoColumn;
  f.date.year = 0;
  f.dateEnd = minuteEnd;
  return true;
}

// A four-digit year at `p`.
bool ReadYear(std::string_view line, Column p, UnixLongLine& f) {
  const Column end = DigitsEnd(line, p);
  if (end - p != 4) return false;
  f.date.year = DigitsValue(line, p, end);
  // Only years 1901 to 2998 pass.
  if (f.date.year <= 1900 || f.date.year >= 2999) return false;
  f.date.hour = f.date.minute = 0;
  f.yearColumn = p;
  f.hourColumn = f.minuteColumn = kNoColumn;
  f.dateEnd = end;
  return true;
}

// The month at `p`, the day, the time or year, and the name after them.
bool ReadDateAndName(std::string_view line, Column p, UnixLongLine& f) {
  const int month = MonthNumberAt(line, p);
  const int letterCase = MonthLetterCase(line, p);
  if (month == 0 || letterCase < 0 || CharAt(line, p + 3) != ' ') return false;
  const Column day = SkipBlanks(line, p + 3);
  const Column dayEnd = DigitsEnd(line, day);
  // Blanks before the day are skipped, so a padded "Jan  2" reads; the day must be one or two
  // digits followed by a blank.
  if (dayEnd - day < 1 || dayEnd - day > 2 || CharAt(line, dayEnd) != ' ') return false;
  f.date.month = month;
  f.date.day = DigitsValue(line, day, dayEnd);
  if (f.date.day < 1 || f.date.day > 31) return false;
  const Column clockOrYear = SkipBlanks(line, dayEnd);
  if (!ReadClock(line, clockOrYear, f) && !ReadYear(line, clockOrYear, f)) return false;
  // The time or year must end the line or be followed by a blank; "2020x" is refused.
  if (f.dateEnd < Length(line) && line[f.dateEnd] != ' ') return false;
  f.monthColumn = p;
  f.monthCase = letterCase;
  f.dayColumn = day;
  // One blank separates the date from the name; any further blanks are the name's.
  f.name = f.dateEnd < Length(line) ? line.substr(static_cast<size_t>(f.dateEnd) + 1)
                                    : std::string_view();
  // Relies on f.type being set before this runs; for a link only the part before the first " -> "
  // is kept.
  if (f.type == 'l') {
    if (const size_t arrow = f.name.find(" -> "); arrow != std::string_view::npos) {
      f.name = f.name.substr(0, arrow);
    }
  }
  return true;
}

}  // namespace

bool ReadUnixLongLine(std::string_view line, UnixLongLine& f) {
  // Eleven characters at least, so that the permission letters and line[10] can be read without a
  // bounds check.
  if (line.size() < 11 || !IsTypeLetter(line[0])) return false;
  for (Column i = 1; i <= 9; ++i) {
    if (!IsPermissionLetter(line[i])) return false;
  }
  Column p = 10;
  if (line[p] == '+' || line[p] == '.' || line[p] == '@') ++p;  // ACL or security context
  const Column links = SkipBlanks(line, p);
  const Column linksEnd = DigitsEnd(line, links);
  // links == p means no blank separates the permissions from the link count.
  if (links == p || !IsNumberField(line, links, linksEnd)) return false;
  const Column owner = SkipBlanks(line, linksEnd);
  const Column ownerEnd = WordEnd(line, owner);
  if (ownerEnd == owner) return false;
  // Set before ReadDateAndName, which uses it to cut a link's name.
  f.type = line[0];
  // The size is the second word after the link count (no group), or the third.
  const Column second = SkipBlanks(line, ownerEnd);
  const Column secondEnd = WordEnd(line, second);
  const Column third = SkipBlanks(line, secondEnd);
  const Column thirdEnd = WordEnd(line, third);
  // "1 owner 1234 Jan" takes the second word; "1 owner group 1234 Jan" fails here, because "group"
  // is no number, and takes the third. A numeric group in "1 owner 100 1234 Jan" also falls
  // through: "1234" is no month.
  if (IsNumberField(line, second, secondEnd) && ReadDateAndName(line, third, f)) {
    f.sizeColumn = second;
    f.size = DigitsValue(line, second, secondEnd);
  } else if (IsNumberField(line, third, thirdEnd) &&
             ReadDateAndName(line, SkipBlanks(line, thirdEnd), f)) {
    f.sizeColumn = third;
    f.size = DigitsValue(line, third, thirdEnd);
  } else {
    return false;
  }
  return true;
}

}  // namespace tallow
