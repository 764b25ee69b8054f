// libFuzzer target: any bytes as the text of a folder listing, through every
// entry point of the listing parser. The walk of the file list (lines, entry
// filter, folder flag, name, size and time with SIZE answers) and each
// column reader on its own, at columns inside and outside the line.
//
// Input: byte 0 picks how SIZE is answered, byte 1 the clock and the columns
// the readers are probed at; the rest is the listing.
#include <stdlib.h>
#include <time.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>

#include "tests/fuzz/FuzzCheck.h"
#include "model/ListingParser.h"

namespace {

using tallow::Column;
using tallow::kNoColumn;

bool InLine(Column column, std::string_view line) {
  return column >= kNoColumn && column <= static_cast<Column>(line.size());
}

// Answers SIZE from the line being read: refused, or one of its digit runs
// (so that the size column can be learned), or a number it does not hold.
class LineSizes : public tallow::RemoteSizeSource {
 public:
  explicit LineSizes(uint8_t mode) : mode_(mode) {}
  int64_t QueryRemoteSize(const std::string& remotePath) override {
    FUZZ_CHECK(!remotePath.empty() && remotePath[0] == '/');
    if (mode_ % 4 == 0) return -1;
    if (mode_ % 4 == 1) return INT64_MAX;
    // The (mode / 4)-th digit run of the line.
    int wanted = mode_ / 4;
    for (size_t i = 0; i < line.size();) {
      if (!tallow::IsDigit(line[i])) {
        ++i;
        continue;
      }
      size_t end = i;
      while (end < line.size() && tallow::IsDigit(line[end])) ++end;
      if (wanted-- == 0) {
        const std::string digits(line.substr(i, std::min<size_t>(end - i, 18)));
        return std::stoll(digits);
      }
      i = end;
    }
    return 1234;
  }
  std::string_view line;

 private:
  uint8_t mode_;
};

void CheckLayout(const tallow::DateLayout& layout, std::string_view line) {
  for (Column column : {layout.yearColumn, layout.monthColumn, layout.dayColumn,
                        layout.hourColumn, layout.minuteColumn, layout.ampmColumn,
                        layout.dateStart, layout.dateEnd}) {
    FUZZ_CHECK(InLine(column, line));
  }
}

// The column readers on their own, at a column the input picks: inside the
// line, just outside it, or before it.
void ProbeReaders(std::string_view line, Column probe) {
  const Column length = static_cast<Column>(line.size());
  const Column column = probe < 0 ? probe : probe % (length + 3) - 1;
  tallow::CharAt(line, column);
  tallow::ReadField(line, column);
  tallow::ReadUnsigned(line, column);
  tallow::ReadNumberForward(line, column);
  tallow::ReadNumberBackward(line, column);
  tallow::MonthNumberAt(line, column);
  tallow::MonthLetterCase(line, column);
  tallow::DateLayout layout;
  tallow::FindDate(line, column, (probe & 1) != 0, layout);
  CheckLayout(layout, line);
  layout = {};
  tallow::FindTime(line, column, tallow::Direction::kForward, layout);
  tallow::FindTime(line, column, tallow::Direction::kBackward, layout);
  CheckLayout(layout, line);
  tallow::FindMonth(line);
}

void ReadLine(std::string_view text, tallow::ListingParser& parser, LineSizes& sizes,
              tallow::SizeColumnLearner& learner, Column probe) {
  // A buffer of exactly the line's size, so that a read past its end is caught.
  const auto buffer = std::make_unique<char[]>(text.size());
  std::memcpy(buffer.get(), text.data(), text.size());
  const std::string_view line(buffer.get(), text.size());
  sizes.line = line;

  // The file list's walk.
  tallow::IsEntryLine(line);
  const bool folder = tallow::IsFolderLine(line);
  const std::string name = tallow::GetLineName(line);
  FUZZ_CHECK(line.find(name) != std::string_view::npos);
  if (tallow::IsUsableListingName(name)) {
    // A name that may become a path component never leaves its folder.
    FUZZ_CHECK(name != "." && name != ".." && name.find_first_of("/\\") == std::string::npos &&
          name.find('\0') == std::string::npos);
  }
  if (folder) {
    parser.GetLineTime(line);
  } else {
    const tallow::SizeAndTime st = parser.GetLineSize("/pub/" + name, line, sizes);
    FUZZ_CHECK(st.size >= -1);
  }

  // The layout readers the parser uses.
  parser.DetectDateLayout(line);
  CheckLayout(parser.layout(), line);
  parser.GetDateSpan();
  const tallow::DateLayout& span = parser.layout();
  CheckLayout(span, line);
  tallow::DateLayout rules = tallow::DetectDateLayoutByRules(line);
  CheckLayout(rules, line);
  tallow::GetDateSpan(rules);
  CheckLayout(rules, line);

  // DOS columns and the standard Unix fields.
  tallow::IsDosLine(line);
  tallow::IsDosFolderLine(line);
  tallow::DosLineName(line);
  FUZZ_CHECK(tallow::DosLineSize(line) >= -1);
  // Their times reach the C library through the parser's cache above; called
  // here directly, mktime would take most of the run.
  tallow::DosLineDateTime(line);
  if (tallow::UnixLongLine fields; tallow::ReadUnixLongLine(line, fields)) {
    FUZZ_CHECK(fields.size >= 0);
    CheckLayout(tallow::LayoutOf(fields), line);
  }

  // The size column learner with the span the parser found, and with any.
  const int64_t trueSize = sizes.QueryRemoteSize("/pub/x");
  learner.Learn(line, trueSize, span.dateStart, span.dateEnd);
  learner.Learn(line, trueSize, probe, probe + 5);
  FUZZ_CHECK(learner.ReadSize(line, span.dateStart, span.dateEnd) >= -1);
  tallow::SizeQueryPath(line);

  ProbeReaders(line, probe);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  // A zone with clock changes, so that the parser's local-time cache meets them.
  setenv("TZ", "Europe/Berlin", 1);
  tzset();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 2) return 0;
  static constexpr int64_t kClocks[] = {0, 1718452800 /* June 2024 */,
                                        1711846800 /* a clock change */,
                                        4102444800 /* 2100 */};
  const int64_t now = kClocks[data[1] % 4];
  const Column probe = static_cast<Column>(data[1] / 4) - 4;
  const std::string_view listing(reinterpret_cast<const char*>(data) + 2, size - 2);

  tallow::ListingParser parser([now] { return now; });
  LineSizes sizes(data[0]);
  tallow::SizeColumnLearner learner;
  parser.BeginListing();
  for (std::string_view line : tallow::ListingLines(listing)) {
    FUZZ_CHECK(!line.empty() && line.find_first_of("\r\n") == std::string_view::npos);
    FUZZ_CHECK(line.data() >= listing.data() && line.data() + line.size() <= listing.data() + size - 2);
    ReadLine(line, parser, sizes, learner, probe);
  }
  // The last line that no line break ends is not a line, but the readers
  // still meet such text when the parser is handed a line directly.
  const size_t lastBreak = listing.find_last_of("\r\n");
  const std::string_view tail =
      lastBreak == std::string_view::npos ? listing : listing.substr(lastBreak + 1);
  ReadLine(tail, parser, sizes, learner, probe);
  return 0;
}
