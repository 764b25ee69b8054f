// The Find Files search over a device tree: the name pattern, subfolders,
// the date, size and text filters, the size texts, Stop, and folders that
// cannot be read.
#include <fcntl.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "model/FileSearch.h"
#include "platform/FileTimes.h"
#include "tests/support/TempFolder.h"

// Criteria are written with designated initializers; the members left out keep
// their defaults on purpose.
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"

namespace tallow {
namespace {

namespace fs = std::filesystem;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::UnorderedElementsAre;

// Fixture whose sandbox is the device being searched. outcome keeps what the last Find returned,
// so a test can check it after comparing the results.
class FileSearchTest : public ::testing::Test {
 protected:
  // Writes a file below the device root, making its folders first.
  void Put(const std::string& relative, const std::string& bytes) const {
    // The path given is relative and uses "/", e.g. "Docs/folder.txt/d.txt"; Docs and folder.txt
    // are made before the file is written.
    test::MakeFolders(fs::path(sandbox.Device(relative)).parent_path().string());
    test::WriteFile(sandbox.Device(relative), bytes);
  }

  // Every result as "folder\name", in the order found.
  std::vector<std::string> Find(const SearchCriteria& criteria) {
    std::vector<std::string> found;
    // keepGoing always answers true, so the search runs to its end. A result is its folder, a
    // backslash and its name: folder "\\sub" with "report.txt" gives "\\sub\\report.txt", and a
    // root file, whose folder is empty, gives "\\a.txt".
    outcome = RunFileSearch(
        criteria, [&](const FoundFile& f) { found.push_back(f.folder + "\\" + f.name); },
        [] { return true; });
    return found;
  }

  test::Sandbox sandbox;
  SearchOutcome outcome = SearchOutcome::Finished;
};

TEST_F(FileSearchTest, PatternIsTrimmedAndFoldersAreNeverResults) {
  Put("a.txt", "a");
  Put("b.doc", "b");
  Put("Docs/c.TXT", "c");
  // The folder folder.txt matches *.txt but is never a result itself; the files inside it still
  // are.
  test::MakeFolders(sandbox.Device("Docs/folder.txt/inner"));
  Put("Docs/folder.txt/d.txt", "d");

  EXPECT_THAT(Find({.pattern = "  *.txt  "}),
              UnorderedElementsAre("\\a.txt", "\\Docs\\c.TXT", "\\Docs\\folder.txt\\d.txt"));
  EXPECT_EQ(outcome, SearchOutcome::Finished);
  // A name without wild cards matches that name, letters in any case.
  EXPECT_THAT(Find({.pattern = "C.txt", .lookIn = "\\Docs"}), ElementsAre("\\Docs\\c.TXT"));

  // Each of these patterns is blank once trimmed, so the search returns EmptyPattern before
  // keepGoing is ever asked.
  for (const char* blank : {"", "   ", " \t "}) {
    bool asked = false;
    EXPECT_EQ(RunFileSearch(
                  {.pattern = blank}, [](const FoundFile&) {}, [&] { return asked = true; }),
              SearchOutcome::EmptyPattern);
    EXPECT_FALSE(asked) << "an empty pattern searches nothing";
  }
}

TEST_F(FileSearchTest, SubfoldersAreSearchedInPreOrderOrNotAtAll) {
  for (const char* file : {"top.txt", "a/1.txt", "a/b/2.txt", "a/b/c/3.txt", "z/4.txt"})
    Put(file, "x");

  // Without lookIn's subfolder limit, a folder's own files come before its subfolders, and each
  // subfolder's whole tree is done before its next sibling. Only the order of siblings a and z is
  // left to the file system.
  const std::vector<std::string> found = Find({.pattern = "*.txt", .lookIn = "\\"});
  // Each folder's subfolders directly after it; siblings in the file system's order.
  const std::vector<std::string> aFirst = {"\\top.txt", "\\a\\1.txt", "\\a\\b\\2.txt",
                                           "\\a\\b\\c\\3.txt", "\\z\\4.txt"};
  const std::vector<std::string> zFirst = {"\\top.txt", "\\z\\4.txt", "\\a\\1.txt", "\\a\\b\\2.txt",
                                           "\\a\\b\\c\\3.txt"};
  EXPECT_TRUE(found == aFirst || found == zFirst) << ::testing::PrintToString(found);

  // With includeSubfolders false only lookIn itself is searched. Without a lookIn the device root
  // is used, which gives just top.txt.
  EXPECT_THAT(Find({.pattern = "*.txt", .lookIn = "\\a", .includeSubfolders = false}),
              ElementsAre("\\a\\1.txt"));
  EXPECT_THAT(Find({.pattern = "*", .includeSubfolders = false}), ElementsAre("\\top.txt"));
}

TEST_F(FileSearchTest, ResultsCarryNameSizeAndFolder) {
  Put("sub/report.txt", std::string(1500, 'r'));
  Put("root.txt", "");
  std::vector<FoundFile> found;
  // root.txt comes before report.txt because the root's files are searched before its subfolder
  // sub.
  RunFileSearch(
      {.pattern = "*.txt"}, [&](const FoundFile& f) { found.push_back(f); }, [] { return true; });
  ASSERT_EQ(found.size(), 2u);
  EXPECT_EQ(found[0].name, "root.txt");
  EXPECT_EQ(found[0].folder, "") << "the device root is the empty folder";
  EXPECT_EQ(found[1].name, "report.txt");
  EXPECT_EQ(found[1].folder, "\\sub");
  EXPECT_EQ(found[1].size, 1500u);
}

TEST(FindSizeText, KilobytesRoundedAndNeverZeroForAFileWithBytes) {
  // Sizes are shown as kilobytes rounded half up, except that a file with any bytes shows at least
  // 1KB. 499 bytes would round to 0 and shows 1KB, 1499 gives 1KB, 1500 gives 2KB, 999500 gives
  // 1000KB, and 0 bytes stays 0KB.
  const std::pair<uint64_t, const char*> cases[] = {
      {0, "0KB"},         {1, "1KB"},          {499, "1KB"},
      {500, "1KB"},       {1499, "1KB"},       {1500, "2KB"},
      {999'499, "999KB"}, {999'500, "1000KB"}, {5'000'000'000, "5000000KB"},  // above 4 GB: no wrap
  };
  for (const auto& [bytes, text] : cases) EXPECT_EQ(FoundSizeText(bytes), text) << bytes;
}

TEST_F(FileSearchTest, SizeConditionsCompareWholeSizes) {
  Put("empty.txt", "");
  Put("one.txt", "1");
  Put("under.txt", std::string(999, 'u'));
  Put("kilo.txt", std::string(1000, 'k'));
  // A sparse file above 4 GB takes no room; a 32-bit size would see 705032704 bytes.
  const int fd = ::open(sandbox.Device("huge.txt").c_str(), O_CREAT | O_WRONLY, 0644);
  ASSERT_GE(fd, 0);
  ASSERT_EQ(::ftruncate(fd, 5'000'000'000), 0);
  ::close(fd);

  const auto find = [&](SizeCompare compare, uint64_t limit) {
    return Find({.pattern = "*", .size = SizeCondition{compare, limit}});
  };
  // Equal 0 takes only the empty file. Less 1000 takes the sizes 0, 1 and 999 but not 1000.
  // Greater 999 takes 1000 and the huge file.
  EXPECT_THAT(find(SizeCompare::Equal, 0), ElementsAre("\\empty.txt"));
  EXPECT_THAT(find(SizeCompare::Less, 1000),
              UnorderedElementsAre("\\empty.txt", "\\one.txt", "\\under.txt"));
  EXPECT_THAT(find(SizeCompare::Greater, 999), UnorderedElementsAre("\\kilo.txt", "\\huge.txt"));
  EXPECT_THAT(find(SizeCompare::Greater, 4'999'999'999), ElementsAre("\\huge.txt"));
  // huge.txt would fall below 705032705 only if its size were cut to 32 bits, so its absence shows
  // the whole size is compared.
  EXPECT_THAT(find(SizeCompare::Less, 705'032'705),
              ::testing::Not(::testing::Contains("\\huge.txt")));
}

TEST_F(FileSearchTest, DateRangeIncludesItsStartAndExcludesItsEnd) {
  // Times are in seconds. SetFileTimes takes last access, then last write. early.txt gets access
  // t+500 and write t; late.txt gets access t-500 and write t+100.
  const int64_t t = 1'700'000'000;
  Put("early.txt", "e");
  Put("late.txt", "l");
  // Last access and last write differ, so the time kind decides.
  ASSERT_TRUE(platform::SetFileTimes("\\early.txt", t + 500, t));
  ASSERT_TRUE(platform::SetFileTimes("\\late.txt", t - 500, t + 100));

  const auto find = [&](FileTimeKind kind, int64_t from, int64_t to) {
    return Find({.pattern = "*.txt", .date = DateCondition{kind, from, to}});
  };
  // The range includes its start and excludes its end. [t, t+100) holds early's write time t but
  // not late's t+100, which needs an end of t+101.
  EXPECT_THAT(find(FileTimeKind::LastWrite, t, t), IsEmpty()) << "equal ends hold nothing";
  EXPECT_THAT(find(FileTimeKind::LastWrite, t + 100, t + 100), IsEmpty());
  EXPECT_THAT(find(FileTimeKind::LastWrite, t, t + 100), ElementsAre("\\early.txt"));
  EXPECT_THAT(find(FileTimeKind::LastWrite, t, t + 101),
              UnorderedElementsAre("\\early.txt", "\\late.txt"));
  EXPECT_THAT(find(FileTimeKind::LastAccess, t, t + 1000), ElementsAre("\\early.txt"));
  EXPECT_THAT(find(FileTimeKind::LastAccess, t - 500, t), ElementsAre("\\late.txt"));
}

TEST_F(FileSearchTest, TextFilterReadsEachFileAndSkipsWhatItCannotRead) {
  // hit.txt's text comes after zero bytes and differs in case. wide.txt starts with the bytes 0xFF
  // 0xFE and holds hello as 16-bit little-endian units, found only when the third TextQuery field
  // is true.
  Put("hit.txt", std::string("\0\0binary\0", 9) + "HeLLo there");
  Put("miss.txt", "goodbye");
  Put("sub/wide.txt", std::string("\xff\xfe", 2) + std::string("h\0e\0L\0L\0o\0", 10));
  // With a text query the pipe is no match and the search still returns. With the empty text at
  // the end, the pipe is one of the four results.
  ASSERT_EQ(::mkfifo(sandbox.Device("pipe.txt").c_str(), 0644), 0);

  EXPECT_THAT(Find({.pattern = "*.txt", .text = TextQuery{"hello"}}), ElementsAre("\\hit.txt"));
  EXPECT_THAT(Find({.pattern = "*.txt", .text = TextQuery{"hello", false, true}}),
              ElementsAre("\\sub\\wide.txt"));
  // The case-sensitive query misses HeLLo, and the 16-bit file is not read as 8-bit text, so
  // nothing matches.
  EXPECT_THAT(Find({.pattern = "*.txt", .text = TextQuery{"hello", true}}), IsEmpty());
  // An empty text filters nothing.
  EXPECT_EQ(Find({.pattern = "*.txt", .text = TextQuery{""}}).size(), 4u);
}

TEST_F(FileSearchTest, StopKeepsWhatWasFoundAndEndsAtOnce) {
  for (int i = 0; i < 20; ++i) Put("f" + std::to_string(i) + ".txt", "x");
  std::vector<std::string> found;
  int checks = 0;
  // Here keepGoing is asked once per file. Five true answers give five files, and the sixth
  // answer, false, ends the search as Stopped with no further question.
  const SearchOutcome result = RunFileSearch(
      {.pattern = "*.txt"}, [&](const FoundFile& f) { found.push_back(f.name); },
      [&] { return ++checks <= 5; });
  EXPECT_EQ(result, SearchOutcome::Stopped);
  EXPECT_EQ(found.size(), 5u);
  EXPECT_EQ(checks, 6) << "nothing is asked or found after the Stop";

  // Stop during a long text scan ends it between two blocks.
  Put("long.bin", std::string(3 * TextFinder::kBlockSize, 'x'));
  checks = 0;
  EXPECT_EQ(RunFileSearch(
                {.pattern = "long.bin", .text = TextQuery{"needle"}}, [](const FoundFile&) {},
                [&] { return ++checks < 3; }),
            SearchOutcome::Stopped);
  EXPECT_EQ(checks, 3);
}

// When the test runs as root, hands the tree to the user that
// ExitCodeAsOrdinaryUser switches to.
void GiveToOrdinaryUser(const std::string& root) {
  // Only root can change owners; for any other user the files are already that user's own.
  if (::geteuid() != 0) return;
  // lchown changes the link itself rather than its target, and recursive_directory_iterator does
  // not follow links by default, so open/up is not followed out of the tree.
  ASSERT_EQ(::lchown(root.c_str(), 65534, 65534), 0);
  for (const auto& entry : fs::recursive_directory_iterator(root))
    ASSERT_EQ(::lchown(entry.path().c_str(), 65534, 65534), 0) << entry.path();
}

TEST_F(FileSearchTest, FoldersThatCannotBeReadAndLinkCyclesAreSkipped) {
  Put("open/seen.txt", "x");
  Put("closed/hidden.txt", "x");
  Put("unreadable.txt", "x");
  Put("zz/last.txt", "x");
  ASSERT_EQ(::symlink("..", sandbox.Device("open/up").c_str()), 0);  // a cycle if followed
  GiveToOrdinaryUser(sandbox.deviceRoot());
  ASSERT_EQ(::chmod(sandbox.Device("closed").c_str(), 0), 0);
  ASSERT_EQ(::chmod(sandbox.Device("unreadable.txt").c_str(), 0), 0);

  // As an ordinary user, for whom mode 000 really shuts the folder.
  const int code = test::ExitCodeAsOrdinaryUser([] {
    std::vector<std::string> names;
    // In this run, closed is skipped without ending the search, and unreadable.txt matches the
    // name but cannot be read for "x". A followed up link would add names a second time. The run
    // must end Finished with exactly last.txt and seen.txt.
    const SearchOutcome result = RunFileSearch(
        {.pattern = "*.txt", .text = TextQuery{"x"}},
        [&](const FoundFile& f) { names.push_back(f.name); }, [] { return true; });
    // Sorted, because siblings come in the file system's order.
    std::sort(names.begin(), names.end());
    const bool expected = result == SearchOutcome::Finished &&
                          names == std::vector<std::string>{"last.txt", "seen.txt"};
    // The lambda's result becomes the exit code returned to the test: 0 only for the expected
    // outcome.
    return expected ? 0 : 1;
  });
  ::chmod(sandbox.Device("closed").c_str(), 0755);  // so the sandbox can be removed
  EXPECT_EQ(code, 0);
}

}  // namespace
}  // namespace tallow
