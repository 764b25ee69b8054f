#pragma once
// The local time zone: calendar times (64-bit seconds since 1970-01-01 UTC)
// of local date and time fields, and back. A program that changes TZ calls
// tzset() before it relies on these again.
#include <cstdint>
#include <optional>

namespace platform {

// The calendar time of a local date and time, the daylight-saving decision
// left to the C library's time zone rules (a time that a clock change skips
// is moved past the gap); nothing when the C library cannot represent it.
std::optional<int64_t> LocalFieldsToTime(int64_t year, int64_t month, int64_t day, int64_t hour,
                                         int64_t minute);

// The local calendar year at `time`.
int64_t LocalYearAt(int64_t time);

// Seconds east of UTC of local time at `time` (3600 for CET in winter).
int64_t UtcOffsetAt(int64_t time);

}  // namespace platform
