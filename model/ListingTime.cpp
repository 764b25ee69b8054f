#include "model/ListingTime.h"

#include <ctime>

namespace tallow {
namespace {

bool IsLeapYear(int64_t year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

int64_t DaysInMonth(int64_t year, int64_t month) {
  static constexpr int64_t kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return month == 2 && IsLeapYear(year) ? 29 : kDays[month - 1];
}

bool IsOnCalendar(const ListingDateTime& f) {
  return f.year >= 1 && f.year <= 9999 && f.month >= 1 && f.month <= 12 && f.day >= 1 &&
         f.day <= DaysInMonth(f.year, f.month) && f.hour >= 0 && f.hour <= 24 && f.minute >= 0 &&
         f.minute <= 59;
}

}  // namespace

int64_t LocalFieldsToTime(const ListingDateTime& fields) {
  if (!IsOnCalendar(fields)) return 0;
  std::tm tm{};
  tm.tm_year = static_cast<int>(fields.year - 1900);
  tm.tm_mon = static_cast<int>(fields.month - 1);
  tm.tm_mday = static_cast<int>(fields.day);
  tm.tm_hour = static_cast<int>(fields.hour);
  tm.tm_min = static_cast<int>(fields.minute);
  tm.tm_isdst = -1;
  const std::time_t time = std::mktime(&tm);
  return time == static_cast<std::time_t>(-1) ? 0 : static_cast<int64_t>(time);
}

int64_t LocalYearAt(int64_t time) {
  const std::time_t t = static_cast<std::time_t>(time);
  std::tm tm{};
  if (localtime_r(&t, &tm) == nullptr) return 1970;
  return tm.tm_year + 1900;
}

}  // namespace tallow
