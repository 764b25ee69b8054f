#pragma once
// Dates as the user's locale writes them, with the year in four digits: the
// locale's short date format ("%x") with its two-digit year widened, so
// "12/13/26" reads "12/13/2026" and "13.12.26" reads "13.12.2026".
#include <cstdint>
#include <string>

namespace platform {

// The short date of `secondsSinceEpoch` in local time.
std::string ShortDateText(int64_t secondsSinceEpoch);

// The short date, a blank, and the local hour and minute with two digits
// each: "12/13/2026 07:05".
std::string ShortDateTimeText(int64_t secondsSinceEpoch);

// The local short date format with a four-digit year, for strftime.
std::string ShortDateFormat();

}  // namespace platform
