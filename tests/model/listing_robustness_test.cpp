// Listings are untrusted server text: scattered line breaks, tabs and bytes,
// and lines cut at any point, must never break the parser. Besides not
// crashing, every result must stay inside the line it came from.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <iterator>
#include <limits>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "model/ListingParser.h"

namespace {

using tallow::Column;
using tallow::kNoColumn;
using tallow::ListingParser;

const std::vector<std::string> kSamples = {
    "drwxr-xr-x    2 1001     1001         4096 Mar 05 09:07 pub",
    "-rw-r--r--    1 1001     1001            6 Jan 02  2020 hello.txt",
    "lrwxrwxrwx    1 1001     1001            9 Dec 12 17:28 link.txt -> hello.txt",
    "-rw-r--r--    1 ftpuser    ftpgroup         1234 Jan  2  2020 two words.txt",
    "-rw-r--r--   1 ftp      ftp         20480 Apr 30 18:45 clip:01.wav",
    "-rw-r--r--  1 bob  staff  1234 Jan 15 10:30 PM evening.txt",
    "-rw-r--r--  1 bob  staff  1234 2002-15-Jan 10:30 ydm.txt",
    "-rw-r--r--  1 bob  staff  1234 15-Jan-2002 10:30 dmy.txt",
    "-rw-r--r--    1 owner    domain users     1234 Jan 02  2020 grouped.txt",
    "-rw-r--r--    1 root     root     2199023255552 Jun 10 10:30 Scan Jan 5 2021.pdf",
    "07-25-02  10:30PM       <DIR>          Incoming",
    "03-15-24  09:07AM          12345678901 big.iso",
    "total 12",
};

constexpr int64_t kNow = 1718452800;  // 15 June 2024

// Answers SIZE with numbers that do and do not occur in the lines.
class ArbitrarySizes : public tallow::RemoteSizeSource {
 public:
  explicit ArbitrarySizes(std::mt19937& rng) : rng_(rng) {}
  int64_t QueryRemoteSize(const std::string&) override {
    static constexpr int64_t kAnswers[] = {-1,   0,    5,    6,
                                           1234, 2020, 4096, std::numeric_limits<int64_t>::max()};
    ++asked;
    return kAnswers[rng_() % std::size(kAnswers)];
  }
  int asked = 0;

 private:
  std::mt19937& rng_;
};

class ListingRobustness : public ::testing::Test {
 protected:
  void SetUp() override {
    // `learned` knows the size column of a server whose groups hold blanks;
    // `learning` starts from nothing.
    struct : tallow::RemoteSizeSource {
      int64_t QueryRemoteSize(const std::string& path) override {
        return std::stoll(path.substr(5));  // "/pub/1234"
      }
    } groupSizes;
    for (int64_t size : {1111, 22222, 333333, 4444444}) {
      char line[120];
      snprintf(line, sizeof line, "-rw-r--r--    1 owner    domain users %8lld Jan 02  2020 f",
               static_cast<long long>(size));
      learned.GetLineSize("/pub/" + std::to_string(size), line, groupSizes);
    }
    ASSERT_TRUE(learned.sizeColumn().sizeColumnKnown);
  }

  // Checks a copy in a buffer of exactly its size, so that the address
  // sanitizer sees any read past the end of the line.
  void ExpectSoundResults(std::string_view text) {
    const auto buffer = std::make_unique<char[]>(text.size());
    std::copy(text.begin(), text.end(), buffer.get());
    const std::string_view line(buffer.get(), text.size());

    tallow::IsDosLine(line);
    tallow::IsFolderLine(line);
    const std::string name = tallow::GetLineName(line);
    EXPECT_NE(line.find(name), std::string_view::npos) << "name outside the line";

    tallow::DateLayout layout = tallow::DetectDateLayout(line);
    const Column length = static_cast<Column>(line.size());
    for (Column column :
         {layout.yearColumn, layout.monthColumn, layout.dayColumn, layout.hourColumn,
          layout.minuteColumn, layout.ampmColumn, layout.dateStart, layout.dateEnd}) {
      EXPECT_TRUE(column >= kNoColumn && column <= length) << column << " in " << line;
    }
    if (layout.dateFound) {
      EXPECT_NE(tallow::MonthNumberAt(line, layout.monthColumn), 0);
    }
    tallow::GetDateSpan(layout);
    if (layout.dateStart != kNoColumn) {
      EXPECT_LT(layout.dateStart, layout.dateEnd);
      EXPECT_LE(layout.dateEnd, length);
    }

    // DOS and standard Unix long lines give their sizes: SIZE is never asked.
    tallow::UnixLongLine fields;
    const bool sizeInLine = tallow::IsDosLine(line) || tallow::ReadUnixLongLine(line, fields);
    const int askedBefore = sizes.asked;
    EXPECT_GE(learning.GetLineSize("/pub/x", line, sizes).size, -1);
    EXPECT_GE(learned.GetLineSize("/pub/x", line, sizes).size, -1);
    if (sizeInLine) {
      EXPECT_EQ(sizes.asked, askedBefore) << "SIZE asked for " << line;
    }
  }

  std::mt19937 rng{20240615};
  ArbitrarySizes sizes{rng};
  ListingParser learning{[] { return kNow; }};
  ListingParser learned{[] { return kNow; }};
};

std::string Scatter(std::string text, std::mt19937& rng) {
  static constexpr char kBreakers[] = {'\r', '\n', '\t', ' ', ':', '\0'};
  const int changes = 1 + static_cast<int>(rng() % 6);
  for (int i = 0; i < changes; ++i) {
    const size_t at = text.empty() ? 0 : rng() % (text.size() + 1);
    switch (rng() % 4) {
      case 0:
        text.insert(at, 1, kBreakers[rng() % std::size(kBreakers)]);
        break;
      case 1:
        text.insert(at, 1, static_cast<char>(rng() % 256));
        break;
      case 2:
        if (at < text.size()) text[at] = static_cast<char>(rng() % 256);
        break;
      default:
        text.erase(at, rng() % 8);
        break;
    }
  }
  return text;
}

TEST_F(ListingRobustness, ScatteredBreaksTabsAndBytes) {
  for (int round = 0; round < 4000; ++round) {
    std::string listing;
    for (int i = 0; i < 3; ++i) listing += Scatter(kSamples[rng() % kSamples.size()], rng) + "\r\n";
    for (std::string_view line : tallow::ListingLines(listing)) {
      ASSERT_FALSE(line.empty());
      ASSERT_EQ(line.find_first_of("\r\n"), std::string_view::npos);
      ExpectSoundResults(line);
    }
    ExpectSoundResults(listing);  // the whole text as one line
  }
}

TEST_F(ListingRobustness, LinesCutAtEveryLength) {
  for (const std::string& sample : kSamples) {
    for (size_t length = 0; length <= sample.size(); ++length) {
      ExpectSoundResults(std::string_view(sample).substr(0, length));
      ExpectSoundResults(std::string_view(sample).substr(length));
    }
  }
}

}  // namespace
