// Learning the size column of listing lines that are not in the standard Unix
// long format from the server's SIZE answers, per listing.
#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "model/ListingParser.h"
#include "tests/support/ListingFixtures.h"

namespace {

using tallow::ListingParser;
using tallow::test::FakeServerSizes;

// A server whose group names hold blanks: sizes right-aligned in eight
// columns, ending at column 45.
std::string GroupLine(int64_t size, const std::string& name) {
  char line[160];
  snprintf(line, sizeof line, "-rw-r--r--    1 owner    domain users %8lld Jan 02  2020 %s",
           static_cast<long long>(size), name.c_str());
  return line;
}
constexpr tallow::Column kGroupSizeEnd = 45;

// The same server left-aligning sizes in twelve columns after a blank at column 31.
std::string LeftAlignedLine(int64_t size, const std::string& name) {
  char line[160];
  snprintf(line, sizeof line, "-rw-r--r-- 1 owner domain users %-12lld Jan 02  2020 %s",
           static_cast<long long>(size), name.c_str());
  return line;
}
constexpr tallow::Column kLeftAlignedSizeStart = 31;

class ListingSizeColumn : public ::testing::Test {
 protected:
  // Passes one file line through the parser as the file list does.
  int64_t Size(const std::string& line, const std::string& name, int64_t trueSize) {
    server.sizes["/pub/" + name] = trueSize;
    return parser.GetLineSize("/pub/" + name, line, server).size;
  }

  ListingParser parser{[] { return int64_t{1718452800}; }};
  FakeServerSizes server;
};

TEST_F(ListingSizeColumn, AsksUntilTheEndColumnRepeatsThenReadsTheLines) {
  const int64_t sizes[] = {1234, 56789, 100, 4096000};
  for (int i = 0; i < 4; ++i) {
    const std::string name = "f" + std::to_string(i);
    EXPECT_EQ(Size(GroupLine(sizes[i], name), name, sizes[i]), sizes[i]);
    EXPECT_EQ(parser.sizeColumn().sizeColumnKnown, i == 3);
  }
  EXPECT_EQ(server.asked, (std::vector<std::string>{"/pub/f0", "/pub/f1", "/pub/f2", "/pub/f3"}));
  EXPECT_FALSE(parser.sizeColumn().sizeByStart);
  EXPECT_EQ(parser.sizeColumn().sizeEndColumn, kGroupSizeEnd);

  // From now on the lines of this listing give their sizes alone, whatever
  // the server would say; a size too wide for the column moves its end, and
  // that line is asked about.
  server.asked.clear();
  EXPECT_EQ(parser.GetLineSize("/pub/a", GroupLine(777, "a"), server).size, 777);
  EXPECT_EQ(parser.GetLineSize("/pub/b", GroupLine(5, "b"), server).size, 5);
  EXPECT_TRUE(server.asked.empty());
  server.sizes["/pub/c"] = 6000000000;
  EXPECT_EQ(parser.GetLineSize("/pub/c", GroupLine(6000000000, "c"), server).size, 6000000000);
  EXPECT_EQ(server.asked, std::vector<std::string>{"/pub/c"});
}

TEST_F(ListingSizeColumn, EveryListingLearnsItsOwnColumn) {
  for (int i = 0; i < 4; ++i) {
    const std::string name = "f" + std::to_string(i);
    Size(GroupLine(3000 + i, name), name, 3000 + i);
  }
  ASSERT_TRUE(parser.sizeColumn().sizeColumnKnown);
  // Another folder, whose widest size is 1 TB: its columns lie further right.
  // Read at the column learned before, the day of the month would pass for
  // the size of every line.
  auto wideLine = [](int64_t size, const std::string& name) {
    char line[160];
    snprintf(line, sizeof line, "-rw-r--r--    1 owner    domain users %13lld Jan 12  2020 %s",
             static_cast<long long>(size), name.c_str());
    return std::string(line);
  };
  server.asked.clear();
  const int64_t sizes[] = {5242880, 0, 1099511627776, 77777, 123456};
  for (int i = 0; i < 5; ++i) {
    const std::string path = "/big/g" + std::to_string(i);
    server.sizes[path] = sizes[i];
    EXPECT_EQ(parser.GetLineSize(path, wideLine(sizes[i], "g"), server).size, sizes[i]);
  }
  EXPECT_EQ(server.asked.size(), 5u);  // 0 teaches nothing; the end repeats on the last three
  EXPECT_TRUE(parser.sizeColumn().sizeColumnKnown);
  // The next listing of any folder starts over.
  parser.BeginListing();
  EXPECT_FALSE(parser.sizeColumn().sizeColumnKnown);
}

TEST_F(ListingSizeColumn, AServerWithoutSizeIsAskedThreeTimesPerListing) {
  for (int listing = 0; listing < 2; ++listing) {
    parser.BeginListing();
    server.asked.clear();
    for (int i = 0; i < 100; ++i) {
      const std::string name = "f" + std::to_string(i);
      EXPECT_EQ(parser.GetLineSize("/pub/" + name, GroupLine(1000 + i, name), server).size, -1);
    }
    EXPECT_EQ(server.asked.size(), 3u);
  }
  // One answer shows the server knows SIZE: later refusals are about their file.
  parser.BeginListing();
  server.asked.clear();
  server.sizes["/pub/f0"] = 1000;
  for (int i = 0; i < 10; ++i) {
    const std::string name = "f" + std::to_string(i);
    parser.GetLineSize("/pub/" + name, GroupLine(1000 + i, name), server);
  }
  EXPECT_EQ(server.asked.size(), 10u);
}

TEST_F(ListingSizeColumn, LeftAlignedSizesAreLearnedByTheirStartColumn) {
  const int64_t sizes[] = {12, 3456, 789012, 34567890};
  for (int i = 0; i < 4; ++i) {
    const std::string name = "f" + std::to_string(i);
    Size(LeftAlignedLine(sizes[i], name), name, sizes[i]);
  }
  ASSERT_TRUE(parser.sizeColumn().sizeColumnKnown);
  EXPECT_TRUE(parser.sizeColumn().sizeByStart);
  EXPECT_EQ(parser.sizeColumn().sizeStartColumn, kLeftAlignedSizeStart);
  server.asked.clear();
  EXPECT_EQ(parser.GetLineSize("/pub/x", LeftAlignedLine(5555555, "x"), server).size, 5555555);
  EXPECT_TRUE(server.asked.empty());
}

TEST_F(ListingSizeColumn, EndColumnWinsWhenBothRepeatOnTheSameLine) {
  for (int i = 0; i < 4; ++i) {
    const std::string name = "f" + std::to_string(i);
    Size(GroupLine(3000 + i, name), name, 3000 + i);  // equal widths: start and end repeat
  }
  ASSERT_TRUE(parser.sizeColumn().sizeColumnKnown);
  EXPECT_FALSE(parser.sizeColumn().sizeByStart);
  EXPECT_EQ(parser.sizeColumn().sizeStartRepeats, 3);
  EXPECT_EQ(parser.sizeColumn().sizeEndRepeats, 3);
}

TEST_F(ListingSizeColumn, RepeatsCountAgainstThePreviousLineNotInARow) {
  // End columns 45, 45, 46, 45, 45, 45: repeats on lines 2, 5 and 6.
  auto shiftedLine = [](int64_t size) {
    char line[160];
    snprintf(line, sizeof line, "-rw-r--r--    1 owner    domain users  %8lld Jan 02  2020 s",
             static_cast<long long>(size));
    return std::string(line);
  };
  Size(GroupLine(1111, "a"), "a", 1111);
  Size(GroupLine(2222, "b"), "b", 2222);
  Size(shiftedLine(3333), "s", 3333);
  Size(GroupLine(4444, "c"), "c", 4444);
  Size(GroupLine(5555, "d"), "d", 5555);
  EXPECT_FALSE(parser.sizeColumn().sizeColumnKnown);
  Size(GroupLine(6666, "e"), "e", 6666);
  EXPECT_TRUE(parser.sizeColumn().sizeColumnKnown);
  EXPECT_FALSE(parser.sizeColumn().sizeByStart);
  EXPECT_EQ(parser.sizeColumn().sizeEndRepeats, 3);
  EXPECT_EQ(parser.sizeColumn().sizeEndColumn, kGroupSizeEnd);
}

TEST_F(ListingSizeColumn, SmallFilesAndFailedQueriesTeachNothing) {
  for (int i = 0; i < 6; ++i) {
    const std::string name = "tiny" + std::to_string(i);
    EXPECT_EQ(Size(GroupLine(5, name), name, 5), 5);
  }
  // The server refuses SIZE; " -1 " in the name must not pass for the size.
  for (int i = 0; i < 6; ++i) {
    const std::string name = "x -1 y" + std::to_string(i);
    EXPECT_EQ(Size(GroupLine(4321, name), name, -1), -1);
  }
  EXPECT_EQ(server.asked.size(), 12u);
  EXPECT_FALSE(parser.sizeColumn().sizeColumnKnown);
  EXPECT_EQ(parser.sizeColumn().sizeEndRepeats, 0);
  EXPECT_EQ(parser.sizeColumn().sizeStartRepeats, 0);
}

TEST_F(ListingSizeColumn, ANumberInsideTheDateIsNotTakenForTheSize) {
  // Day-first dates before the size: the year 2020 reads " 2020 " first.
  const std::string line = "-rw-r--r-- owner  02 Jan 2020  2020 notes.txt";
  Size(line, "notes.txt", 2020);
  EXPECT_EQ(parser.sizeColumn().sizeStartColumn, static_cast<tallow::Column>(line.rfind(" 2020 ")));
}

TEST_F(ListingSizeColumn, ResetForgetsTheColumnUntilLearnedAnew) {
  for (int i = 0; i < 4; ++i) {
    const std::string name = "f" + std::to_string(i);
    Size(GroupLine(3000 + i, name), name, 3000 + i);
  }
  ASSERT_TRUE(parser.sizeColumn().sizeColumnKnown);
  parser.Reset();
  server.asked.clear();
  for (int i = 0; i < 5; ++i) {
    const std::string name = "g" + std::to_string(i);
    Size(GroupLine(2000 + i, name), name, 2000 + i);
  }
  EXPECT_EQ(server.asked.size(), 4u);
  EXPECT_TRUE(parser.sizeColumn().sizeColumnKnown);
}

TEST_F(ListingSizeColumn, SizeQueryPathsUseSlashesFromTheRoot) {
  parser.GetLineSize("\\pub\\a.txt", GroupLine(50, "a.txt"), server);
  parser.GetLineSize("pub/b.txt", GroupLine(50, "b.txt"), server);
  parser.GetLineSize("/pub/c.txt", GroupLine(50, "c.txt"), server);
  EXPECT_EQ(server.asked, (std::vector<std::string>{"/pub/a.txt", "/pub/b.txt", "/pub/c.txt"}));
}

TEST_F(ListingSizeColumn, DosLinesNeverAsk) {
  const tallow::SizeAndTime st = parser.GetLineSize(
      "/pub/report.txt", "07-25-02  10:30AM                 1234 report.txt", server);
  EXPECT_EQ(st.size, 1234);
  EXPECT_NE(st.time, 0);
  EXPECT_TRUE(server.asked.empty());
}

TEST_F(ListingSizeColumn, AnUndatedLineAlwaysTakesTheServersAnswer) {
  // The learned column is measured against the date, which this line lacks.
  const std::string undated = "-rw-r--r--   1 owner    group        98765 no date here";
  EXPECT_EQ(Size(undated, "no date here", 98765), 98765);
  for (int i = 0; i < 4; ++i) {
    const std::string name = "f" + std::to_string(i);
    Size(GroupLine(3000 + i, name), name, 3000 + i);
  }
  ASSERT_TRUE(parser.sizeColumn().sizeColumnKnown);
  server.asked.clear();
  EXPECT_EQ(Size(undated, "no date here", 98765), 98765);
  EXPECT_EQ(server.asked, std::vector<std::string>{"/pub/no date here"});
}

}  // namespace
