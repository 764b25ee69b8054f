// The remote directory model against a fake server: the folder changes it
// sends, which listings it serves from its cache, how its 32 slots are reused,
// and the file lookups it answers from listings.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "app/CBrindleApp.h"
#include "model/ListingParser.h"
#include "model/RemoteDirectory.h"
#include "tests/support/ListingFixtures.h"
#include "tests/support/TempFolder.h"

namespace tallow::test {
namespace {

using Strings = std::vector<std::string>;

// A server whose folders are listings keyed by the CWD argument ("/pub/").
// It records every command and whether `ftpBusy` was set while it ran.
class FakeServer : public RemoteServer {
 public:
  explicit FakeServer(CBrindleApp& app) : app_(app) {}

  // Every command is logged before it is handled, so failed commands still count. Only "CWD
  // <folder>" can succeed, and only for a folder that has a listing and is not refused; the
  // working folder changes only on success. Every other command gets a 502 reply and returns
  // false.
  bool Command(const std::string& text) override {
    commands.push_back(text);
    // The flag stays true only while `ftpBusy` was set for every command so far; one command run
    // without it makes it false for good.
    busyDuringCommands = busyDuringCommands && app_.ftpBusy;
    if (text.rfind("CWD ", 0) == 0) {
      const std::string folder = text.substr(4);
      // A folder exists on this server only when a listing is registered for its exact CWD
      // argument. `refusedFolders` lets a test reject a folder that would otherwise exist.
      if (listings.count(folder) != 0 && refusedFolders.count(folder) == 0) {
        working_ = folder;
        last_ = "250 Directory successfully changed.\r\n";
        return true;
      }
      last_ = "550 Failed to change directory.\r\n";
      return false;
    }
    last_ = "502 Command not implemented.\r\n";
    return false;
  }
  const std::string& LastMessage() const override { return last_; }
  // The order matters: the listing reaches the sink before a stop is requested or a failure is
  // returned, so a stopped or failed listing has already delivered its bytes. A sink that refuses
  // the bytes ends the listing with -1.
  int64_t ListWorkingFolder(ListingSink& sink) override {
    commands.push_back("LIST");
    const std::string& text = listings[working_];
    if (!sink.Append(text.data(), text.size())) return -1;
    if (stopDuringListing) app_.cancel.Request();
    return failListing ? -1 : static_cast<int64_t>(text.size());
  }
  ListingParser& listingParser() override { return parser_; }
  CBrindleApp& app() override { return app_; }

  // Only exact matches are counted, so "CWD /pub/" and "CWD /" are separate commands.
  size_t Count(const std::string& command) const {
    return static_cast<size_t>(std::count(commands.begin(), commands.end(), command));
  }

  std::map<std::string, std::string> listings;
  std::set<std::string> refusedFolders;
  bool failListing = false;
  bool stopDuringListing = false;
  Strings commands;
  bool busyDuringCommands = true;

 private:
  CBrindleApp& app_;
  // The parser's clock is fixed at 2024-06-15 12:00. The lookup test relies on this: a yearless
  // "Mar 03 10:30" falls in 2024, while "Dec 24 17:28" falls in 2023 because December 2024 would
  // lie in the future.
  ListingParser parser_{[] { return Utc(2024, 6, 15, 12, 0); }};
  std::string working_;
  std::string last_;
};

class RemoteDirectoryTest : public ::testing::Test {
 protected:
  // "root listing\r\n" is 14 bytes, the length the root spellings expect.
  RemoteDirectoryTest() { server.listings["/"] = "root listing\r\n"; }

  // Adds a folder "/f<i>/" whose listing has `length` bytes.
  static std::string Folder(int i) { return "/f" + std::to_string(i); }
  // The key ends in "/" because the server matches the CWD argument exactly, and the directory
  // sends folders in the form "/pub/".
  void AddFolder(int i, size_t length, char fill = 'x') {
    server.listings[Folder(i) + "/"] = std::string(length, fill);
  }
  // A returned length that differs from the text handed out fails the test, so fetched and cached
  // listings are both checked for size.
  int64_t List(const std::string& path) {
    std::string text;
    const int64_t length = directory.GetListing(path, text);
    EXPECT_EQ(length, static_cast<int64_t>(text.size()));
    return length;
  }
  // Lists folders f0..f31 of `length(i)` bytes (10 + i unless given), filled
  // at the given times.
  void FillAllSlots(
      const std::vector<int64_t>& times,
      const std::function<size_t(int)>& length = [](int i) { return 10 + i; }) {
    // After a Reset, the 32 folders are listed in turn. Slot i gets listing length(i), with 10 + i
    // bytes by default, and is filled at times[i].
    for (int i = 0; i < RemoteDirectory::kSlotCount; ++i) {
      AddFolder(i, length(i));
      // The clock is set before each listing, so the slot's recorded time is times[i].
      now = times[static_cast<size_t>(i)];
      ASSERT_GT(List(Folder(i)), 0);
      // Fresh slots are expected to be taken in index order.
      ASSERT_EQ(directory.FindSlot(Folder(i)), i);
    }
  }

  TempFolder folder;
  CBrindleApp app{folder / "settings.ini"};
  FakeServer server{app};
  int64_t now = 1000;
  // The clock lambda reads `now` at each call, so tests move time by assigning `now`. `directory`
  // is declared after `server` and `now`, so both exist when it is built.
  RemoteDirectory directory{server, [this] { return now; }};
};

TEST_F(RemoteDirectoryTest, EverySpellingOfAFolderSharesOneCachedListing) {
  server.listings["/pub/"] = "pub listing\r\n";
  for (const char* spelling : {"/pub", "pub", "pub/", "/pub/"}) {
    SCOPED_TRACE(spelling);
    std::string text;
    // All four spellings map to one folder and one cached listing. "pub listing\r\n" is 13 bytes.
    EXPECT_EQ(directory.GetListing(spelling, text), 13);
    EXPECT_EQ(text, "pub listing\r\n");
  }
  for (const char* spelling : {"", "/"}) {
    std::string text;
    EXPECT_EQ(directory.GetListing(spelling, text), 14);
    EXPECT_EQ(text, "root listing\r\n");
  }
  // One LIST for /pub and one for the root: the repeated spellings are served from the cache.
  EXPECT_EQ(server.Count("LIST"), 2u);
  EXPECT_EQ(server.commands.front(), "CWD /pub/");
  EXPECT_EQ(server.commands.back(), "CWD /");
  EXPECT_EQ(directory.currentFolder(), "/");
  EXPECT_EQ(directory.FindSlot("/pub/"), directory.FindSlot("pub"));
  // Every command ran while `ftpBusy` was set, and the flag is clear again afterwards.
  EXPECT_TRUE(server.busyDuringCommands);
  EXPECT_FALSE(app.ftpBusy);
}

TEST_F(RemoteDirectoryTest, AFolderChangeIsSentOnlyWhenTheFolderDiffersUntilReset) {
  server.listings["/pub/"] = "pub";
  EXPECT_TRUE(directory.ChangeFolder("/pub"));
  // The second change to the same folder sends nothing.
  EXPECT_TRUE(directory.ChangeFolder("/pub"));
  EXPECT_EQ(server.commands, (Strings{"CWD /pub/"}));
  // The current folder keeps the spelling it was given.
  EXPECT_EQ(directory.currentFolder(), "/pub");

  List("/pub");
  List("pub");
  // Listing the folder it is already in sends LIST without a CWD; the second spelling is served
  // from the cache.
  EXPECT_EQ(server.commands, (Strings{"CWD /pub/", "LIST"}))
      << "a listing of the folder it is in changes to it no more";
  directory.Reset();
  EXPECT_EQ(directory.currentFolder(), RemoteDirectory::kUnknownFolder);
  // Reset forgets both the current folder and every cached listing.
  EXPECT_EQ(directory.FindSlot("/pub"), -1);
  server.commands.clear();
  EXPECT_TRUE(directory.ChangeFolder("/pub"));
  EXPECT_EQ(server.commands, (Strings{"CWD /pub/"}));
  List("/pub");
  EXPECT_EQ(server.Count("LIST"), 1u);
  EXPECT_EQ(directory.slot(0).offset, 0) << "the store starts again at its beginning";
}

TEST_F(RemoteDirectoryTest, ARefusedFailedOrStoppedListingIsNotCached) {
  server.listings["/pub/"] = "pub listing";
  struct Case {
    const char* name;
    bool refuseFolder, failListing, stop;
    size_t lists;  // LIST commands the failing call sends
  } cases[] = {
      {"folder refused", true, false, false, 0},
      {"listing failed", false, true, false, 1},
      {"stopped during the listing", false, false, true, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    directory.Reset();
    server.commands.clear();
    server.refusedFolders.clear();
    if (c.refuseFolder) server.refusedFolders.insert("/pub/");
    server.failListing = c.failListing;
    server.stopDuringListing = c.stop;

    std::string text;
    // Each failure returns 0 with empty text and leaves no slot behind.
    EXPECT_EQ(directory.GetListing("/pub", text), 0);
    EXPECT_EQ(text, "");
    EXPECT_EQ(server.Count("LIST"), c.lists);
    EXPECT_EQ(directory.FindSlot("/pub"), -1);
    // A refused CWD leaves the folder unknown. In the other cases the CWD succeeded before the
    // listing went wrong, so the folder stays /pub.
    EXPECT_EQ(directory.currentFolder(), c.refuseFolder ? RemoteDirectory::kUnknownFolder : "/pub");

    server.refusedFolders.clear();
    server.failListing = server.stopDuringListing = false;
    // The stop request is cleared before the retry, so the retry runs normally.
    app.cancel.Reset();
    // The retry fetches afresh: one more LIST and 11 bytes.
    EXPECT_EQ(List("/pub"), 11);
    EXPECT_EQ(server.Count("LIST"), c.lists + 1);
  }
}

TEST_F(RemoteDirectoryTest, The33rdFolderTakesTheOldestSlotFromTenOnInPlaceOrInANewRegion) {
  // Slots 0-9 are the oldest of all, slot 15 the oldest of slots 10-31.
  std::vector<int64_t> times;
  // Slots 0-9 are filled at times 0-9 and slots 10-31 at 110-131. Setting slot 15 to 50 makes it
  // the oldest from ten on, yet slots 0-9 are older still; the 33rd folder must still take slot
  // 15.
  for (int i = 0; i < RemoteDirectory::kSlotCount; ++i) times.push_back(i < 10 ? i : 100 + i);
  times[15] = 50;
  struct Case {
    const char* name;
    size_t length;
    bool inPlace;
  } cases[] = {
      {"fits the region (25 bytes + 12 + 100)", 137, true},
      {"larger than the region", 138, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    directory.Reset();
    server.commands.clear();
    FillAllSlots(times);
    const RemoteDirectory::Slot before = directory.slot(15);
    const int64_t storeEnd = directory.storeEnd();

    AddFolder(32, c.length, 'n');
    // The new listing's slot must record this time.
    now = 500;
    std::string text;
    ASSERT_EQ(directory.GetListing(Folder(32), text), static_cast<int64_t>(c.length));
    EXPECT_EQ(text, std::string(c.length, 'n'));
    EXPECT_EQ(directory.FindSlot(Folder(32)), 15);
    for (int i = 0; i < RemoteDirectory::kSlotCount; ++i) {
      // Only slot 15's folder has been evicted.
      EXPECT_EQ(directory.FindSlot(Folder(i)), i == 15 ? -1 : i) << i;
    }
    const RemoteDirectory::Slot& after = directory.slot(15);
    EXPECT_EQ(after.time, 500);
    if (c.inPlace) {
      EXPECT_EQ(after.offset, before.offset);
      EXPECT_EQ(after.capacity, before.capacity);
      EXPECT_EQ(directory.storeEnd(), storeEnd);
    } else {
      EXPECT_EQ(after.offset, storeEnd);
      EXPECT_EQ(after.capacity, 138 + 69 + 100);
      EXPECT_EQ(directory.storeEnd(), storeEnd + after.capacity);
    }
    // Both listings are served from the store; the evicted folder is fetched again.
    const size_t lists = server.Count("LIST");
    EXPECT_EQ(directory.GetListing(Folder(32), text), static_cast<int64_t>(c.length));
    EXPECT_EQ(text, std::string(c.length, 'n'));
    EXPECT_EQ(directory.GetListing(Folder(0), text), 10);
    EXPECT_EQ(text, std::string(10, 'x'));
    // Neither listing needed a new LIST.
    EXPECT_EQ(server.Count("LIST"), lists);
    List(Folder(15));
    // The evicted folder has to be fetched again.
    EXPECT_EQ(server.Count("LIST"), lists + 1);
  }
}

TEST_F(RemoteDirectoryTest, ARefreshedFolderGoesBackIntoItsRegionWhenItFits) {
  // All times are equal, so age plays no part in the outcome.
  std::vector<int64_t> times(RemoteDirectory::kSlotCount, 1000);
  struct Case {
    const char* name;
    const char* dropped;  // how the view names the folder it refreshes
    size_t newLength;
    bool inPlace;
  } cases[] = {
      {"grown within its room", "/f3/", 60, true},
      {"shrunk", "f3", 5, true},
      {"grown past its room", "/f3\\", 200, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    directory.Reset();
    FillAllSlots(times);
    const RemoteDirectory::Slot before = directory.slot(3);  // 13 bytes, room for 119
    const int64_t storeEnd = directory.storeEnd();

    // Each spelling, including one ending in a backslash, drops folder f3.
    directory.DropFolder(c.dropped);
    EXPECT_EQ(directory.FindSlot(Folder(3)), -1);
    AddFolder(3, c.newLength, 'r');
    const size_t lists = server.Count("LIST");
    std::string text;
    EXPECT_EQ(directory.GetListing(Folder(3), text), static_cast<int64_t>(c.newLength));
    // A dropped folder is fetched again on its next listing.
    EXPECT_EQ(server.Count("LIST"), lists + 1);

    EXPECT_EQ(directory.FindSlot(Folder(3)), 3);
    // A listing that fits keeps its offset and leaves the store's end unchanged; one that doesn't
    // fit moves both.
    EXPECT_EQ(directory.slot(3).offset == before.offset, c.inPlace);
    EXPECT_EQ(directory.storeEnd() == storeEnd, c.inPlace);
    EXPECT_EQ(directory.GetListing(Folder(3), text), static_cast<int64_t>(c.newLength));
    EXPECT_EQ(text, std::string(c.newLength, 'r'));
    EXPECT_EQ(server.Count("LIST"), lists + 1);
    // The neighbours' listings are intact.
    EXPECT_EQ(directory.GetListing(Folder(4), text), 14);
    EXPECT_EQ(text, std::string(14, 'x'));
  }
}

TEST_F(RemoteDirectoryTest, AllocSlotPrefersTheSmallestStaleRegionThatFits) {
  std::vector<int64_t> times(RemoteDirectory::kSlotCount, 1000);
  // Slots 2k and 2k + 1 hold L = 10 + 2k bytes each, in a room of L + L / 2 + 100:
  // slot 2 has 118, 6 and 7 have 124, 12 has 133, 20 and 21 have 145, 25 has 151, 30 has 160.
  auto length = [](int i) -> size_t { return 10 + 2 * (i / 2); };
  struct Case {
    const char* name;
    std::vector<int> stale;
    int64_t bytes;
    int chosen;
    bool inPlace;
  } cases[] = {
      {"smallest fitting of two", {20, 12}, 100, 12, true},
      {"equal rooms: the lowest index", {7, 6}, 50, 6, true},
      {"only the larger fits", {2, 30}, 160, 30, true},
      {"none fits: the smallest gets a new region", {25, 21}, 1000, 21, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    directory.Reset();
    FillAllSlots(times, length);
    // Only the dropped slots are candidates, since every other slot still holds a listing.
    for (int i : c.stale) directory.DropFolder(Folder(i));
    const int64_t storeEnd = directory.storeEnd();
    const RemoteDirectory::Slot before = directory.slot(c.chosen);
    now = 2000;
    const int chosen = directory.AllocSlot(c.bytes);
    EXPECT_EQ(chosen, c.chosen);
    const RemoteDirectory::Slot& after = directory.slot(chosen);
    // The chosen slot is marked valid and records the requested length and the current time.
    EXPECT_EQ(after.state, RemoteDirectory::SlotState::Valid);
    EXPECT_EQ(after.length, c.bytes);
    EXPECT_EQ(after.time, 2000);
    EXPECT_EQ(after.offset, c.inPlace ? before.offset : storeEnd);
  }
}

// Listing lines as vsftpd sends them.
const std::string kPubListing =
    "-rw-r--r--    1 1001     1001         1234 Jan 02  2020 report.txt\r\n"
    "drwxr-xr-x    2 1001     1001         4096 Dec 24 17:28 archive\r\n"
    "-rwxrw-rwx    1 1001     1001           99 Mar 03 10:30 tool\r\n"
    "drwxr-xr-x    2 1001     1001         4096 Dec 24 17:28 ..\r\n"
    "-rw-r--r--    1 1001     1001            7 Jun 01 08:00 a\\b\r\n";

TEST_F(RemoteDirectoryTest, FileLookupsReadTheFolderListing) {
  // Listing times are read as UTC so the expected values are exact.
  ScopedTimeZone utc("UTC0");
  server.listings["/pub/"] = kPubListing;
  struct Case {
    const char* path;
    bool exists;
    int64_t time;
  } cases[] = {
      {"/pub/report.txt", true, Utc(2020, 1, 2)},
      {"pub/tool", true, Utc(2024, 3, 3, 10, 30)},
      {"/pub/archive", false, Utc(2023, 12, 24, 17, 28)},  // a folder is no file
      {"/pub/Report.txt", false, 0},                       // letter case matters
      {"/pub/missing", false, 0},
      {"/pub/..", false, 0},  // never a file name, whatever the listing says
      {"/pub/a\\b", false, 0},
      {"/pub/", false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    EXPECT_EQ(directory.RemoteFileExists(c.path), c.exists);
    EXPECT_EQ(directory.GetRemoteFileInfo(c.path), c.time);
  }
  // All of these lookups read one cached listing of /pub.
  EXPECT_EQ(server.Count("LIST"), 1u);

  // The results match the last three permission letters: "r--" gives read only, and "rwx" gives
  // all three.
  RemotePermissions permissions{true, true, true};
  directory.GetRemoteFileInfo("/pub/report.txt", &permissions);
  EXPECT_TRUE(permissions.read);
  EXPECT_FALSE(permissions.write);
  EXPECT_FALSE(permissions.execute);
  directory.GetRemoteFileInfo("/pub/tool", &permissions);
  EXPECT_TRUE(permissions.read && permissions.write && permissions.execute);
  permissions = {true, false, true};
  // A lookup that finds no file leaves the permissions as they were.
  directory.GetRemoteFileInfo("/pub/missing", &permissions);
  EXPECT_TRUE(permissions.read && !permissions.write && permissions.execute) << "left untouched";

  // A folder that cannot be listed knows no files.
  EXPECT_FALSE(directory.RemoteFileExists("/gone/report.txt"));
  EXPECT_EQ(directory.GetRemoteFileInfo("/gone/report.txt"), 0);
}

TEST_F(RemoteDirectoryTest, EveryListingHandedOutIsReadAfresh) {
  // A server whose group names hold blanks: its size column is learned from
  // SIZE answers, and only for the listing at hand.
  std::string listing;
  FakeServerSizes sizes;
  for (int i = 0; i < 4; ++i) {
    const std::string name = "f" + std::to_string(i);
    // The group "domain users" contains a blank, which keeps the size column from being found by
    // position alone.
    listing += "-rw-r--r--    1 owner    domain users     " + std::to_string(1000 + i) +
               " Jan 02  2020 " + name + "\r\n";
    sizes.sizes["/pub/" + name] = 1000 + i;
  }
  server.listings["/pub/"] = listing;
  ListingParser& parser = server.listingParser();
  for (const char* pass : {"fetched", "cached"}) {
    SCOPED_TRACE(pass);
    std::string text;
    ASSERT_GT(directory.GetListing("/pub", text), 0);
    // The parser starts each pass without a size column, even for a listing served from the cache.
    EXPECT_FALSE(parser.sizeColumn().sizeColumnKnown);
    for (std::string_view line : ListingLines(text)) {
      parser.GetLineSize("/pub/" + GetLineName(line), line, sizes);
    }
    EXPECT_TRUE(parser.sizeColumn().sizeColumnKnown);
  }
  // Four files were asked about in each of the two passes, so the cached pass learned nothing from
  // the first.
  EXPECT_EQ(sizes.asked.size(), 8u);
}

}  // namespace
}  // namespace tallow::test
