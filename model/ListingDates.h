#pragma once
// Finding the date and time of a listing line that is not in the DOS layout.
// A line in the standard Unix long format (ListingUnixLine.h) gives them by
// its fields; any other line is searched for an English month abbreviation
// with a day and a year or a time around it. The result is a set of columns
// (DateLayout); turning them into a time is the listing parser's job.
#include <string_view>

#include "model/ListingScan.h"
#include "model/ListingUnixLine.h"

namespace tallow {

// Where the date and time of one line sit. Every detection rewrites all of it.
struct DateLayout {
  bool dateFound = false;
  Column yearColumn = kNoColumn;   // first digit of the year; kNoColumn when the line has none
  Column monthColumn = kNoColumn;  // the month abbreviation
  int monthCase = 0;               // 0 "Jan", 1 "JAN", 2 "jan"
  Column dayColumn = kNoColumn;    // where the day is read from (may be its padding space)
  Column hourColumn = kNoColumn;
  Column minuteColumn = kNoColumn;
  Column ampmColumn = kNoColumn;  // an "AM"/"PM" marker after the minutes
  Column dateStart = kNoColumn;   // the span of the date and time text
  Column dateEnd = kNoColumn;
};

enum class Direction { kForward, kBackward };

// The 1-based month of the three characters at `column` in any letter case,
// or 0 when they name no month.
int MonthNumberAt(std::string_view line, Column column);

// 0 "Jan", 1 "JAN", 2 "jan" for the three letters at `column`; -1 for any
// other mix of letter cases.
int MonthLetterCase(std::string_view line, Column column);

// The column of a month abbreviation in any letter case with date separators
// on both sides, or kNoColumn. Months are tried in calendar order, each at its
// first occurrence only.
Column FindMonth(std::string_view line);

// A date at or after `start`: month-day-year, day-month-year or
// year-day-month; month-day alone when `allowNoYear`. On success sets the
// month, day and year columns, monthCase, dateStart and dateEnd.
bool FindDate(std::string_view line, Column start, bool allowNoYear, DateLayout& layout);

// A time "H:MM" or "HH:MM" (and an AM/PM marker) next to `column`: after it
// (forward) or before it (backward). Sets hourColumn as soon as the hour is
// accepted, then minuteColumn and ampmColumn.
bool FindTime(std::string_view line, Column column, Direction direction, DateLayout& layout);

// The date and time of a line: the fields of a standard Unix long line, or
// else what DetectDateLayoutByRules finds.
DateLayout DetectDateLayout(std::string_view line);

// The columns of a standard Unix long line.
DateLayout LayoutOf(const UnixLongLine& fields);

// The search for lines of other shapes: a dated line with a time first, then
// a date without a year followed by a time.
DateLayout DetectDateLayoutByRules(std::string_view line);

// Recomputes dateStart and dateEnd (one past the text) from the columns.
void GetDateSpan(DateLayout& layout);

}  // namespace tallow
