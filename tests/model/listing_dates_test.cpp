// Where the date and time of a listing line are found, and which calendar
// time they give.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <chrono>
#include <ctime>
#include <optional>
#include <string>

#include "model/ListingParser.h"
#include "tests/support/ListingFixtures.h"

namespace {

using tallow::Column;
using tallow::DateLayout;
using tallow::kNoColumn;
using tallow::ListingParser;
using tallow::test::Utc;

Column At(const std::string& line, const char* text) {
  return static_cast<Column>(line.find(text));
}

class ListingDates : public ::testing::Test {
 protected:
  void UseTimeZone(const char* tz) { timeZone_.Use(tz); }

  int64_t now = Utc(2024, 6, 15, 12, 0);
  ListingParser parser{[this] { return now; }};

 private:
  tallow::test::ScopedTimeZone timeZone_{"UTC0"};
};

TEST_F(ListingDates, ColumnsOfAMonthDayTimeLine) {
  const std::string line = "drwxr-xr-x   2 user  group   512 Jan  5 10:30 pub";
  parser.DetectDateLayout(line);
  DateLayout layout = parser.layout();
  EXPECT_TRUE(layout.dateFound);
  EXPECT_EQ(layout.monthColumn, At(line, "Jan"));
  EXPECT_EQ(layout.monthCase, 0);
  EXPECT_EQ(layout.dayColumn, At(line, "5 10:30"));
  EXPECT_EQ(layout.yearColumn, kNoColumn);
  EXPECT_EQ(layout.hourColumn, At(line, "10:30"));
  EXPECT_EQ(layout.minuteColumn, At(line, "30 pub"));
  EXPECT_EQ(layout.ampmColumn, kNoColumn);
  parser.GetDateSpan();
  EXPECT_EQ(parser.layout().dateStart, At(line, "Jan"));
  EXPECT_EQ(parser.layout().dateEnd, At(line, " pub"));
}

TEST_F(ListingDates, ColumnsOfDayFirstAndYearFirstDates) {
  const std::string dayFirst = "-rw-r--r-- 1 bob staff 1234 15.JAN.2002 x";
  DateLayout layout = tallow::DetectDateLayout(dayFirst);
  EXPECT_TRUE(layout.dateFound);
  EXPECT_EQ(layout.monthCase, 1);
  EXPECT_EQ(layout.dayColumn, At(dayFirst, "15."));
  EXPECT_EQ(layout.yearColumn, At(dayFirst, "2002"));

  const std::string yearFirst = "-rw-r--r-- 1 bob staff 1234 2002/5/jan x";
  layout = tallow::DetectDateLayout(yearFirst);
  EXPECT_TRUE(layout.dateFound);
  EXPECT_EQ(layout.monthCase, 2);
  EXPECT_EQ(layout.yearColumn, At(yearFirst, "2002"));
  EXPECT_EQ(layout.dayColumn, At(yearFirst, "5/"));
}

TEST_F(ListingDates, LaterAttemptsFindADateWithATime) {
  // Without a link count the line is searched: the first date has no time
  // beside it, so the search goes on after it.
  const std::string line = "-rw-r--r-- bob staff 1234 Feb 01 2019 copied Mar 03 2021 10:30 x";
  EXPECT_EQ(parser.GetLineTime(line), Utc(2021, 3, 3, 10, 30));
  EXPECT_EQ(parser.layout().monthColumn, At(line, "Mar"));
}

TEST_F(ListingDates, TimeBeforeTheDate) {
  EXPECT_EQ(parser.GetLineTime("-rw-r--r-- 1 bob staff 1234 10:30 15 Jan 2002 x"),
            Utc(2002, 1, 15, 10, 30));
}

TEST_F(ListingDates, FindMonthTakesTheFirstOccurrenceOfEachMonth) {
  // "mar" in "grammar" has no separators around it; only that first one counts.
  EXPECT_EQ(tallow::FindMonth("grammar x Mar 02 2020 y"), kNoColumn);
  EXPECT_EQ(tallow::FindMonth("x dec JAN 02 2020 y"), 6);  // calendar order: Jan before Dec
  EXPECT_EQ(tallow::FindMonth("Jan 02 2020"), kNoColumn);  // column 0 is never a month
}

TEST_F(ListingDates, DatesFarRightCountAsUndated) {
  const std::string line =
      "-rw-r--r-- 1 bob staff 1234" + std::string(1000, ' ') + "Jan 02 10:30 x";
  parser.DetectDateLayout(line);
  parser.GetDateSpan();
  EXPECT_EQ(parser.layout().dateStart, kNoColumn);
}

TEST_F(ListingDates, YearlessDatesLieWithinHalfAYearOfNow) {
  // Servers show the time instead of the year for entries of the last six
  // months and for slightly future ones.
  struct Case {
    int64_t now;
    const char* date;
    int64_t time;
  } cases[] = {
      {Utc(2024, 6, 15, 12, 0), "Jun 25 11:00", Utc(2024, 6, 25, 11, 0)},  // ten days ahead
      {Utc(2024, 6, 15, 12, 0), "Dec 10 13:00", Utc(2024, 12, 10, 13, 0)},
      {Utc(2024, 6, 15, 12, 0), "Dec 20 13:00", Utc(2023, 12, 20, 13, 0)},
      {Utc(2025, 1, 10, 8, 0), "Dec 31 23:00", Utc(2024, 12, 31, 23, 0)},
      {Utc(2025, 1, 10, 8, 0), "Jan 20 23:00", Utc(2025, 1, 20, 23, 0)},
      {Utc(2024, 12, 28, 8, 0), "Jan 07 09:00", Utc(2025, 1, 7, 9, 0)},  // ahead, past New Year
      {Utc(2024, 12, 28, 8, 0), "Jul 01 09:00", Utc(2024, 7, 1, 9, 0)},
      {Utc(2024, 3, 1, 8, 0), "Feb 29 09:00", Utc(2024, 2, 29, 9, 0)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.date);
    now = c.now;
    for (const std::string& line : {"-rw-r--r-- 1 bob staff 1234 " + std::string(c.date) + " x",
                                    "-rw-r--r-- bob staff 1234 " + std::string(c.date) + " x"}) {
      EXPECT_EQ(parser.GetLineTime(line), c.time) << line;
    }
  }
}

TEST_F(ListingDates, DaysTheCalendarLacksGiveNoTime) {
  EXPECT_EQ(parser.GetLineTime("-rw-r--r-- 1 bob staff 1234 Feb 30  2020 x"), 0);
  EXPECT_EQ(parser.GetLineTime("-rw-r--r-- 1 bob staff 1234 Feb 29  2021 x"), 0);
  EXPECT_EQ(parser.GetLineTime("-rw-r--r-- 1 bob staff 1234 Apr 31  2021 x"), 0);
  EXPECT_EQ(parser.GetLineTime("02-30-21  10:00AM                 1234 x.txt"), 0);
  // 24:00 is the midnight that ends the day.
  EXPECT_EQ(parser.GetLineTime("-rw-r--r-- 1 bob staff 1234 Jan 15 24:00 x"),
            Utc(2024, 1, 16, 0, 0));
}

TEST_F(ListingDates, DosFieldsOutOfRangeFallBack) {
  // Month 13, day 32, hour 25 PM and minute 61 become 1, 1, 1 and 0.
  EXPECT_EQ(parser.GetLineTime("13-32-02  25:61PM                 1234 x.txt"),
            Utc(2002, 1, 1, 1, 0));
}

TEST_F(ListingDates, LocalTimeFollowsTheTimeZoneAndItsSummerTime) {
  UseTimeZone("CET-1CEST,M3.5.0,M10.5.0/3");
  EXPECT_EQ(parser.GetLineTime("01-15-20  12:00PM                 1234 x.txt"),
            Utc(2020, 1, 15, 11, 0));
  EXPECT_EQ(parser.GetLineTime("07-01-20  12:00PM                 1234 x.txt"),
            Utc(2020, 7, 1, 10, 0));
  // Half past midnight of New Year's Day here is still the old year in UTC.
  now = Utc(2024, 12, 31, 23, 30);
  EXPECT_EQ(parser.GetLineTime("-rw-r--r-- 1 bob staff 1234 Jan 01 00:10 x"),
            Utc(2024, 12, 31, 23, 10));
}

}  // namespace
