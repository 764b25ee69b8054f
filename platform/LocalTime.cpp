/*
 * Converts between local date and time fields and seconds since the epoch with mktime and
 * localtime_r, using the process's time zone rules.
 */
#include "platform/LocalTime.h"

#include <ctime>

namespace platform {

std::optional<int64_t> LocalFieldsToTime(int64_t year, int64_t month, int64_t day, int64_t hour,
                                         int64_t minute) {
  std::tm tm{};
  tm.tm_year = static_cast<int>(year - 1900);
  tm.tm_mon = static_cast<int>(month - 1);
  tm.tm_mday = static_cast<int>(day);
  tm.tm_hour = static_cast<int>(hour);
  tm.tm_min = static_cast<int>(minute);
  // The value -1 asks mktime to decide for itself whether daylight saving applies at that date,
  // instead of forcing it on or off.
  tm.tm_isdst = -1;
  const std::time_t time = std::mktime(&tm);
  if (time == static_cast<std::time_t>(-1)) return std::nullopt;
  return static_cast<int64_t>(time);
}

int64_t LocalYearAt(int64_t time) {
  const std::time_t t = static_cast<std::time_t>(time);
  std::tm tm{};
  // If localtime_r fails, the year falls back to 1970; UtcOffsetAt falls back to 0 in the same
  // case.
  if (localtime_r(&t, &tm) == nullptr) return 1970;
  return tm.tm_year + 1900;
}

int64_t UtcOffsetAt(int64_t time) {
  const std::time_t t = static_cast<std::time_t>(time);
  std::tm tm{};
  if (localtime_r(&t, &tm) == nullptr) return 0;
  // tm_gmtoff holds seconds east of UTC, which already includes any daylight-saving shift.
  return tm.tm_gmtoff;
}

}  // namespace platform
