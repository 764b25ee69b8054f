/*
 * Reads the fixed-column DOS listing layout. IsDosLine recognises a line, and each other function
 * reads its own field from fixed columns, needing no state or call order.
 */
#include "model/ListingDos.h"

#include <algorithm>

#include "model/ListingScan.h"

namespace tallow {
namespace {

constexpr Column kFolderColumn = 24;
constexpr Column kSizeColumn = 29;
constexpr Column kSizeFieldStart = 18;  // after the AM/PM marker and one blank
constexpr Column kNameColumn = 39;

}  // namespace

bool IsDosLine(std::string_view line) {
  return line.size() >= 8 && IsDigitAt(line, 0) && IsDigitAt(line, 7) && CharAt(line, 12) == ':';
}

bool IsDosFolderLine(std::string_view line) {
  // std::min clamps the offset so substr never throws on a line shorter than 24 characters; such a
  // line gives an empty mark.
  const std::string_view mark = line.substr(std::min<size_t>(line.size(), kFolderColumn), 5);
  return mark == "<DIR>" || mark == "<dir>" || mark == "<Dir>";
}

std::string_view DosLineName(std::string_view line) {
  return line.size() > kNameColumn ? line.substr(kNameColumn) : std::string_view();
}

int64_t DosLineSize(std::string_view line) {
  // Example: an 11-digit size ending at column 37 fills columns 27-37, so start walks back from 29
  // to 27, where column 26 is blank, and all 11 digits are read.
  Column start = kSizeColumn;
  // A size too wide for the columns from 29 on starts earlier.
  while (start > kSizeFieldStart && IsDigitAt(line, start) && IsDigitAt(line, start - 1)) --start;
  return ReadUnsigned(line, start);
}

ListingDateTime DosLineDateTime(std::string_view line) {
  ListingDateTime t;
  // Each field stops at its first non-digit, so "07-25-02  10:30PM" gives month 7, day 25, year 2,
  // hour 10 and minute 30.
  t.month = ReadField(line, 0);
  t.day = ReadField(line, 3);
  t.year = ReadField(line, 6);
  t.hour = ReadField(line, 10);
  t.minute = ReadField(line, 13);
  const char marker = CharAt(line, 15);
  if (marker == 'p' || marker == 'P') {
    if (t.hour != 12) t.hour += 12;
  } else if (t.hour == 12) {
    t.hour = 0;
  }
  t.year += t.year < 50 ? 2000 : 1900;
  if (t.year < 1970 || t.year > 2100) t.year = 2000;
  if (t.month < 1 || t.month > 12) t.month = 1;
  if (t.day < 1 || t.day > 31) t.day = 1;
  if (t.hour < 0 || t.hour > 24) t.hour = 1;
  if (t.minute < 0 || t.minute > 59) t.minute = 0;
  return t;
}

}  // namespace tallow
