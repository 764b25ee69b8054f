/*
 * Finds where the date and time sit in a directory listing line, as the columns of the year,
 * month, day, hour, minute and AM/PM marker. DetectDateLayout uses the fields of a Unix long line
 * when ReadUnixLongLine accepts the line, and otherwise falls back to rules. Under the rules,
 * every three-letter month word is collected in one scan. Candidates bounded by separators are
 * tried month-first, then day-first, letter case by letter case, and a time is then looked for
 * after or before the date. Up to five attempts that need a year move the start past each date
 * that has no time; a last pass accepts a month and day without a year. GetDateSpan recomputes the
 * span from the part columns.
 */
#include "model/ListingDates.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <initializer_list>
#include <iterator>
#include <vector>

namespace tallow {
namespace {

constexpr int kLetterCases = 3;  // "Jan", "JAN", "jan", tried in this order
// Bounds the attempts that need a year in DetectDateLayoutByRules.
constexpr int kAttemptsWithYear = 5;
// A date that starts this far right is no listing date: the line counts as
// undated (and its size then comes from the server's SIZE answer).
constexpr Column kSpanColumnLimit = 1000;

// Only 1901 to 2998 count as years.
bool IsValidYear(int64_t year) { return year > 1900 && year < 2999; }
bool IsValidDay(int64_t day) { return day >= 1 && day <= 31; }
bool IsUpper(char c) { return c >= 'A' && c <= 'Z'; }
bool IsLower(char c) { return c >= 'a' && c <= 'z'; }

// The first letter lands in bits 16 to 23 and the last in bits 0 to 7, so letter order matters.
constexpr uint32_t PackLetters(char a, char b, char c) {
  return static_cast<uint32_t>(static_cast<unsigned char>(a)) << 16 |
         static_cast<uint32_t>(static_cast<unsigned char>(b)) << 8 |
         static_cast<uint32_t>(static_cast<unsigned char>(c));
}
// "jan" to "dec", each packed into one number.
constexpr uint32_t kMonthKeys[12] = {
    PackLetters('j', 'a', 'n'), PackLetters('f', 'e', 'b'), PackLetters('m', 'a', 'r'),
    PackLetters('a', 'p', 'r'), PackLetters('m', 'a', 'y'), PackLetters('j', 'u', 'n'),
    PackLetters('j', 'u', 'l'), PackLetters('a', 'u', 'g'), PackLetters('s', 'e', 'p'),
    PackLetters('o', 'c', 't'), PackLetters('n', 'o', 'v'), PackLetters('d', 'e', 'c')};

// Runs at every column of every line, so it compares numbers, not texts.
int MonthAt(std::string_view line, Column column) {
  const char first = CharAt(line, column);
  if (!IsUpper(first) && !IsLower(first)) return 0;
  // Letters are lowered before packing, so "Jan", "JAN", "jan" and even "jAn" all give 1; only the
  // first character is tested for being a letter.
  const uint32_t key = PackLetters(LowerAscii(first), LowerAscii(CharAt(line, column + 1)),
                                   LowerAscii(CharAt(line, column + 2)));
  for (int m = 0; m < 12; ++m) {
    if (kMonthKeys[m] == key) return m + 1;
  }
  return 0;
}

bool IsSeparatorAt(std::string_view line, Column column) {
  return IsDateSeparator(CharAt(line, column));
}

}  // namespace

// The result indexes the rows of Occurrences, and its order sets the order in which FindDateAmong
// tries the cases; mixed case such as "jAN" gives -1.
int MonthLetterCase(std::string_view line, Column column) {
  const char a = CharAt(line, column), b = CharAt(line, column + 1), c = CharAt(line, column + 2);
  if (IsUpper(a) && IsLower(b) && IsLower(c)) return 0;
  if (IsUpper(a) && IsUpper(b) && IsUpper(c)) return 1;
  if (IsLower(a) && IsLower(b) && IsLower(c)) return 2;
  return -1;
}

namespace {

// Every month abbreviation in a line, in column order: found in one scan,
// then searched from each start the date detection needs.
struct MonthWord {
  Column column;
  int month;
  int letterCase;
};
std::vector<MonthWord> FindMonthWords(std::string_view line) {
  std::vector<MonthWord> words;
  // i + 3 <= Length keeps all three letters that MonthAt reads inside the line.
  for (Column i = 0; i + 3 <= Length(line); ++i) {
    const int month = MonthAt(line, i);
    if (month == 0) continue;
    const int letterCase = MonthLetterCase(line, i);
    // Mixed-case words are dropped here, so the date search never tries them.
    if (letterCase >= 0) words.push_back({i, month, letterCase});
  }
  return words;
}

// The first occurrence at or after `start` of every month in every letter case.
using Occurrences = std::array<std::array<Column, 12>, kLetterCases>;
Occurrences FirstOccurrences(const std::vector<MonthWord>& words, Column start) {
  Occurrences first;
  for (auto& row : first) row.fill(kNoColumn);
  // Words are in column order and the walk runs from the last one back, stopping before `start`.
  // Example: "jan" at 5 and at 20 with start 10 gives 20; with start 0, 5 overwrites 20.
  for (auto word = words.rbegin(); word != words.rend() && word->column >= start; ++word) {
    first[word->letterCase][word->month - 1] = word->column;
  }
  return first;
}

// A valid year read forward from `from` whose digits end at one of `ends`.
bool ReadYearEndingAt(std::string_view line, Column from, std::initializer_list<Column> ends,
                      NumberAt& year) {
  year = ReadNumberForward(line, from);
  return std::find(ends.begin(), ends.end(), year.column) != ends.end() && IsValidYear(year.value);
}

// The first digit of a year read from `from`, which may be a padding space.
Column FirstDigitFrom(std::string_view line, Column from) {
  while (!IsDigitAt(line, from) && from < Length(line)) ++from;
  return from;
}

// Month, day, then a year after one, two or three blanks; or month and day alone.
bool ReadMonthFirst(std::string_view line, Column i, bool allowNoYear, DateLayout& layout) {
  const NumberAt day = ReadNumberForward(line, i + 4);
  // The day must be reported at one of two columns just past the month and its separator.
  if ((day.column != i + 4 && day.column != i + 5) || !IsValidDay(day.value)) return false;
  const Column d = day.column;
  NumberAt year{};
  Column yearFrom = d + 2;
  // The year is tried at two, three and then four columns past the day, each with end columns tied
  // to the month's column, so only a few fixed places are accepted.
  bool hasYear = ReadYearEndingAt(line, yearFrom, {i + 9, i + 10}, year);
  if (!hasYear) hasYear = ReadYearEndingAt(line, yearFrom = d + 3, {i + 10, i + 11}, year);
  if (!hasYear) hasYear = ReadYearEndingAt(line, yearFrom = d + 4, {i + 12}, year);
  if (hasYear) {
    // dayColumn is set to i + 4 whatever column the day was read at; the year column is moved onto
    // its first digit.
    layout.dayColumn = i + 4;
    layout.yearColumn = FirstDigitFrom(line, yearFrom);
    layout.dateStart = i;
    layout.dateEnd = year.column;
    return true;
  }
  // Without a year the date is the month and day alone, ending at i + 6.
  if (!allowNoYear) return false;
  layout.dayColumn = i + 4;
  layout.yearColumn = kNoColumn;
  layout.dateStart = i;
  layout.dateEnd = i + 6;
  return true;
}

// Day, month, year (one or two blanks before the year); or year, day, month.
bool ReadDayFirst(std::string_view line, Column i, DateLayout& layout) {
  const NumberAt day = ReadNumberBackward(line, i - 2);
  const Column s = day.column;
  // Read backward, the day starts two or three columns before the month: "5 Jan" gives s = i - 2,
  // and "15 Jan" gives s = i - 3.
  if ((i - s != 2 && i - s != 3) || !IsValidDay(day.value)) return false;
  NumberAt year{};
  Column yearFrom = i + 4;
  // A year after the month starts one or two columns past it.
  bool hasYear = ReadYearEndingAt(line, yearFrom, {i + 7}, year);
  if (!hasYear) hasYear = ReadYearEndingAt(line, yearFrom = i + 5, {i + 8}, year);
  if (hasYear) {
    layout.dayColumn = s;
    layout.yearColumn = FirstDigitFrom(line, yearFrom);
    layout.dateStart = s;
    layout.dateEnd = year.column;
    return true;
  }
  // Otherwise a year may stand before the day: "2020 15 Jan" puts it at i - 8, and "2020 5 Jan" at
  // i - 7.
  const NumberAt leadingYear = ReadNumberBackward(line, s - 2);
  if ((i - leadingYear.column == 7 || i - leadingYear.column == 8) &&
      IsValidYear(leadingYear.value)) {
    layout.dayColumn = s;
    layout.yearColumn = leadingYear.column;
    layout.dateStart = leadingYear.column;
    layout.dateEnd = i + 2;
    return true;
  }
  return false;
}

bool IsAmPmMarkerAt(std::string_view line, Column column) {
  // Only these six spellings count; "aM" does not.
  static constexpr std::string_view kMarkers[] = {"AM", "am", "Am", "PM", "pm", "Pm"};
  const char text[2] = {CharAt(line, column), CharAt(line, column + 1)};
  const bool marker = std::find(std::begin(kMarkers), std::end(kMarkers),
                                std::string_view(text, 2)) != std::end(kMarkers);
  const char after = CharAt(line, column + 2);
  // In "10:30 pmtool.c" the letters begin the name; a marker stands alone.
  return marker && (after == ' ' || after == '\0');
}

// The colon of a time next to `column`, or kNoColumn.
Column FindTimeColon(std::string_view line, Column column, Direction direction) {
  if (direction == Direction::kForward) {
    // Forward, blanks after `column` are skipped and the colon must come within the next four
    // columns.
    Column p = column + 1;
    while (CharAt(line, p) == ' ') ++p;
    for (Column c = p; c < p + 4; ++c) {
      if (c >= Length(line)) return kNoColumn;
      if (CharAt(line, c) == ':') return c;  // bounded: `column` may lie before the line
    }
    return kNoColumn;
  }
  // Backward, blanks before `column` are skipped and the colon must come within the seven columns
  // before them.
  Column p = column - 1;
  while (CharAt(line, p) == ' ') --p;
  for (Column c = p; c > p - 7; --c) {
    if (c < 0) return kNoColumn;
    // A column past the line's end is never read.
    if (c < Length(line) && line[c] == ':') return c;
  }
  return kNoColumn;
}

}  // namespace

int MonthNumberAt(std::string_view line, Column column) { return MonthAt(line, column); }

Column FindMonth(std::string_view line) {
  std::array<Column, 12> first;
  first.fill(kNoColumn);
  for (Column i = 0; i + 3 <= Length(line); ++i) {
    const int month = MonthAt(line, i);
    if (month != 0 && first[month - 1] == kNoColumn) first[month - 1] = i;
  }
  // Months are tested in calendar order, each only at its first occurrence in any letter case. If
  // "Dec" sits at 10 and "Mar" at 40, both bounded by separators, 40 is returned.
  for (const Column m : first) {
    if (m > 0 && m < Length(line) - 4 && IsSeparatorAt(line, m - 1) && IsSeparatorAt(line, m + 3)) {
      return m;
    }
  }
  return kNoColumn;
}

namespace {

bool FindDateAmong(std::string_view line, const std::vector<MonthWord>& words, Column start,
                   bool allowNoYear, DateLayout& layout) {
  const Occurrences occurrences = FirstOccurrences(words, start);
  for (int letterCase = 0; letterCase < kLetterCases; ++letterCase) {
    for (const Column i : occurrences[letterCase]) {
      // A month at column 0 is never taken, since it needs a separator before it.
      if (i <= 0 || !IsSeparatorAt(line, i - 1) || !IsSeparatorAt(line, i + 3)) continue;
      // At each column, month-first is tried before day-first.
      if (ReadMonthFirst(line, i, allowNoYear, layout) || ReadDayFirst(line, i, layout)) {
        layout.monthColumn = i;
        layout.monthCase = letterCase;
        return true;
      }
    }
  }
  return false;
}

}  // namespace

bool FindDate(std::string_view line, Column start, bool allowNoYear, DateLayout& layout) {
  return FindDateAmong(line, FindMonthWords(line), start, allowNoYear, layout);
}

bool FindTime(std::string_view line, Column column, Direction direction, DateLayout& layout) {
  const Column c = FindTimeColon(line, column, direction);
  if (c == kNoColumn) return false;
  const NumberAt hour = ReadNumberBackward(line, c - 1);
  // The hour is read backward from just before the colon and must be 0 to 24.
  if (hour.value < 0 || hour.value > 24) return false;
  layout.hourColumn = hour.column;
  const NumberAt minute = ReadNumberForward(line, c + 1);
  if (minute.value < 0 || minute.value > 59) return false;
  // minuteColumn is set to the column just past the colon.
  layout.minuteColumn = c + 1;
  const Column e = minute.column;
  layout.ampmColumn = kNoColumn;
  // Markers are looked for only when the hour is 12 or less, one and two columns past the minute;
  // when both match, the second one wins.
  if (hour.value <= 12) {
    if (IsAmPmMarkerAt(line, e + 1)) layout.ampmColumn = e + 1;
    if (IsAmPmMarkerAt(line, e + 2)) layout.ampmColumn = e + 2;
  }
  return true;
}

DateLayout DetectDateLayout(std::string_view line) {
  UnixLongLine fields;
  return ReadUnixLongLine(line, fields) ? LayoutOf(fields) : DetectDateLayoutByRules(line);
}

DateLayout LayoutOf(const UnixLongLine& fields) {
  DateLayout layout;
  layout.dateFound = true;
  layout.yearColumn = fields.yearColumn;
  layout.monthColumn = fields.monthColumn;
  layout.monthCase = fields.monthCase;
  layout.dayColumn = fields.dayColumn;
  layout.hourColumn = fields.hourColumn;
  layout.minuteColumn = fields.minuteColumn;
  // A Unix line's date starts at its month.
  layout.dateStart = fields.monthColumn;
  layout.dateEnd = fields.dateEnd;
  return layout;
}

DateLayout DetectDateLayoutByRules(std::string_view line) {
  DateLayout layout;
  const std::vector<MonthWord> words = FindMonthWords(line);
  if (words.empty()) return layout;
  Column start = 0;
  for (int attempt = 0; attempt < kAttemptsWithYear; ++attempt) {
    // A failed search leaves `start` alone, so every further attempt would fail too.
    if (!FindDateAmong(line, words, start, /*allowNoYear=*/false, layout)) break;
    // A time after the date is preferred; before the date is the second choice.
    const bool timeFound = FindTime(line, layout.dateEnd, Direction::kForward, layout) ||
                           FindTime(line, layout.dateStart, Direction::kBackward, layout);
    // dateFound stays true from here on, even if no time is ever found.
    layout.dateFound = true;
    if (timeFound) return layout;
    // The next attempt starts at this date's end, so a later date that has a time can still win.
    start = layout.dateEnd;
    layout.hourColumn = layout.minuteColumn = layout.ampmColumn = kNoColumn;
  }
  // As a last resort the year is optional and the search starts again from column 0.
  if (FindDateAmong(line, words, 0, /*allowNoYear=*/true, layout) &&
      FindTime(line, layout.dateEnd, Direction::kForward, layout)) {
    layout.dateFound = true;
  }
  return layout;
}

void GetDateSpan(DateLayout& layout) {
  struct Part {
    Column column;
    Column width;
  };
  // Widths in columns: year 4, month 3, and 2 each for day, hour, minute and marker.
  const Part parts[] = {{layout.yearColumn, 4}, {layout.monthColumn, 3},  {layout.dayColumn, 2},
                        {layout.hourColumn, 2}, {layout.minuteColumn, 2}, {layout.ampmColumn, 2}};
  layout.dateStart = kNoColumn;
  layout.dateEnd = kNoColumn;
  for (const Part& part : parts) {
    if (part.column == kNoColumn) continue;
    // Parts at column 1000 or beyond never set the start but still stretch the end: a month alone
    // at 1200 leaves dateStart unset and dateEnd 1203.
    if (part.column < kSpanColumnLimit &&
        (layout.dateStart == kNoColumn || part.column < layout.dateStart)) {
      layout.dateStart = part.column;
    }
    layout.dateEnd = std::max(layout.dateEnd, part.column + part.width);
  }
}

}  // namespace tallow
