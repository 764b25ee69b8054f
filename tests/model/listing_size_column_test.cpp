// Learning the size column of a server's listing lines from its SIZE answers.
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

// A vsftpd line: sizes right-aligned in eight columns, ending at column 41.
std::string VsftpdLine(int64_t size, const std::string& name) {
  char line[160];
  snprintf(line, sizeof line, "-rw-r--r--    1 1001     1001     %8lld Jan 02  2020 %s",
           static_cast<long long>(size), name.c_str());
  return line;
}
constexpr tallow::Column kVsftpdSizeEnd = 41;

// A server that left-aligns sizes in twelve columns after a blank at column 26.
std::string LeftAlignedLine(int64_t size, const std::string& name) {
  char line[160];
  snprintf(line, sizeof line, "-rw-r--r-- 1 owner group  %-12lld Jan 02  2020 %s",
           static_cast<long long>(size), name.c_str());
  return line;
}
constexpr tallow::Column kLeftAlignedSizeStart = 25;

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
    EXPECT_EQ(Size(VsftpdLine(sizes[i], name), name, sizes[i]), sizes[i]);
    EXPECT_EQ(parser.sizeColumn().sizeColumnKnown, i == 3);
  }
  EXPECT_EQ(server.asked, (std::vector<std::string>{"/pub/f0", "/pub/f1", "/pub/f2", "/pub/f3"}));
  EXPECT_FALSE(parser.sizeColumn().sizeByStart);
  EXPECT_EQ(parser.sizeColumn().sizeEndColumn, kVsftpdSizeEnd);

  // From now on the line alone gives the size, whatever the server would say,
  // in any folder, for sizes of any width.
  server.asked.clear();
  EXPECT_EQ(parser.GetLineSize("/other/a", VsftpdLine(777, "a"), server).size, 777);
  EXPECT_EQ(parser.GetLineSize("/other/b", VsftpdLine(5, "b"), server).size, 5);
  EXPECT_EQ(parser.GetLineSize("/other/c", VsftpdLine(6000000000, "c"), server).size, 6000000000);
  EXPECT_EQ(parser.GetLineSize("/other/d", VsftpdLine(123456789012, "d"), server).size,
            123456789012);
  EXPECT_TRUE(server.asked.empty());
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
    Size(VsftpdLine(3000 + i, name), name, 3000 + i);  // equal widths: start and end repeat
  }
  ASSERT_TRUE(parser.sizeColumn().sizeColumnKnown);
  EXPECT_FALSE(parser.sizeColumn().sizeByStart);
  EXPECT_EQ(parser.sizeColumn().sizeStartRepeats, 3);
  EXPECT_EQ(parser.sizeColumn().sizeEndRepeats, 3);
}

TEST_F(ListingSizeColumn, RepeatsCountAgainstThePreviousLineNotInARow) {
  // End columns 41, 41, 42, 41, 41, 41: repeats on lines 2, 5 and 6.
  auto shiftedLine = [](int64_t size) {
    char line[160];
    snprintf(line, sizeof line, "-rw-r--r--    1 1001     1001      %8lld Jan 02  2020 s",
             static_cast<long long>(size));
    return std::string(line);
  };
  Size(VsftpdLine(1111, "a"), "a", 1111);
  Size(VsftpdLine(2222, "b"), "b", 2222);
  Size(shiftedLine(3333), "s", 3333);
  Size(VsftpdLine(4444, "c"), "c", 4444);
  Size(VsftpdLine(5555, "d"), "d", 5555);
  EXPECT_FALSE(parser.sizeColumn().sizeColumnKnown);
  Size(VsftpdLine(6666, "e"), "e", 6666);
  EXPECT_TRUE(parser.sizeColumn().sizeColumnKnown);
  EXPECT_FALSE(parser.sizeColumn().sizeByStart);
  EXPECT_EQ(parser.sizeColumn().sizeEndRepeats, 3);
  EXPECT_EQ(parser.sizeColumn().sizeEndColumn, kVsftpdSizeEnd);
}

TEST_F(ListingSizeColumn, SmallFilesAndFailedQueriesTeachNothing) {
  for (int i = 0; i < 6; ++i) {
    const std::string name = "tiny" + std::to_string(i);
    EXPECT_EQ(Size(VsftpdLine(5, name), name, 5), 5);
  }
  // The server refuses SIZE; " -1 " in the name must not pass for the size.
  for (int i = 0; i < 6; ++i) {
    const std::string name = "x -1 y" + std::to_string(i);
    EXPECT_EQ(Size(VsftpdLine(4321, name), name, -1), -1);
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
    Size(VsftpdLine(3000 + i, name), name, 3000 + i);
  }
  ASSERT_TRUE(parser.sizeColumn().sizeColumnKnown);
  parser.Reset();
  server.asked.clear();
  for (int i = 0; i < 5; ++i) {
    const std::string name = "g" + std::to_string(i);
    Size(VsftpdLine(2000 + i, name), name, 2000 + i);
  }
  EXPECT_EQ(server.asked.size(), 4u);
  EXPECT_TRUE(parser.sizeColumn().sizeColumnKnown);
}

TEST_F(ListingSizeColumn, SizeQueryPathsUseSlashesFromTheRoot) {
  parser.GetLineSize("\\pub\\a.txt", VsftpdLine(50, "a.txt"), server);
  parser.GetLineSize("pub/b.txt", VsftpdLine(50, "b.txt"), server);
  parser.GetLineSize("/pub/c.txt", VsftpdLine(50, "c.txt"), server);
  EXPECT_EQ(server.asked, (std::vector<std::string>{"/pub/a.txt", "/pub/b.txt", "/pub/c.txt"}));
}

TEST_F(ListingSizeColumn, DosLinesNeverAsk) {
  const tallow::SizeAndTime st = parser.GetLineSize(
      "/pub/report.txt", "07-25-02  10:30AM                 1234 report.txt", server);
  EXPECT_EQ(st.size, 1234);
  EXPECT_NE(st.time, 0);
  EXPECT_TRUE(server.asked.empty());
}

TEST_F(ListingSizeColumn, AnUndatedLineTakesTheServersAnswerOrNothing) {
  const std::string undated = "-rw-r--r--   1 owner    group        98765 no date here";
  EXPECT_EQ(Size(undated, "no date here", 98765), 98765);
  for (int i = 0; i < 4; ++i) {
    const std::string name = "f" + std::to_string(i);
    Size(VsftpdLine(3000 + i, name), name, 3000 + i);
  }
  ASSERT_TRUE(parser.sizeColumn().sizeColumnKnown);
  EXPECT_EQ(parser.GetLineSize("/pub/u", undated, server).size, -1);
}

}  // namespace
