// Listings of four real servers (vsftpd, pyftpdlib, proftpd, pure-ftpd) read
// right: a folder of names that look like dates, times and AM/PM markers, a
// link, owners "root" and a long user name, sizes of 0, 1 GB and 2 TB (sparse
// files), dated last year, this year and ten days ahead. Each server lists
// it; every line's name, folder flag, size and time must match the files on
// disk, whatever order the folders are listed in.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "tests/ftp/ListingWalk.h"
#include "tests/ftp/RealServerFixture.h"
#include "tests/support/ListingFixtures.h"

namespace tallow::test {
namespace {

namespace fs = std::filesystem;
using Kind = RealFtpServer::Kind;

constexpr const char* kLongOwner = "tallow-long-owner-name";
constexpr int64_t kDay = 24 * 60 * 60;
constexpr int64_t kGigabyte = 1'000'000'000;
constexpr int64_t kTwoTerabytes = int64_t{2} << 40;

enum class Owner { Root, Long };
enum class Dated { LastYear, ThisYear, TenDaysAhead };

struct FileSpec {
  const char* folder;
  const char* name;
  Owner owner;
  int64_t size;
  Dated dated;
};

const FileSpec kFiles[] = {
    {"names", "Invoice Jan 15 2024.pdf", Owner::Root, 5242880, Dated::LastYear},
    {"names", "backup Jan 15 2024 db.sql", Owner::Long, 0, Dated::ThisYear},
    {"names", "db.sql", Owner::Root, kGigabyte, Dated::TenDaysAhead},
    {"names", "Notes Mar 3.txt", Owner::Long, 12, Dated::LastYear},
    {"names", "Jan 01 2000 fake.txt", Owner::Root, kTwoTerabytes, Dated::ThisYear},
    {"names", "Scan Jan 5 2021.pdf", Owner::Long, 77, Dated::TenDaysAhead},
    {"names", "am", Owner::Root, 1, Dated::ThisYear},
    {"names", "pm", Owner::Long, 2, Dated::TenDaysAhead},
    {"names", "AM", Owner::Root, 3, Dated::LastYear},
    {"names", "PM", Owner::Long, 4, Dated::ThisYear},
    {"names", "Am", Owner::Root, 5, Dated::TenDaysAhead},
    {"names", "Pm", Owner::Long, 6, Dated::LastYear},
    {"names", "AM radio.mp3", Owner::Root, kGigabyte, Dated::ThisYear},
    {"names", "12:30 lunch.txt", Owner::Long, 0, Dated::ThisYear},
    {"names", "two  blanks.txt", Owner::Root, kTwoTerabytes, Dated::TenDaysAhead},
    {"names", "releases/1.2/notes.txt", Owner::Long, 10, Dated::LastYear},
    {"big", "one gigabyte.bin", Owner::Long, kGigabyte, Dated::ThisYear},
    {"big", "two terabytes.img", Owner::Root, kTwoTerabytes, Dated::LastYear},
    {"big", "empty", Owner::Root, 0, Dated::TenDaysAhead},
    {"big", "five megabytes", Owner::Long, 5242880, Dated::ThisYear},
    {"small", "a.txt", Owner::Root, 7, Dated::ThisYear},
    {"small", "b.txt", Owner::Long, 1234, Dated::LastYear},
    {"small", "c.txt", Owner::Root, 56789, Dated::TenDaysAhead},
};
const char* const kFolders[] = {"names", "big", "small"};

// A local user, created once; useradd refuses while another test holds the
// password files, so it is tried again.
bool EnsureLocalUser(const char* name) {
  for (int attempt = 0; attempt < 20 && ::getpwnam(name) == nullptr; ++attempt) {
    const std::string command =
        std::string("useradd -M -d /tmp -s /bin/false ") + name + " >/dev/null 2>&1";
    if (std::system(command.c_str()) != 0) {
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
  }
  return ::getpwnam(name) != nullptr;
}

class RealListingTest : public RealServerFixture {
 protected:
  void SetUp() override {
    RealServerFixture::SetUp();  // the server inherits the time zone set above
    if (!server) return;
    ASSERT_TRUE(EnsureLocalUser(kLongOwner));
    for (const FileSpec& file : kFiles) {
      const std::string path = Served(std::string(file.folder) + "/" + file.name);
      MakeFolders(fs::path(path).parent_path().string());
      WriteFile(path, "");
      fs::resize_file(path, static_cast<uintmax_t>(file.size));  // sparse
    }
    MakeFolders(Served("names/Jan 15 2024 photos"));
    fs::create_symlink("releases/1.2", Served("names/latest"));
  }

  // Owners and dates are set once the server's user has been given the tree.
  void LogInAndDateTheFiles() {
    LogIn();
    for (const FileSpec& file : kFiles) {
      const std::string path = Served(std::string(file.folder) + "/" + file.name);
      const passwd* owner = ::getpwnam(file.owner == Owner::Root ? "root" : kLongOwner);
      ASSERT_EQ(::lchown(path.c_str(), owner->pw_uid, owner->pw_gid), 0) << path;
      SetTime(path, file.dated);
    }
    SetTime(Served("names/Jan 15 2024 photos"), Dated::LastYear);
  }

  // Seconds past the minute show that times are read to the minute.
  void SetTime(const std::string& path, Dated dated) const {
    const int64_t offset = dated == Dated::LastYear   ? -400 * kDay
                           : dated == Dated::ThisYear ? -20 * kDay
                                                      : 10 * kDay;
    const timespec times[2] = {{static_cast<time_t>(now + offset + 37), 0},
                               {static_cast<time_t>(now + offset + 37), 0}};
    ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), times, 0), 0) << path;
  }

  // Every entry of the served folder, as the disk has it, against the
  // entries the listing gives.
  void ExpectListingMatchesDisk(const std::string& served, CountedSizes& sizes) {
    SCOPED_TRACE(served);
    session.remoteDirectory.DropFolder("/" + served);
    std::string listing;
    ASSERT_GT(session.remoteDirectory.GetListing("/" + served, listing), 0)
        << session.lastMessage << server->Log();
    std::map<std::string, ListedEntry> listed;
    for (ListedEntry& entry : WalkListing(listing, "/" + served, parser, sizes)) {
      listed[entry.name] = std::move(entry);
    }
    size_t onDisk = 0;
    for (const auto& item : fs::directory_iterator(Served(served))) {
      ++onDisk;
      const std::string name = item.path().filename().string();
      const auto found = listed.find(name);
      if (found == listed.end()) {
        ADD_FAILURE() << "[" << name << "] is missing from the listing:\n" << listing;
        continue;
      }
      const ListedEntry& entry = found->second;
      SCOPED_TRACE(entry.line);
      struct stat info {};
      ASSERT_EQ(::lstat(item.path().c_str(), &info), 0);
      EXPECT_EQ(entry.folder, S_ISDIR(info.st_mode));
      if (!entry.folder) {
        EXPECT_EQ(entry.size, static_cast<int64_t>(info.st_size));
      }
      // Right to the minute, or to the day where the line shows a year (UTC here).
      const int64_t minute = info.st_mtime - info.st_mtime % 60;
      const int64_t day = info.st_mtime - info.st_mtime % kDay;
      EXPECT_TRUE(entry.time == minute || entry.time == day)
          << "read " << entry.time << ", file " << info.st_mtime;
    }
    EXPECT_EQ(listed.size(), onDisk) << listing;
  }

  ScopedTimeZone utc{"UTC0"};
  const int64_t now = RemoteDirectory::SystemNow();
  ListingParser parser{[this] { return now; }};
};

TEST_P(RealListingTest, EveryNameSizeAndTimeReadsRightInAnyFolderOrder) {
  LogInAndDateTheFiles();
  CountedSizes sizes(session);
  for (const auto& order :
       {std::vector<int>{0, 1, 2}, std::vector<int>{2, 1, 0}, std::vector<int>{1, 0, 2}}) {
    for (int i : order) ExpectListingMatchesDisk(kFolders[i], sizes);
  }
  EXPECT_EQ(sizes.queries, 0);
}

INSTANTIATE_TEST_SUITE_P(Servers, RealListingTest, EveryServer(), ServerName);

}  // namespace
}  // namespace tallow::test
