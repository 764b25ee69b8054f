#include "model/ListingNames.h"

#include <optional>
#include <utility>

#include "model/ListingDates.h"
#include "model/ListingDos.h"
#include "model/ListingScan.h"
#include "model/ListingUnixLine.h"

namespace tallow {
namespace {

std::string_view TrimSpaces(std::string_view text) {
  const size_t first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

// The rest of the line from the first blank at or after `column`, trimmed;
// the whole line, trimmed, when no blank follows.
std::string NameFromBlankAfter(std::string_view line, Column column) {
  const size_t blank = line.find(' ', static_cast<size_t>(column));
  if (blank == std::string_view::npos) return std::string(TrimSpaces(line));
  return std::string(TrimSpaces(line.substr(blank)));
}

// Rule 1: the name follows the time that follows the date. A ":" inside the
// name cannot mislead it, because the time is found next to the date.
std::optional<std::string> NameAfterTime(std::string_view line) {
  const DateLayout layout = DetectDateLayoutByRules(line);
  if (!layout.dateFound || layout.minuteColumn == kNoColumn ||
      layout.minuteColumn < layout.monthColumn) {
    return std::nullopt;
  }
  const Column colon = layout.minuteColumn - 1;
  const Column from = layout.ampmColumn != kNoColumn ? layout.ampmColumn + 2 : colon;
  return NameFromBlankAfter(line, from);
}

// Rule 2: month, day 1 to 31, a valid year; the name follows the year.
std::optional<std::string> NameAfterYear(std::string_view line) {
  const Column month = FindMonth(line);
  if (month == kNoColumn) return std::nullopt;
  const NumberAt day = ReadNumberForward(line, month + 4);
  if (day.value < 1 || day.value > 31) return std::nullopt;
  Column p = day.column + 1;
  while (CharAt(line, p) == ' ') ++p;
  const NumberAt year = ReadNumberForward(line, p);
  if (year.value <= 1900 || year.value >= 2999) return std::nullopt;
  p = year.column + 1;
  while (CharAt(line, p) == ' ') ++p;
  return std::string(TrimSpaces(line.substr(static_cast<size_t>(p))));
}

bool IsAllDigits(std::string_view word) {
  for (const char c : word) {
    if (!IsDigit(c)) return false;
  }
  return true;
}

// Rule 4: walk back from the last blank over words that hold a non-digit;
// stop behind a word of digits (the size), an empty word (two blanks), or at
// the start of the line.
std::string NameAfterLastNumber(std::string_view line) {
  size_t blank = line.rfind(' ');
  if (blank == std::string_view::npos) return std::string(line);
  while (true) {
    const size_t previous = blank == 0 ? std::string_view::npos : line.rfind(' ', blank - 1);
    const size_t wordStart = previous == std::string_view::npos ? 0 : previous + 1;
    const std::string_view word = line.substr(wordStart, blank - wordStart);
    if (word.empty() || IsAllDigits(word)) break;
    if (previous == std::string_view::npos) {
      blank = std::string_view::npos;  // reached the start: the whole line
      break;
    }
    blank = previous;
  }
  const std::string_view name = blank == std::string_view::npos ? line : line.substr(blank + 1);
  const size_t last = name.find_last_not_of(' ');
  return std::string(last == std::string_view::npos ? std::string_view()
                                                    : name.substr(0, last + 1));
}

}  // namespace

bool IsFolderLine(std::string_view line) {
  if (IsDosLine(line)) return IsDosFolderLine(line);
  return !line.empty() && (line[0] == 'd' || line[0] == 'D');
}

std::string GetLineName(std::string_view line) {
  if (IsDosLine(line)) return std::string(DosLineName(line));
  if (UnixLongLine fields; ReadUnixLongLine(line, fields)) return std::string(fields.name);
  // A time needs a ":", so lines without one skip the date search of rule 1.
  const size_t lastColon = line.rfind(':');
  const bool hasColon = lastColon != std::string_view::npos;
  if (hasColon) {
    if (auto name = NameAfterTime(line)) return *std::move(name);
  }
  if (auto name = NameAfterYear(line)) return *std::move(name);
  // Rule 3: a layout whose time sits apart from any date we know.
  if (hasColon) return NameFromBlankAfter(line, static_cast<Column>(lastColon));
  return NameAfterLastNumber(line);
}

bool IsUsableListingName(std::string_view name) {
  return !name.empty() && name != "." && name != ".." &&
         name.find_first_of(std::string_view("/\\\0", 3)) == std::string_view::npos;
}

}  // namespace tallow
