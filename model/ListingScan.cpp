/*
 * Bounded reading of characters and numbers in one line. Slice clips a column range to the line,
 * ParseSigned and ReadUnsigned read digits through AccumulateDigits, and the public readers
 * combine these.
 */
#include "model/ListingScan.h"

#include <limits>
#include <optional>

namespace tallow {
namespace {

constexpr int64_t kLargest = std::numeric_limits<int64_t>::max();

bool IsWhiteSpace(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

// The characters of [first, last] that lie inside the line.
std::string_view Slice(std::string_view line, Column first, Column last) {
  if (first < 0) first = 0;
  // Example: Slice of "abc" from 1 to 5 clips last to 2 and gives "bc"; a first column past the
  // end gives an empty view.
  if (last >= Length(line)) last = Length(line) - 1;
  if (first > last) return {};
  return line.substr(static_cast<size_t>(first), static_cast<size_t>(last - first + 1));
}

// Digits with saturation: a run of digits longer than any real number must
// not overflow.
int64_t AccumulateDigits(std::string_view text, size_t& pos) {
  int64_t value = 0;
  for (; pos < text.size() && IsDigit(text[pos]); ++pos) {
    const int digit = text[pos] - '0';
    // The check comes before the multiplication: once value exceeds (max - digit) / 10, value * 10
    // + digit would overflow, so the result sticks at the largest int64_t.
    value = value > (kLargest - digit) / 10 ? kLargest : value * 10 + digit;
  }
  return value;
}

// White space, an optional sign and digits, as the C library reads "%ld".
std::optional<int64_t> ParseSigned(std::string_view text) {
  size_t pos = 0;
  while (pos < text.size() && IsWhiteSpace(text[pos])) ++pos;
  bool negative = false;
  if (pos < text.size() && (text[pos] == '-' || text[pos] == '+')) negative = text[pos++] == '-';
  if (pos == text.size() || !IsDigit(text[pos])) return std::nullopt;
  const int64_t value = AccumulateDigits(text, pos);
  return negative ? -value : value;
}

}  // namespace

bool IsDateSeparator(char c) {
  return c == ' ' || c == ':' || c == '/' || c == '-' || c == ',' || c == '_' || c == '.';
}

int64_t ReadField(std::string_view line, Column column) {
  return ParseSigned(Slice(line, column, column + 3)).value_or(0);
}

NumberAt ReadNumberForward(std::string_view line, Column column) {
  if (column < 0) return {kNoNumber, Length(line)};
  Column next = column + 1;
  while (IsDigitAt(line, next)) ++next;
  // A run must have a character after it: on "Jan 5" from column 3, next reaches 5, the line
  // length, so no value is read.
  if (next >= Length(line)) return {kNoNumber, Length(line)};
  const Column last = next - 1;
  return {ParseSigned(Slice(line, column, last)).value_or(kNoNumber), last};
}

NumberAt ReadNumberBackward(std::string_view line, Column column) {
  Column previous = column - 1;
  while (IsDigitAt(line, previous)) --previous;
  // On "12 " from column 2, previous steps to 1, 0, then -1, so digits that reach column 0 give no
  // value.
  if (previous < 0) return {kNoNumber, kNoColumn};
  const Column first = previous + 1;
  return {ParseSigned(Slice(line, first, column)).value_or(kNoNumber), first};
}

int64_t ReadUnsigned(std::string_view line, Column column) {
  if (column < 0 || column >= Length(line)) return kNoNumber;
  const std::string_view text = line.substr(static_cast<size_t>(column));
  size_t pos = 0;
  while (pos < text.size() && IsWhiteSpace(text[pos])) ++pos;
  if (pos == text.size() || !IsDigit(text[pos])) return kNoNumber;
  return AccumulateDigits(text, pos);
}

}  // namespace tallow
