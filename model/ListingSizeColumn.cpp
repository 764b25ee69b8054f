#include "model/ListingSizeColumn.h"

namespace tallow {

std::string SizeQueryPath(std::string_view remotePath) {
  std::string path(remotePath);
  for (char& c : path) {
    if (c == '\\') c = '/';
  }
  if (path.empty() || path[0] != '/') path.insert(path.begin(), '/');
  return path;
}

void SizeColumnLearner::Learn(std::string_view line, int64_t trueSize, Column dateStart,
                              Column dateEnd) {
  // A failed query (-1) has no number to look for.
  if (trueSize < kSmallestTeachingSize) return;
  const std::string pattern = " " + std::to_string(trueSize) + " ";
  size_t found = line.find(pattern);
  while (found != std::string_view::npos && static_cast<Column>(found) >= dateStart &&
         static_cast<Column>(found) < dateEnd) {
    found = line.find(pattern, found + 1);
  }
  if (found == std::string_view::npos) return;

  const Column start = static_cast<Column>(found);
  const Column end = ReadNumberForward(line, start).column;
  if (end == state_.sizeEndColumn) ++state_.sizeEndRepeats;
  state_.sizeEndColumn = end;
  if (start == state_.sizeStartColumn) ++state_.sizeStartRepeats;
  state_.sizeStartColumn = start;
  if (state_.sizeStartRepeats >= kRepeatsToLearn) {
    state_.sizeColumnKnown = true;
    state_.sizeByStart = true;
  }
  // Right-aligned sizes repeat both columns when their digit counts agree;
  // the end column is the one that holds for every width.
  if (state_.sizeEndRepeats >= kRepeatsToLearn) {
    state_.sizeColumnKnown = true;
    state_.sizeByStart = false;
  }
}

int64_t SizeColumnLearner::ReadSize(std::string_view line, Column dateStart, Column dateEnd) const {
  Column first = 0;
  Column last = 0;
  if (state_.sizeByStart) {  // the learned column is the blank before the digits
    first = state_.sizeStartColumn + 1;
    last = first - 1;
    while (IsDigitAt(line, last + 1)) ++last;
  } else {
    last = state_.sizeEndColumn;
    first = last + 1;
    while (IsDigitAt(line, first - 1)) --first;
  }
  const bool field =
      first <= last && CharAt(line, first - 1) == ' ' && CharAt(line, last + 1) == ' ';
  // Right-aligned sizes of a wider listing end where another line has the
  // day of the month: a number inside the date is never the size.
  const bool outsideDate = last < dateStart || first >= dateEnd;
  return field && outsideDate ? ReadUnsigned(line, first) : kNoNumber;
}

}  // namespace tallow
