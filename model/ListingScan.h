#pragma once
// Reading characters and numbers out of one listing line. A listing line is
// untrusted server text: every read here is bounded, and a column outside the
// line reads as the character '\0', which is neither a digit, a space nor a
// date separator.
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace tallow {

// A column of a listing line, counted from 0; kNoColumn when absent.
using Column = std::ptrdiff_t;
inline constexpr Column kNoColumn = -1;

// A number that could not be read.
inline constexpr int64_t kNoNumber = -1;

inline char CharAt(std::string_view line, Column column) {
  return column >= 0 && static_cast<size_t>(column) < line.size() ? line[column] : '\0';
}
inline Column Length(std::string_view line) { return static_cast<Column>(line.size()); }

inline bool IsDigit(char c) { return c >= '0' && c <= '9'; }
inline bool IsDigitAt(std::string_view line, Column column) {
  return IsDigit(CharAt(line, column));
}
inline char LowerAscii(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; }

// Space, ":", "/", "-", ",", "_" and ".": what may stand around a month name.
bool IsDateSeparator(char c);

// A signed decimal integer from at most four characters at `column`: leading
// white space skipped, stopping at the first non-digit. 0 when the four
// characters hold no number.
int64_t ReadField(std::string_view line, Column column);

// A number and the column where its digit run ends (forward) or starts (backward).
struct NumberAt {
  int64_t value;
  Column column;
};

// The run begins at `column` (any character, typically the space before the
// digits) and takes in the digits that follow; `column` of the result is its
// last character. A run that reaches the end of the line gives no value, and
// the line length as its column.
NumberAt ReadNumberForward(std::string_view line, Column column);

// The run ends at `column` and takes in the digits before it; `column` of the
// result is its first character. A run that reaches column 0 gives no value,
// and kNoColumn as its column.
NumberAt ReadNumberBackward(std::string_view line, Column column);

// An unsigned decimal number at `column`, leading spaces skipped; kNoNumber
// when there are no digits. Saturates instead of overflowing.
int64_t ReadUnsigned(std::string_view line, Column column);

}  // namespace tallow
