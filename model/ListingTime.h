#pragma once
// Listing dates as calendar time. A listing gives local date and time fields;
// the program keeps 64-bit seconds since 1970-01-01 UTC.
#include <array>
#include <cstdint>
#include <limits>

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

// LocalFieldsToTime and LocalYearAt for a whole listing. The C library
// consults the time zone files at every conversion of local fields, far too
// slow for a listing of a million lines. Most days lie inside one UTC offset:
// for those the offset is looked up once and remembered, and a day with a
// clock change is left to the C library. Clear it when the time zone may have
// changed (the parser does at every listing).
class LocalTimeCache {
 public:
  int64_t ToTime(const ListingDateTime& fields);
  int64_t YearAt(int64_t time);
  void Clear() { *this = LocalTimeCache(); }

 private:
  static constexpr int64_t kEmpty = std::numeric_limits<int64_t>::min();
  static constexpr int64_t kClockChange = std::numeric_limits<int64_t>::max();
  struct Day {
    int64_t key = kEmpty;  // local date as days since 1970-01-01
    int64_t offset = 0;    // its UTC offset in seconds, or kClockChange
  };
  std::array<Day, 1024> days_{};
  int64_t yearMinute_ = kEmpty;  // the minute of `year_`'s last look-up
  int64_t year_ = 0;
};

}  // namespace tallow
