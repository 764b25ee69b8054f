#pragma once
// The listing parser of the FTP session: the time and the size of a listing
// entry, with the state they need. The folder flag and the name need no state
// (IsFolderLine and GetLineName, ListingNames.h); the lines come from
// ListingLines (ListingLines.h). How the file list walks a folder's files:
//
//   for (std::string_view line : ListingLines(listing)) {
//     if (!IsEntryLine(line) || IsFolderLine(line)) continue;
//     std::string name = GetLineName(line);
//     if (!IsUsableListingName(name)) continue;
//     SizeAndTime st = parser.GetLineSize(folder + "/" + name, line, session);
//   }
#include <cstdint>
#include <functional>
#include <string_view>
#include <utility>

#include "model/ListingDates.h"
#include "model/ListingDos.h"
#include "model/ListingLines.h"
#include "model/ListingNames.h"
#include "model/ListingSizeColumn.h"

namespace tallow {

struct SizeAndTime {
  int64_t size = -1;  // bytes; -1 when unknown
  int64_t time = 0;   // seconds since 1970-01-01 UTC; 0 when the line has no date
};

class ListingParser {
 public:
  // The current time in seconds since 1970-01-01 UTC. A date without a year
  // takes its year from it.
  using Clock = std::function<int64_t()>;

  explicit ListingParser(Clock now) : now_(std::move(now)) {}

  // Forgets the learned size column; the session calls it at every log-in.
  void Reset() { sizeColumn_.Reset(); }

  // Finds the date and time of a line that is not in the DOS layout; the
  // result stays in layout() until the next line is examined (a DOS line
  // leaves it empty).
  void DetectDateLayout(std::string_view line) { layout_ = tallow::DetectDateLayout(line); }
  // Recomputes layout().dateStart and dateEnd from its columns.
  void GetDateSpan() { tallow::GetDateSpan(layout_); }
  const DateLayout& layout() const { return layout_; }

  // The entry's modification time; 0 when the line holds no date. A date
  // without a year lies in the current year, or in the year before when it
  // would otherwise lie more than a day after now.
  int64_t GetLineTime(std::string_view line);

  // The entry's size and time. While the size column is not learned this
  // asks `sizes` for the size of `remotePath` (one SIZE command per call) and
  // learns from the answer; afterwards, and for DOS lines, it asks nothing.
  SizeAndTime GetLineSize(std::string_view remotePath, std::string_view line,
                          RemoteSizeSource& sizes);

  const SizeColumnState& sizeColumn() const { return sizeColumn_.state(); }

 private:
  int64_t TimeFromLayout(std::string_view line) const;
  int64_t YearlessTime(ListingDateTime fields) const;

  Clock now_;
  DateLayout layout_;
  SizeColumnLearner sizeColumn_;
};

}  // namespace tallow
