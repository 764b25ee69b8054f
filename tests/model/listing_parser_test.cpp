// Listing lines as real servers print them, one table per server family:
// folder flag, name, time and size of every line.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <chrono>
#include <cstdio>
#include <ctime>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "model/ListingParser.h"
#include "tests/support/ListingFixtures.h"

namespace {

using tallow::ListingParser;
using tallow::test::FakeServerSizes;
using tallow::test::ScopedTimeZone;
using tallow::test::Utc;

// 15 June 2024, noon: dates without a year lie in 2024 up to 16 June, later
// ones in 2023.
const int64_t kNow = Utc(2024, 6, 15, 12, 0);
// Folder prefix of the remote path handed to GetLineSize, so hello.txt is asked as /pub/hello.txt.
constexpr const char* kFolder = "/pub";

// One expected listing line: the folder flag, the name GetLineName must return, the calendar value
// Utc gives for its date, and the size field.
struct Row {
  std::string line;
  bool folder;
  std::string name;
  int64_t time;
  int64_t size;  // files only
};

class ListingParserTable : public ::testing::Test {
 protected:
  // Holds the process time zone at UTC0 for each test, so local times the parser builds compare
  // equal to the Utc(...) values in the tables.
  ScopedTimeZone utc_{"UTC0"};

  // Folder flag, name, time and size of every line. These servers give the
  // size in a field of its own, so no SIZE is ever asked.
  static void ExpectTable(const std::vector<Row>& rows) {
    // One parser serves every row of a table with its clock fixed at kNow. The parser keeps the
    // layout found for the last line between calls, so each row is also read after the layout the
    // previous row left.
    ListingParser parser([] { return kNow; });
    // Records every path whose size the parser asks the server for.
    FakeServerSizes server;
    for (const Row& row : rows) {
      SCOPED_TRACE(row.line);
      EXPECT_EQ(tallow::IsFolderLine(row.line), row.folder);
      EXPECT_EQ(tallow::GetLineName(row.line), row.name);
      // GetLineTime runs first and GetLineSize afterwards on the same line. The time GetLineSize
      // returns must match, so both ways of reading the date agree.
      EXPECT_EQ(parser.GetLineTime(row.line), row.time);
      // Folders skip the size check, so the size written in a folder row is never compared.
      if (row.folder) continue;
      const tallow::SizeAndTime st =
          parser.GetLineSize(std::string(kFolder) + "/" + row.name, row.line, server);
      EXPECT_EQ(st.size, row.size);
      EXPECT_EQ(st.time, row.time);
    }
    // FakeServerSizes collects each asked path in asked. An empty list after all rows means every
    // size was taken from its line.
    EXPECT_TRUE(server.asked.empty());
  }
};

// vsftpd pads days with a zero and ids to eight columns. With now at noon on 15 June 2024, Mar 05
// 09:07 falls in 2024. Dec 24 17:28 falls in 2023, because Dec 24 2024 would lie more than half a
// year ahead. Colons and UTF-8 bytes in names pass through unchanged.
TEST_F(ListingParserTable, Vsftpd) {
  ExpectTable({
      {"drwxr-xr-x    2 1001     1001         4096 Mar 05 09:07 pub", true, "pub",
       Utc(2024, 3, 5, 9, 7), 0},
      {"-rw-r--r--    1 1001     1001            6 Jan 02  2020 hello.txt", false, "hello.txt",
       Utc(2020, 1, 2), 6},
      {"lrwxrwxrwx    1 1001     1001            9 Dec 24 17:28 link.txt -> hello.txt", false,
       "link.txt", Utc(2023, 12, 24, 17, 28), 9},
      {"-rw-r--r--    1 1001     1001            2 Dec 24 17:28 name with space.txt", false,
       "name with space.txt", Utc(2023, 12, 24, 17, 28), 2},
      {"-rw-r--r--    1 1001     1001        12345 Feb 29  2020 leap.dat", false, "leap.dat",
       Utc(2020, 2, 29), 12345},
      {"-rw-r--r--    1 1001     1001       654321 Jun 14 23:59 recent.log", false, "recent.log",
       Utc(2024, 6, 14, 23, 59), 654321},
      {"-rw-r--r--    1 1001     1001     98765432 Nov 30  2023 backup.tar", false, "backup.tar",
       Utc(2023, 11, 30), 98765432},
      {"-rw-r--r--    1 1001     1001         1024 May 04 08:00 a:b c.txt", false, "a:b c.txt",
       Utc(2024, 5, 4, 8, 0), 1024},
      {"-rw-r--r--    1 1001     1001         2048 May 01  2022 \xC3\x9C"
       "bersicht.txt",
       false,
       "\xC3\x9C"
       "bersicht.txt",
       Utc(2022, 5, 1), 2048},
      // Wider than its field: the date moves right, the size stays whole.
      {"-rw-r--r--    1 1001     1001     12345678901 Jan 02  2020 huge.img", false, "huge.img",
       Utc(2020, 1, 2), 12345678901},
  });
}

// pyftpdlib prints short owner names. Jun 15 11:59 lies one minute before now and stays in 2024,
// while Dec 24 18:00 goes back to 2023.
TEST_F(ListingParserTable, Pyftpdlib) {
  ExpectTable({
      {"drwxr-xr-x   2 user user     4096 Jun 10 08:15 docs", true, "docs", Utc(2024, 6, 10, 8, 15),
       0},
      {"-rw-r--r--   1 user user        6 Jan 02  2020 hello.txt", false, "hello.txt",
       Utc(2020, 1, 2), 6},
      {"-rw-r--r--   1 user user     1500 Jan 02  2020 small.bin", false, "small.bin",
       Utc(2020, 1, 2), 1500},
      {"-rw-r--r--   1 user user    31337 Dec 24 18:00 gift list.odt", false, "gift list.odt",
       Utc(2023, 12, 24, 18, 0), 31337},
      {"-rw-r--r--   1 user user      404 Mar 31  2021 missing.html", false, "missing.html",
       Utc(2021, 3, 31), 404},
      {"-rw-r--r--   1 user user 10000000 Jun 15 11:59 ten.mb", false, "ten.mb",
       Utc(2024, 6, 15, 11, 59), 10000000},
      {"-rw-r--r--   1 user user       77 Mar 09 09:09 nines.txt", false, "nines.txt",
       Utc(2024, 3, 9, 9, 9), 77},
  });
}

// pure-ftpd pads days with a blank, as in Mar  5, and uses wider owner columns. A year inside a
// name such as notes 2024.txt stays part of the name. Dec 31 23:05 without a year goes to 2023.
TEST_F(ListingParserTable, PureFtpd) {
  ExpectTable({
      {"drwxr-xr-x    2 ftpuser    ftpgroup         4096 Mar  5 09:07 incoming", true, "incoming",
       Utc(2024, 3, 5, 9, 7), 0},
      {"-rw-r--r--    1 ftpuser    ftpgroup            6 Jan  2  2020 hello.txt", false,
       "hello.txt", Utc(2020, 1, 2), 6},
      {"-rw-r--r--    1 ftpuser    ftpgroup         1234 Jan  2  2020 two words.txt", false,
       "two words.txt", Utc(2020, 1, 2), 1234},
      {"-rw-r--r--    1 ftpuser    ftpgroup        56789 Jun  1 10:30 notes 2024.txt", false,
       "notes 2024.txt", Utc(2024, 6, 1, 10, 30), 56789},
      {"-rw-r--r--    1 ftpuser    ftpgroup       123456 Feb  3  2019 setup.exe", false,
       "setup.exe", Utc(2019, 2, 3), 123456},
      {"-rw-r--r--    1 ftpuser    ftpgroup      7777777 Dec 31 23:05 new year.mp4", false,
       "new year.mp4", Utc(2023, 12, 31, 23, 5), 7777777},
  });
}

// Jun 25 07:15 lies ten days after now and is expected in 2024, not a year back. For the link,
// only current is the name, and its size 11 still comes from the size field.
TEST_F(ListingParserTable, Proftpd) {
  ExpectTable({
      {"drwxr-xr-x   2 ftp      ftp           512 Jan 15 10:30 pub", true, "pub",
       Utc(2024, 1, 15, 10, 30), 0},
      {"-rw-r--r--   1 ftp      ftp          1234 Jan  5  2001 read me.txt", false, "read me.txt",
       Utc(2001, 1, 5), 1234},
      {"-rw-r--r--   1 ftp      ftp         20480 Apr 30 18:45 clip:01.wav", false, "clip:01.wav",
       Utc(2024, 4, 30, 18, 45), 20480},
      {"-rw-r--r--   1 ftp      ftp           333 Sep  9  1999 old.txt", false, "old.txt",
       Utc(1999, 9, 9), 333},
      {"-rw-r--r--   1 ftp      ftp          4444 Jun 25 07:15 log", false, "log",
       Utc(2024, 6, 25, 7, 15), 4444},
      {"lrwxrwxrwx   1 ftp      ftp            11 Jan 15 10:30 current -> releases/1.2", false,
       "current", Utc(2024, 1, 15, 10, 30), 11},
  });
}

// Plain ls output has single blanks between columns. The folder name keeps its blank, the Latin-1
// byte in caf\xE9.txt is kept as is, and Jun 15 09:30 earlier that day stays in 2024.
TEST_F(ListingParserTable, LsLong) {
  ExpectTable({
      {"-rw-r--r-- 1 alice staff   1234 Jan  5  2001 notes.txt", false, "notes.txt",
       Utc(2001, 1, 5), 1234},
      {"-rw-r--r-- 1 alice staff  56789 Mar  9 14:02 report 2024.pdf", false, "report 2024.pdf",
       Utc(2024, 3, 9, 14, 2), 56789},
      {"drwxr-xr-x 2 alice staff   4096 Feb 10 09:00 My Documents", true, "My Documents",
       Utc(2024, 2, 10, 9, 0), 0},
      {"-rw-r--r-- 1 alice staff    512 Dec  1  2023 caf\xE9.txt", false, "caf\xE9.txt",
       Utc(2023, 12, 1), 512},
      {"-rw-r--r-- 1 alice staff 104857 Jan 15  2024 data.bin", false, "data.bin", Utc(2024, 1, 15),
       104857},
      {"-rw-r--r-- 1 alice staff     12 Jun 15 09:30 today.txt", false, "today.txt",
       Utc(2024, 6, 15, 9, 30), 12},
  });
}

// DOS lines give month-day-year with a two-digit year and a 12-hour time. <DIR> in upper or lower
// case marks a folder where the size would stand. For example, 01-01-99 12:05AM gives 1 January
// 1999 at 00:05, and 12-31-49 lands in 2049.
TEST_F(ListingParserTable, Dos) {
  ExpectTable({
      {"07-25-02  10:30PM       <DIR>          Incoming", true, "Incoming",
       Utc(2002, 7, 25, 22, 30), 0},
      {"07-25-02  10:30PM       <dir>          lower", true, "lower", Utc(2002, 7, 25, 22, 30), 0},
      {"07-25-02  10:30AM                 1234 report.txt", false, "report.txt",
       Utc(2002, 7, 25, 10, 30), 1234},
      {"01-01-99  12:05AM                  512 old.txt", false, "old.txt", Utc(1999, 1, 1, 0, 5),
       512},
      {"12-31-49  12:05PM                 4096 future.txt", false, "future.txt",
       Utc(2049, 12, 31, 12, 5), 4096},
      {"03-15-24  09:07AM          12345678901 big.iso", false, "big.iso", Utc(2024, 3, 15, 9, 7),
       12345678901},
      {"07-25-02  10:30PM                    7 my file.txt", false, "my file.txt",
       Utc(2002, 7, 25, 22, 30), 7},
  });
}

// Lines as the four servers listed the real-server test's folder on
// 12 December 2026 at 22:59 (UTC): owners root, a long user name and numeric
// ids, sizes up to 2 TB, dates last year, this year and ten days ahead.
TEST_F(ListingParserTable, CapturedFromRealServers) {
  // Unlike Row, folders here carry their size field too, and it is compared like any file size.
  struct Captured {
    std::string line;
    bool folder;
    std::string name;
    int64_t time;
    int64_t size;
  } captured[] = {
      // vsftpd: numeric ids, zero-padded days, a year for future files
      {"-rw-r--r--    1 1002     1002            0 Nov 22 22:59 12:30 lunch.txt", false,
       "12:30 lunch.txt", Utc(2026, 11, 22, 22, 59), 0},
      {"-rw-r--r--    1 0        0        2199023255552 Nov 22 22:59 Jan 01 2000 fake.txt", false,
       "Jan 01 2000 fake.txt", Utc(2026, 11, 22, 22, 59), 2199023255552},
      {"-rw-r--r--    1 0        0        1000000000 Dec 22  2026 db.sql", false, "db.sql",
       Utc(2026, 12, 22), 1000000000},
      {"lrwxrwxrwx    1 1001     1001           12 Dec 12 22:59 latest -> releases/1.2", false,
       "latest", Utc(2026, 12, 12, 22, 59), 12},
      // pyftpdlib: names, long ones in full; the time for future files
      {"-rw-r--r--   1 tallow-long-owner-name tallow-long-owner-name        0 Nov 22 22:59 "
       "backup Jan 15 2024 db.sql",
       false, "backup Jan 15 2024 db.sql", Utc(2026, 11, 22, 22, 59), 0},
      {"-rw-r--r--   1 root     root     2199023255552 Dec 22 22:59 two  blanks.txt", false,
       "two  blanks.txt", Utc(2026, 12, 22, 22, 59), 2199023255552},
      {"drwxr-xr-x   2 root     root         4096 Nov 07  2025 Jan 15 2024 photos", true,
       "Jan 15 2024 photos", Utc(2025, 11, 7), 4096},
      // proftpd: days padded with a blank
      {"-rw-r--r--   1 root     root      5242880 Nov  7  2025 Invoice Jan 15 2024.pdf", false,
       "Invoice Jan 15 2024.pdf", Utc(2025, 11, 7), 5242880},
      {"-rw-r--r--   1 1002     1002           77 Dec 22 22:59 Scan Jan 5 2021.pdf", false,
       "Scan Jan 5 2021.pdf", Utc(2026, 12, 22, 22, 59), 77},
      {"-rw-r--r--   1 1002     1002            2 Dec 22 22:59 pm", false, "pm",
       Utc(2026, 12, 22, 22, 59), 2},
      // pure-ftpd: wide columns, sizes wider than theirs
      {"-rw-r--r--    1 0          0          1000000000 Nov 22 22:59 AM radio.mp3", false,
       "AM radio.mp3", Utc(2026, 11, 22, 22, 59), 1000000000},
      {"-rw-r--r--    1 0          0               2199023255552 Nov  7  2025 two terabytes.img",
       false, "two terabytes.img", Utc(2025, 11, 7), 2199023255552},
      {"-rw-r--r--    1 1002       1002               12 Nov  7  2025 Notes Mar 3.txt", false,
       "Notes Mar 3.txt", Utc(2025, 11, 7), 12},
      {"drwxr-xr-x    3 1001       tallowftp        4096 Dec 12 22:59 releases", true, "releases",
       Utc(2026, 12, 12, 22, 59), 4096},
  };
  // The clock sits at the capture minute plus 30, so entries stamped Dec 12 22:59 are not ahead of
  // now. Yearless Nov 22 and Dec 22 both land in 2026, since Dec 22 is only ten days ahead.
  ListingParser parser([] { return Utc(2026, 12, 12, 22, 59) + 30; });
  FakeServerSizes server;
  // Unlike ExpectTable, the time is read only through GetLineSize, and folder sizes are checked as
  // well, e.g. 4096 for releases.
  for (const Captured& c : captured) {
    SCOPED_TRACE(c.line);
    EXPECT_EQ(tallow::IsFolderLine(c.line), c.folder);
    // Names such as 12:30 lunch.txt or Jan 01 2000 fake.txt begin with date-like text. The
    // expected names show that the date right after the size is the one used, and everything after
    // it is the name.
    EXPECT_EQ(tallow::GetLineName(c.line), c.name);
    const tallow::SizeAndTime st = parser.GetLineSize("/names/" + c.name, c.line, server);
    EXPECT_EQ(st.time, c.time);
    EXPECT_EQ(st.size, c.size);
  }
  EXPECT_TRUE(server.asked.empty());
}

// Names that look like dates, times or AM/PM markers, links, blanks and
// sizes over 1 TB, in the layout of each server: what follows the date is
// the name, whatever it looks like.
TEST_F(ListingParserTable, NamesThatLookLikeDatesInEveryServersLayout) {
  // printf layouts copy each server's columns. vsftpd and proftpd pad owner and group to 8 and the
  // size to 8, and pure-ftpd uses 10 and 12. pyftpdlib prints owners unpadded, so a long owner or
  // a size wider than its field pushes the rest of the line right.
  struct Layout {
    const char* server;
    const char* format;  // type, owner, size, date, name
  } layouts[] = {
      {"vsftpd", "%srw-r--r--    1 %-8s %-8s %8lld %s %s"},
      {"pyftpdlib", "%srw-r--r--   1 %s %s %8lld %s %s"},
      {"pure-ftpd", "%srw-r--r--    1 %-10s %-10s %12lld %s %s"},
      {"proftpd", "%srw-r--r--   1 %-8s %-8s %8lld %s %s"},
  };
  // written is the text printed after the date, and name is what GetLineName must return. The two
  // differ only for the l entry, whose -> target is cut off.
  struct Entry {
    char type;
    const char* owner;
    int64_t size;
    bool recent;  // a time instead of a year
    const char* written;
    std::string name;
  } entries[] = {
      {'-', "root", 5242880, false, "Invoice Jan 15 2024.pdf", "Invoice Jan 15 2024.pdf"},
      {'-', "root", 0, true, "backup Jan 15 2024 db.sql", "backup Jan 15 2024 db.sql"},
      {'-', "tallow-long-owner-name", 1000000000, true, "db.sql", "db.sql"},
      {'-', "root", 2199023255552, true, "Notes Mar 3.txt", "Notes Mar 3.txt"},
      {'-', "root", 12, false, "Jan 01 2000 fake.txt", "Jan 01 2000 fake.txt"},
      {'-', "root", 12, true, "Scan Jan 5 2021.pdf", "Scan Jan 5 2021.pdf"},
      {'-', "root", 1, true, "am", "am"},
      {'-', "root", 1, true, "PM", "PM"},
      {'-', "root", 1, false, "Pm", "Pm"},
      {'-', "root", 1, true, "AM radio.mp3", "AM radio.mp3"},
      {'-', "root", 9, true, "12:30 lunch.txt", "12:30 lunch.txt"},
      {'-', "root", 9, true, " leading blank", " leading blank"},
      {'-', "root", 9, true, "two  blanks ", "two  blanks "},
      {'-', "root", 9, true, "a -> b", "a -> b"},  // a file, not a link
      {'l', "root", 12, true, "latest -> releases/1.2", "latest"},
      {'d', "root", 4096, false, "Jan 15 2024 photos", "Jan 15 2024 photos"},
      {'-', "root", 6, false, "", ""},  // no name: skipped by every caller
  };
  ListingParser parser([] { return kNow; });
  FakeServerSizes server;
  // Each of the 17 entries is printed in each of the 4 layouts, giving 68 lines through one parser
  // and one fake server.
  for (const Layout& layout : layouts) {
    for (const Entry& e : entries) {
      // vsftpd pads the day with a zero (Jun 05), while the other servers pad it with a blank (Jun
      // 5).
      const bool zeroPadded = layout.server == std::string("vsftpd");
      // Recent entries get 5 June 10:30, ten days before kNow, so they fall in 2024. The others
      // carry the year 2020 after two blanks, the width a time would take.
      const char* date = e.recent ? (zeroPadded ? "Jun 05 10:30" : "Jun  5 10:30")
                                  : (zeroPadded ? "Jan 02  2020" : "Jan  2  2020");
      char line[300];
      // The type character becomes the one-character string for the leading %s, and owner fills
      // both the owner and group columns.
      std::snprintf(line, sizeof line, layout.format,
                    e.type == '-'   ? "-"
                    : e.type == 'l' ? "l"
                                    : "d",
                    e.owner, e.owner, static_cast<long long>(e.size), date, e.written);
      std::string text = line;
      // With an empty name the format still ends in the blank before %s. For example, "... Jan 02
      // 2020 " becomes "... Jan 02  2020", so the line ends right after the date.
      if (*e.written == '\0') text.pop_back();  // the blank before a name
      SCOPED_TRACE(std::string(layout.server) + ": [" + text + "]");
      EXPECT_EQ(tallow::IsFolderLine(text), e.type == 'd');
      EXPECT_EQ(tallow::GetLineName(text), e.name);
      // The expected time depends only on recent: 5 June 2024 at 10:30, or 2 January 2020 at
      // midnight.
      const int64_t time = e.recent ? Utc(2024, 6, 5, 10, 30) : Utc(2020, 1, 2);
      const tallow::SizeAndTime st = parser.GetLineSize("/pub/x", text, server);
      EXPECT_EQ(st.time, time);
      EXPECT_EQ(st.size, e.size);
    }
  }
  // None of the 68 lines needs a SIZE request, not even those with 2199023255552 bytes or with no
  // name.
  EXPECT_TRUE(server.asked.empty());
}

// Dates and names that the families above do not show; sizes are not at issue.
TEST_F(ListingParserTable, DateAndNameVariants) {
  // time is 0 where no valid date can be read, as for the mixed-case jAn or a line without any
  // date, while the name is still expected.
  struct Variant {
    std::string line;
    std::string name;
    int64_t time;
  } variants[] = {
      {"-rw-r--r--  1 bob  staff  1234 Jan 5 2002 one space.txt", "one space.txt", Utc(2002, 1, 5)},
      {"-rw-r--r--  1 bob  staff  1234 Jan  5 2002 aligned.txt", "aligned.txt", Utc(2002, 1, 5)},
      {"-rw-r--r--  1 bob  staff  1234 Jan 5  2002 two blanks.txt", "two blanks.txt",
       Utc(2002, 1, 5)},
      {"-rw-r--r--  1 bob  staff  1234 JAN 15 10:30 upper.txt", "upper.txt",
       Utc(2024, 1, 15, 10, 30)},
      {"-rw-r--r--  1 bob  staff  1234 jan 15 10:30 lower.txt", "lower.txt",
       Utc(2024, 1, 15, 10, 30)},
      {"-rw-r--r--  1 bob  staff  1234 jAn 15  2002 mixed.txt", "mixed.txt", 0},
      {"-rw-r--r--  1 bob  staff  1234 Jan 15 10:30PM evening.txt", "evening.txt",
       Utc(2024, 1, 15, 22, 30)},
      // After a 24-hour time, "PM" begins the name.
      {"-rw-r--r--  1 bob  staff  1234 Jan 15 10:30 PM evening.txt", "PM evening.txt",
       Utc(2024, 1, 15, 10, 30)},
      {"-rw-r--r--  1 bob  staff  1234 Jan 15 12:05AM midnight.txt", "midnight.txt",
       Utc(2024, 1, 15, 0, 5)},
      {"-rw-r--r--  1 bob  staff  1234 Jan 15 12:05PM noon.txt", "noon.txt",
       Utc(2024, 1, 15, 12, 5)},
      {"-rw-r--r--  1 bob  staff  1234 Jan 15 12:30 amber.txt", "amber.txt",
       Utc(2024, 1, 15, 12, 30)},
      {"-rw-r--r--  1 bob  staff  1234 15-Jan-2002 10:30 dmy.txt", "dmy.txt",
       Utc(2002, 1, 15, 10, 30)},
      {"-rw-r--r--  1 bob  staff  1234 2002-15-Jan 10:30 ydm.txt", "ydm.txt",
       Utc(2002, 1, 15, 10, 30)},
      {"-rw-r--r--  1 bob  dom:users 1234 Jan 02  2020 grouped.txt", "grouped.txt",
       Utc(2020, 1, 2)},
      {"-rw-r--r--  1 bob  staff  1234 Jan 02  2020 a:b.txt", "a:b.txt", Utc(2020, 1, 2)},
      {"-rw-r--r--  1 bob  staff  1234 some name", "some name", 0},
  };
  // Sizes are not checked, so no FakeServerSizes is needed here. The kNow clock puts yearless
  // January dates in 2024.
  ListingParser parser([] { return kNow; });
  for (const Variant& v : variants) {
    SCOPED_TRACE(v.line);
    EXPECT_FALSE(tallow::IsFolderLine(v.line));
    EXPECT_EQ(tallow::GetLineName(v.line), v.name);
    // A marker joined to the time counts: 10:30PM gives 22:30, 12:05AM gives 00:05 and 12:05PM
    // gives 12:05. After 12:30 the name amber.txt is not read as AM. Dates also come day-first
    // (15-Jan-2002) and year-first (2002-15-Jan), and a colon in the group dom:users is not taken
    // for a time.
    EXPECT_EQ(parser.GetLineTime(v.line), v.time);
  }
}

}  // namespace
