#pragma once
// Listing dates as calendar time. A listing gives local date and time fields;
// the program keeps 64-bit seconds since 1970-01-01 UTC.
#include <cstdint>

namespace tallow {

// Local date and time fields as a listing line gives them (seconds are 0).
struct ListingDateTime {
  int64_t year = 0;
  int64_t month = 0;  // 1 to 12
  int64_t day = 0;
  int64_t hour = 0;  // 24 is the midnight that ends the day
  int64_t minute = 0;
};

// Calendar time of local fields, the daylight-saving decision left to the C
// library's time zone rules. 0 (no time) for fields the calendar does not
// have: a month outside 1 to 12, a day the month lacks (30 February), an hour
// outside 0 to 24, a minute outside 0 to 59.
int64_t LocalFieldsToTime(const ListingDateTime& fields);

// The local calendar year at `time`.
int64_t LocalYearAt(int64_t time);

}  // namespace tallow
