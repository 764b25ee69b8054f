#pragma once
// The listing parser of the FTP session: the time and the size of a listing
// entry, with the state they need. The folder flag and the name need no state
// (IsFolderLine and GetLineName, ListingNames.h); the lines come from
// ListingLines (ListingLines.h). Lines in the standard Unix long format are
// read by their fields (ListingUnixLine.h); DOS lines by their columns
// (ListingDos.h); lines of other shapes by the heuristic rules, their sizes
// from a column learned per listing (ListingSizeColumn.h). How the file list
// walks a folder's files:
//
//   for (std::string_view line : ListingLines(listing)) {
//     if (!IsEntryLine(line) || IsFolderLine(line)) continue;
//     std::string name = GetLineName(line);
//     if (!IsUsableListingName(name)) continue;
//     SizeAndTime st = parser.GetLineSize(folder + "/" + name, line, session);
//   }
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <utility>

#include "model/ListingDates.h"
#include "model/ListingDos.h"
#include "model/ListingLines.h"
#include "model/ListingNames.h"
#include "model/ListingSizeColumn.h"
#include "model/ListingTime.h"
#include "model/ListingUnixLine.h"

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

  // Starts a new listing: the size column is learned anew from its lines,
  // and local times are converted afresh. The remote directory model calls it
  // for every listing it hands out; a line of another folder than the one
  // before also starts a new listing.
  void BeginListing();
  // The same at every log-in.
  void Reset() { BeginListing(); }

  // Finds the date and time of a line that is not in the DOS layout; the
  // result stays in layout() until the next line is examined (a DOS line
  // leaves it empty).
  void DetectDateLayout(std::string_view line) { layout_ = tallow::DetectDateLayout(line); }
  // Recomputes layout().dateStart and dateEnd from its columns.
  void GetDateSpan() { tallow::GetDateSpan(layout_); }
  const DateLayout& layout() const { return layout_; }

  // The entry's modification time; 0 when the line holds no date. Servers
  // leave the year out for recent and slightly future entries: a date
  // without one lies within half a year of now, in the current year, the year
  // before or the year after.
  int64_t GetLineTime(std::string_view line);

  // The entry's size and time. DOS and standard Unix long lines give their
  // size. For lines of other shapes, while the size column of the listing is
  // not learned, or the learned column holds no size on this line, this asks
  // `sizes` for the size of `remotePath` (one SIZE command) and learns from
  // the answer; a server that refuses SIZE from the start of a listing is
  // asked no more in it.
  SizeAndTime GetLineSize(std::string_view remotePath, std::string_view line,
                          RemoteSizeSource& sizes);

  const SizeColumnState& sizeColumn() const { return sizeColumn_.state(); }

 private:
  int64_t TimeFromLayout(std::string_view line);
  int64_t TimeOf(ListingDateTime fields, bool hasYear);
  SizeAndTime SizeByRules(std::string_view remotePath, std::string_view line,
                          RemoteSizeSource& sizes);
  int64_t AskSize(std::string_view remotePath, RemoteSizeSource& sizes);

  Clock now_;
  DateLayout layout_;
  LocalTimeCache localTimes_;
  SizeColumnLearner sizeColumn_;
  std::string sizeFolder_;  // the folder whose listing sizeColumn_ learns from
};

}  // namespace tallow
