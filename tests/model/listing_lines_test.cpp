// How a listing is cut into lines, which lines can be entries, which entries
// are folders, and which names may become paths.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/ListingParser.h"

namespace {

using Lines = std::vector<std::string_view>;

TEST(ListingLines, CrAndLfEachEndALineAndEmptyLinesAreDropped) {
  EXPECT_EQ(tallow::ListingLines("total 8\r\nfirst\r\n\r\nsecond\nthird\rfourth\r\n"),
            (Lines{"total 8", "first", "second", "third", "fourth"}));
}

TEST(ListingLines, TextAfterTheLastLineEndIsNotALine) {
  EXPECT_EQ(tallow::ListingLines("whole\r\ncut off mid-li"), (Lines{"whole"}));
  EXPECT_TRUE(tallow::ListingLines("no line end at all").empty());
}

TEST(ListingLines, OnlyLinesLongerThan34CharactersAreEntries) {
  EXPECT_FALSE(tallow::IsEntryLine("total 1234"));
  EXPECT_FALSE(tallow::IsEntryLine(std::string(34, 'x')));
  EXPECT_TRUE(tallow::IsEntryLine(std::string(35, 'x')));
  // A real entry is never that short: the shortest DOS line with a one-letter name has 40.
  EXPECT_TRUE(tallow::IsEntryLine("07-25-02  10:30PM       <DIR>          a"));
}

TEST(ListingLines, FolderFlag) {
  EXPECT_TRUE(tallow::IsFolderLine("drwxr-xr-x   2 ftp      ftp           512 Jan 15 10:30 pub"));
  EXPECT_TRUE(tallow::IsFolderLine("Drwxr-xr-x   2 ftp      ftp           512 Jan 15 10:30 pub"));
  EXPECT_FALSE(
      tallow::IsFolderLine("lrwxrwxrwx   1 ftp      ftp            11 Jan 15 10:30 l -> d"));
  EXPECT_FALSE(tallow::IsFolderLine("-rw-r--r--   1 ftp      ftp          1234 Jan  5  2001 f"));
  EXPECT_FALSE(tallow::IsFolderLine("07-25-02  10:30PM       <DiR>          Incoming"));
  EXPECT_FALSE(tallow::IsFolderLine(""));
}

TEST(ListingLines, NamesThatMayBecomePathComponents) {
  for (const char* good :
       {"a", "name with space.txt", "...", "..x", "caf\xE9", "link.txt -> hello.txt"}) {
    EXPECT_TRUE(tallow::IsUsableListingName(good)) << good;
  }
  const std::vector<std::string> bad = {"",       ".",    "..", "a/b",
                                        "../etc", "a\\b", "/",  std::string("a\0b", 3)};
  for (const std::string& name : bad) {
    EXPECT_FALSE(tallow::IsUsableListingName(name)) << name;
  }
}

}  // namespace
