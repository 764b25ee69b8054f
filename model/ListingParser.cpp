#include "model/ListingParser.h"

namespace tallow {
namespace {

// How far in the future a date without a year may lie before it is taken
// for last year's: a server's clock or time zone may run ahead of ours.
constexpr int64_t kFutureTolerance = 24 * 60 * 60;

}  // namespace

int64_t ListingParser::GetLineTime(std::string_view line) {
  if (IsDosLine(line)) {
    layout_ = {};
    return LocalFieldsToTime(DosLineDateTime(line));
  }
  DetectDateLayout(line);
  if (!layout_.dateFound) return 0;
  return TimeFromLayout(line);
}

int64_t ListingParser::TimeFromLayout(std::string_view line) const {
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
  if (layout_.yearColumn == kNoColumn) return YearlessTime(fields);
  fields.year = ReadField(line, layout_.yearColumn);
  return LocalFieldsToTime(fields);
}

// Servers leave the year out for recent entries ("Dec 12 17:28"); seen in
// January, that date belongs to the December before.
int64_t ListingParser::YearlessTime(ListingDateTime fields) const {
  const int64_t now = now_();
  fields.year = LocalYearAt(now);
  const int64_t time = LocalFieldsToTime(fields);
  if (time <= now + kFutureTolerance) return time;
  --fields.year;
  return LocalFieldsToTime(fields);
}

SizeAndTime ListingParser::GetLineSize(std::string_view remotePath, std::string_view line,
                                       RemoteSizeSource& sizes) {
  SizeAndTime result;
  if (IsDosLine(line)) {
    result.time = GetLineTime(line);
    result.size = DosLineSize(line);
    return result;
  }
  int64_t trueSize = kNoNumber;
  if (!sizeColumn_.known()) trueSize = sizes.QueryRemoteSize(SizeQueryPath(remotePath));
  result.time = GetLineTime(line);
  GetDateSpan();
  if (layout_.dateStart == kNoColumn) {
    result.size = trueSize;
  } else if (sizeColumn_.known()) {
    result.size = sizeColumn_.ReadSize(line);
  } else {
    sizeColumn_.Learn(line, trueSize, layout_.dateStart, layout_.dateEnd);
    result.size = trueSize;
  }
  return result;
}

}  // namespace tallow
