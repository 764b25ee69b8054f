#include "model/ListingParser.h"

namespace tallow {
namespace {

// Half a Gregorian year: servers show the year of an entry older than about
// six months, and of none that is newer (nor of a slightly future one).
constexpr int64_t kHalfYear = int64_t{146097} * 24 * 60 * 60 / 400 / 2;

// The folder part of a remote path ("/pub" of "/pub/a.txt").
std::string_view FolderOf(std::string_view remotePath) {
  const size_t slash = remotePath.find_last_of("/\\");
  return slash == std::string_view::npos ? std::string_view() : remotePath.substr(0, slash);
}

}  // namespace

void ListingParser::BeginListing() {
  sizeColumn_.Reset();
  sizeFolder_.clear();
  localTimes_.Clear();
}

int64_t ListingParser::GetLineTime(std::string_view line) {
  if (IsDosLine(line)) {
    layout_ = {};
    return localTimes_.ToTime(DosLineDateTime(line));
  }
  if (UnixLongLine fields; ReadUnixLongLine(line, fields)) {
    layout_ = LayoutOf(fields);
    return TimeOf(fields.date, fields.yearColumn != kNoColumn);
  }
  layout_ = DetectDateLayoutByRules(line);
  if (!layout_.dateFound) return 0;
  return TimeFromLayout(line);
}

int64_t ListingParser::TimeFromLayout(std::string_view line) {
  ListingDateTime fields;
  fields.month = MonthNumberAt(line, layout_.monthColumn);
  fields.day = ReadField(line, layout_.dayColumn);
  fields.hour = layout_.hourColumn == kNoColumn ? 0 : ReadField(line, layout_.hourColumn);
  fields.minute = layout_.minuteColumn == kNoColumn ? 0 : ReadField(line, layout_.minuteColumn);
  if (layout_.ampmColumn != kNoColumn) {
    const char marker = CharAt(line, layout_.ampmColumn);
    if (marker == 'p' || marker == 'P') {
      if (fields.hour != 12) fields.hour += 12;
    } else if (fields.hour == 12) {
      fields.hour = 0;
    }
  }
  const bool hasYear = layout_.yearColumn != kNoColumn;
  if (hasYear) fields.year = ReadField(line, layout_.yearColumn);
  return TimeOf(fields, hasYear);
}

// A date without a year ("Dec 12 17:28") lies within half a year of now:
// seen in January, that one belongs to the December before, and a file dated
// ahead of the clock in late December to the January after.
int64_t ListingParser::TimeOf(ListingDateTime fields, bool hasYear) {
  if (hasYear) return localTimes_.ToTime(fields);
  const int64_t now = now_();
  fields.year = localTimes_.YearAt(now);
  const int64_t time = localTimes_.ToTime(fields);
  if (time == 0) return 0;  // a day the calendar lacks
  if (time > now + kHalfYear) {
    --fields.year;
  } else if (time <= now - kHalfYear) {
    ++fields.year;
  } else {
    return time;
  }
  return localTimes_.ToTime(fields);
}

SizeAndTime ListingParser::GetLineSize(std::string_view remotePath, std::string_view line,
                                       RemoteSizeSource& sizes) {
  SizeAndTime result;
  if (IsDosLine(line)) {
    result.time = GetLineTime(line);
    result.size = DosLineSize(line);
    return result;
  }
  if (UnixLongLine fields; ReadUnixLongLine(line, fields)) {
    layout_ = LayoutOf(fields);
    result.time = TimeOf(fields.date, fields.yearColumn != kNoColumn);
    result.size = fields.size;
    return result;
  }
  return SizeByRules(remotePath, line, sizes);
}

SizeAndTime ListingParser::SizeByRules(std::string_view remotePath, std::string_view line,
                                       RemoteSizeSource& sizes) {
  if (const std::string_view folder = FolderOf(remotePath); folder != sizeFolder_) {
    sizeColumn_.Reset();
    sizeFolder_ = folder;
  }
  SizeAndTime result;
  result.time = GetLineTime(line);
  GetDateSpan();
  const Column dateStart = layout_.dateStart;
  const Column dateEnd = layout_.dateEnd;
  if (dateStart != kNoColumn && sizeColumn_.known()) {
    result.size = sizeColumn_.ReadSize(line, dateStart, dateEnd);
    if (result.size != kNoNumber) return result;
  }
  result.size = AskSize(remotePath, sizes);
  if (dateStart != kNoColumn && !sizeColumn_.known()) {
    sizeColumn_.Learn(line, result.size, dateStart, dateEnd);
  }
  return result;
}

int64_t ListingParser::AskSize(std::string_view remotePath, RemoteSizeSource& sizes) {
  if (!sizeColumn_.ServerAnswersSize()) return kNoNumber;
  const int64_t size = sizes.QueryRemoteSize(SizeQueryPath(remotePath));
  sizeColumn_.NoteAnswer(size);
  return size;
}

}  // namespace tallow
