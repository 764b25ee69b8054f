#include <dirent.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <ctime>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "platform/DevicePath.h"
#include "platform/FileAttributes.h"
#include "platform/FileFind.h"
#include "tests/support/TempFolder.h"

namespace {

using tallow::test::MakeFolders;
using tallow::test::Sandbox;
using tallow::test::WriteFile;

const std::string kUtf8Name = "caf\xc3\xa9.TXT";
const std::string kLatin1Name = "caf\xe9.txt";  // not valid UTF-8
const std::string kBackslashName = "x\\y";      // a Linux name holding "\"

// dir/ holds files with awkward names, a hidden file, a folder whose name
// looks like a file and a symbolic link to that folder.
class FileFindTest : public ::testing::Test {
 protected:
  void SetUp() override {
    MakeFolders(sandbox_.Device("dir/sub.txt"));
    WriteFile(sandbox_.Device("dir/a b.txt"), "abc");
    WriteFile(sandbox_.Device("dir/" + kUtf8Name), "12345");
    WriteFile(sandbox_.Device("dir/" + kLatin1Name), "");
    WriteFile(sandbox_.Device("dir/" + kBackslashName), "z");
    WriteFile(sandbox_.Device("dir/.hidden"), "h");
    WriteFile(sandbox_.Device("dir/readme"), "r");
    ASSERT_EQ(::symlink("sub.txt", sandbox_.Device("dir/link").c_str()), 0);
  }

  static std::vector<platform::FindRecord> FindAll(const std::string& pattern) {
    std::vector<platform::FindRecord> records;
    platform::FileFinder finder(pattern);
    platform::FindRecord record;
    while (finder.Next(record)) records.push_back(record);
    return records;
  }

  static std::set<std::string> Names(const std::vector<platform::FindRecord>& records) {
    std::set<std::string> names;
    for (const auto& r : records) names.insert(r.name);
    return names;
  }

  Sandbox sandbox_;
};

TEST_F(FileFindTest, EnumeratesEveryEntryOnceInFileSystemOrder) {
  auto records = FindAll("\\dir\\*.*");

  // The file system's own order, without "." and "..".
  std::vector<std::string> expected;
  DIR* dir = ::opendir(sandbox_.Device("dir").c_str());
  ASSERT_NE(dir, nullptr);
  while (const dirent* e = ::readdir(dir)) {
    std::string name = e->d_name;
    if (name != "." && name != "..") expected.push_back(platform::NameFromNative(name));
  }
  ::closedir(dir);

  std::vector<std::string> names;
  for (const auto& r : records) names.push_back(r.name);
  EXPECT_EQ(names, expected);
  EXPECT_EQ(Names(records), (std::set<std::string>{"sub.txt", "a b.txt", kUtf8Name, kLatin1Name,
                                                   platform::NameFromNative(kBackslashName),
                                                   ".hidden", "readme", "link"}));
}

TEST_F(FileFindTest, NamesSurviveTheRoundTripToTheFileSystem) {
  // Every enumerated name, put back into a path, finds the same entry again.
  for (const auto& record : FindAll("dir\\*.*")) {
    auto again = platform::FindEntry("dir\\" + record.name);
    ASSERT_TRUE(again.has_value()) << record.name;
    EXPECT_EQ(again->name, record.name);
    EXPECT_EQ(again->size, record.size);
  }
  // The "\" of a Linux name never splits it.
  auto odd = platform::FindEntry("dir\\" + platform::NameFromNative(kBackslashName));
  ASSERT_TRUE(odd.has_value());
  EXPECT_EQ(odd->size, 1u);
}

TEST_F(FileFindTest, RecordsCarrySizeAttributesAndTimes) {
  const std::string path = sandbox_.Device("dir/" + kUtf8Name);
  const struct timespec times[2] = {{1000000000, 0}, {1200000000, 0}};
  ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), times, 0), 0);
  ASSERT_EQ(::chmod(path.c_str(), 0444), 0);
  const int64_t now = ::time(nullptr);

  std::map<std::string, platform::FindRecord> byName;
  for (auto& r : FindAll("\\dir\\*")) byName[r.name] = r;

  const auto& file = byName.at(kUtf8Name);
  EXPECT_EQ(file.size, 5u);
  EXPECT_EQ(file.attributes, platform::kAttributeReadOnly);
  EXPECT_EQ(file.times.lastAccess, 1000000000);
  EXPECT_EQ(file.times.lastWrite, 1200000000);
  // Birth time where the file system keeps one (just now), else the mtime.
  EXPECT_TRUE(file.times.creation == 1200000000 ||
              (file.times.creation > now - 600 && file.times.creation <= now))
      << file.times.creation;

  EXPECT_EQ(byName.at("a b.txt").attributes, platform::kAttributeNormal);
  EXPECT_EQ(byName.at(".hidden").attributes, platform::kAttributeHidden);
  EXPECT_EQ(byName.at("sub.txt").attributes, platform::kAttributeDirectory);
  // A link to a folder is not a folder: a walk must never follow it. The
  // record says it is a link, so a view can look at what it leads to.
  EXPECT_EQ(byName.at("link").attributes & platform::kAttributeDirectory, 0u);
  for (const auto& [name, record] : byName)
    EXPECT_EQ(record.symbolicLink, name == "link") << name;
  EXPECT_TRUE(platform::FindEntry("dir\\link")->symbolicLink);
}

TEST_F(FileFindTest, WildcardsSelectEntriesOfTheFolder) {
  struct Case {
    std::string pattern;
    std::set<std::string> names;
  } cases[] = {
      {"dir\\*.txt", {"a b.txt", kUtf8Name, kLatin1Name, "sub.txt"}},
      {"dir\\caf?.txt", {kUtf8Name, kLatin1Name}},
      {"dir\\r*", {"readme"}},
      {"dir\\?", {}},
      {"dir\\*.none", {}},
      {"missing\\*.*", {}},
  };
  for (const auto& c : cases) EXPECT_EQ(Names(FindAll(c.pattern)), c.names) << c.pattern;
}

TEST_F(FileFindTest, ExactPathFindsThatOneEntry) {
  auto folder = FindAll("\\dir\\sub.txt");
  ASSERT_EQ(folder.size(), 1u);
  EXPECT_EQ(folder[0].name, "sub.txt");
  EXPECT_EQ(folder[0].attributes, platform::kAttributeDirectory);

  auto file = FindAll("dir\\a b.txt");
  ASSERT_EQ(file.size(), 1u);
  EXPECT_EQ(file[0].size, 3u);

  // Exact names are exact: Linux keeps "README" and "readme" apart.
  for (const char* nothing : {"dir\\README", "dir\\missing", "dir\\", "\\", ""}) {
    EXPECT_TRUE(FindAll(nothing).empty()) << nothing;
    EXPECT_FALSE(platform::FindEntry(nothing).has_value()) << nothing;
  }
}

}  // namespace
