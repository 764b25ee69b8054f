/*
 * Turns the local date and time fields of listing lines into seconds since 1970 UTC, and finds the
 * local year of an instant. The free functions hand each conversion to the platform's time zone
 * rules. LocalTimeCache answers from a table of days whose UTC offset holds all day, and sends
 * only a day with a clock change to those rules. YearAt keeps its last answer for the rest of that
 * minute.
 */
#include "model/ListingTime.h"

#include "platform/LocalTime.h"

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

constexpr int64_t kSecondsPerDay = 24 * 60 * 60;

// Days from 1970-01-01 to the date in the proleptic Gregorian calendar.
int64_t DaysFromCivil(int64_t year, int64_t month, int64_t day) {
  year -= month <= 2;
  const int64_t era = (year >= 0 ? year : year - 399) / 400;
  const int64_t yearOfEra = year - era * 400;
  const int64_t dayOfYear = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
  const int64_t dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
  // Traced for 1970-01-01: year becomes 1969, era 4, yearOfEra 369, dayOfYear 306, dayOfEra
  // 135080, and 4 × 146097 + 135080 − 719468 gives 0.
  return era * 146097 + dayOfEra - 719468;
}

// Rounds toward minus infinity: FloorDivide(-1, 60) is 0 − 1 = −1, so the second before 1970
// belongs to the minute before it, not to minute 0.
int64_t FloorDivide(int64_t a, int64_t b) { return a / b - (a % b != 0 && (a < 0) != (b < 0)); }

}  // namespace

int64_t LocalFieldsToTime(const ListingDateTime& fields) {
  if (!IsOnCalendar(fields)) return 0;
  return platform::LocalFieldsToTime(fields.year, fields.month, fields.day, fields.hour,
                                     fields.minute)
      .value_or(0);
}

int64_t LocalYearAt(int64_t time) { return platform::LocalYearAt(time); }

int64_t LocalTimeCache::ToTime(const ListingDateTime& fields) {
  if (!IsOnCalendar(fields)) return 0;
  const int64_t date = DaysFromCivil(fields.year, fields.month, fields.day);
  // The top 10 bits of the multiplied date pick one of the 1024 entries; a different date found
  // there is replaced.
  Day& day = days_[static_cast<uint64_t>(date) * 0x9E3779B97F4A7C15u >> 54];
  if (day.key != date) {
    // Every instant that a local time of this day can stand for: UTC offsets
    // lie within 14 hours of 0 (15 to be sure).
    constexpr int64_t kWidestOffset = 15 * 60 * 60;
    const int64_t before = platform::UtcOffsetAt(date * kSecondsPerDay - kWidestOffset);
    const int64_t after = platform::UtcOffsetAt((date + 1) * kSecondsPerDay + kWidestOffset);
    day.key = date;
    day.offset = before == after ? before : kClockChange;
  }
  if (day.offset == kClockChange) return LocalFieldsToTime(fields);
  // With offset 3600, 10:30 on that day gives date × 86400 + 37800 − 3600; hour 24 lands on the
  // next day's midnight.
  return date * kSecondsPerDay + fields.hour * 3600 + fields.minute * 60 - day.offset;
}

int64_t LocalTimeCache::YearAt(int64_t time) {
  const int64_t minute = FloorDivide(time, 60);
  if (minute != yearMinute_) {
    yearMinute_ = minute;
    year_ = LocalYearAt(time);
  }
  return year_;
}

}  // namespace tallow
