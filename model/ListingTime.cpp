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

// Days from 1970-01-01 to the date in the proleptic Gregorian calendar.
int64_t DaysFromCivil(int64_t year, int64_t month, int64_t day) {
  year -= month <= 2;
  const int64_t era = (year >= 0 ? year : year - 399) / 400;
  const int64_t yearOfEra = year - era * 400;
  const int64_t dayOfYear = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
  const int64_t dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
  return era * 146097 + dayOfEra - 719468;
}

int64_t FloorDivide(int64_t a, int64_t b) { return a / b - (a % b != 0 && (a < 0) != (b < 0)); }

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

int64_t LocalTimeCache::ToTime(const ListingDateTime& fields) {
  if (!IsOnCalendar(fields)) return 0;
  const int64_t key = DaysFromCivil(fields.year, fields.month, fields.day) * 24 + fields.hour;
  Hour& hour = hours_[static_cast<uint64_t>(key) * 0x9E3779B97F4A7C15u >> 56];
  if (hour.key != key) {
    ListingDateTime start = fields;
    start.minute = 0;
    hour.key = key;
    hour.time = LocalFieldsToTime(start);
  }
  return hour.time == 0 ? 0 : hour.time + fields.minute * 60;
}

int64_t LocalTimeCache::YearAt(int64_t time) {
  const int64_t minute = FloorDivide(time, 60);
  if (minute != yearMinute_) {
    yearMinute_ = minute;
    year_ = LocalYearAt(time);
  }
  return year_;
}

int64_t LocalYearAt(int64_t time) {
  const std::time_t t = static_cast<std::time_t>(time);
  std::tm tm{};
  if (localtime_r(&t, &tm) == nullptr) return 1970;
  return tm.tm_year + 1900;
}

}  // namespace tallow
