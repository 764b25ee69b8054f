#pragma once
// The DOS layout of some servers, in fixed columns:
//   07-25-02  10:30PM       <DIR>          Incoming
//   07-25-02  10:30PM                 1234 report.txt
// date at 0 (month-day-year), time at 10 with AM/PM at 15, "<DIR>" at 24, the
// size right-aligned before column 38, the name from column 39.
#include <cstdint>
#include <string_view>

#include "model/ListingTime.h"

namespace tallow {

// Digits at columns 0 and 7 and ":" at column 12.
bool IsDosLine(std::string_view line);

// "<DIR>", "<dir>" or "<Dir>" at column 24.
bool IsDosFolderLine(std::string_view line);

// Everything from column 39 on, untrimmed; empty for a shorter line.
std::string_view DosLineName(std::string_view line);

// The number at column 29 (leading spaces skipped), together with the digits
// that a size of ten or more digits puts before that column; -1 when there is
// no number there.
int64_t DosLineSize(std::string_view line);

// The date and time fields, with the DOS range rules applied: two-digit years
// 00-49 are 20xx and 50-99 19xx, a year outside 1970-2100 becomes 2000, and a
// month, day, hour or minute out of range becomes 1, 1, 1 and 0.
ListingDateTime DosLineDateTime(std::string_view line);

}  // namespace tallow
