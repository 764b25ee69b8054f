// The listing parser on the session: standard Unix long lines give their
// sizes; for lines of other shapes file sizes are asked with SIZE until the
// size column of the listing is learned, learned again for every listing; and
// the session's SIZE answers are read safely.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "ftp/FtpSession.h"
#include "tests/ftp/ListingWalk.h"
#include "tests/ftp/RealServerFixture.h"
#include "tests/ftp/SessionFixture.h"

namespace tallow::test {
namespace {

using Strings = std::vector<std::string>;

// A line of a server whose group names hold blanks (not the standard Unix
// long format): the size right-aligned in eight columns.
std::string GroupLine(int64_t size, const std::string& name) {
  char line[160];
  std::snprintf(line, sizeof line, "-rw-r--r--    1 owner    domain users %8lld Jan 02  2020 %s",
                static_cast<long long>(size), name.c_str());
  return line;
}

// A vsftpd line.
std::string VsftpdLine(int64_t size, const std::string& name) {
  char line[160];
  std::snprintf(line, sizeof line, "-rw-r--r--    1 1001     1001     %8lld Jan 02  2020 %s",
                static_cast<long long>(size), name.c_str());
  return line;
}

class SizeLearningTest : public SessionFixture {
 protected:
  // Lists "/pub" as the file list does and reads every file line's size;
  // the server answers SIZE with `answers` in order. Returns the SIZE
  // commands that were sent.
  Strings ListSizes(const std::vector<int64_t>& sizes, const std::vector<int64_t>& answers,
                    std::vector<int64_t>& read,
                    std::string (*makeLine)(int64_t, const std::string&) = GroupLine) {
    std::string listing;
    for (size_t i = 0; i < sizes.size(); ++i)
      listing += makeLine(sizes[i], "f" + std::to_string(i)) + "\r\n";
    server.On("CWD", ServerReply::Text("250 Directory successfully changed.\r\n"));
    server.On("LIST", ServerReply::SendData("150 Here.\r\n", listing, "226 Done.\r\n"));
    for (int64_t answer : answers) {
      server.On("SIZE", ServerReply::Text("213 " + std::to_string(answer) + "\r\n"));
    }
    const size_t before = server.commands().size();

    std::string text;
    EXPECT_GT(session.remoteDirectory.GetListing("/pub", text), 0);
    read.clear();
    for (std::string_view line : ListingLines(text)) {
      if (!IsEntryLine(line) || IsFolderLine(line)) continue;
      const std::string name = GetLineName(line);
      read.push_back(session.listingParser().GetLineSize("/pub/" + name, line, session).size);
    }
    EXPECT_FALSE(app.ftpBusy);
    Strings asked;
    const Strings all = server.commands();
    for (size_t i = before; i < all.size(); ++i) {
      if (all[i].rfind("SIZE ", 0) == 0) asked.push_back(all[i]);
    }
    return asked;
  }
};

TEST_F(SizeLearningTest, StandardUnixLinesAskNothing) {
  LogInToServer();
  const std::vector<int64_t> sizes = {5, 0, 1000000000, 2199023255552, 9};
  std::vector<int64_t> read;
  EXPECT_EQ(ListSizes(sizes, {}, read, VsftpdLine), Strings{});
  EXPECT_EQ(read, sizes);
}

TEST_F(SizeLearningTest, SizeIsAskedUntilTheColumnRepeatsInEveryListing) {
  const std::vector<int64_t> sizes = {1234, 56789, 100, 4096000, 77, 5};
  const Strings firstFour = {"SIZE /pub/f0", "SIZE /pub/f1", "SIZE /pub/f2", "SIZE /pub/f3"};
  std::vector<int64_t> read;
  for (int logIn = 0; logIn < 2; ++logIn) {
    SCOPED_TRACE(logIn == 0 ? "first log-in" : "second log-in");
    LogInToServer();
    EXPECT_FALSE(session.listingParser().sizeColumn().sizeColumnKnown);
    EXPECT_EQ(ListSizes(sizes, {1234, 56789, 100, 4096000}, read), firstFour);
    EXPECT_EQ(read, sizes);
    EXPECT_TRUE(session.listingParser().sizeColumn().sizeColumnKnown);
    // The folder listed again may hold wider sizes: it is learned anew.
    session.remoteDirectory.DropFolder("/pub");
    EXPECT_EQ(ListSizes(sizes, {1234, 56789, 100, 4096000}, read), firstFour);
    EXPECT_EQ(read, sizes);
  }
}

TEST_F(SizeLearningTest, FilesUnderTenBytesTeachNothing) {
  LogInToServer();
  const std::vector<int64_t> small = {5, 9, 1, 0, 7};
  std::vector<int64_t> read;
  EXPECT_EQ(ListSizes(small, small, read).size(), small.size());
  EXPECT_EQ(read, small);
  EXPECT_FALSE(session.listingParser().sizeColumn().sizeColumnKnown);
}

TEST_F(SizeLearningTest, FileSizeReadsTheNumberAfterTheReplyCode) {
  struct Case {
    const char* path;
    const char* reply;  // nullptr: nothing may be sent
    const char* command;
    int64_t size;
  } cases[] = {
      // The connection's first SIZE declares the binary type first (sent
      // below): some servers refuse SIZE in ASCII mode.
      {"/pub/a.bin", "213 1234\r\n", "SIZE /pub/a.bin", 1234},
      {"pub\\a.bin", "213 6000000000\r\n", "SIZE /pub/a.bin", 6000000000},
      {"a.bin", "213   77 bytes\r\n", "SIZE /a.bin", 77},
      {"/a.bin", "550 Could not get file size.\r\n", "SIZE /a.bin", -1},
      {"/a.bin", "213 many\r\n", "SIZE /a.bin", -1},
      {"/a.bin", "213 -5\r\n", "SIZE /a.bin", -1},
      {"/a.bin", "213 99999999999999999999999\r\n", "SIZE /a.bin", -1},
      {"", nullptr, nullptr, -1},
  };
  LogInToServer();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    if (c.reply != nullptr) server.On("SIZE", ServerReply::Text(c.reply));
    const size_t before = server.commands().size();
    EXPECT_EQ(session.FileSize(c.path, true), c.size);
    Strings expected;
    if (&c == &cases[0]) expected.push_back("TYPE I");
    if (c.command != nullptr) expected.push_back(c.command);
    const Strings all = server.commands();
    EXPECT_EQ(Strings(all.begin() + static_cast<std::ptrdiff_t>(before), all.end()), expected);
    EXPECT_FALSE(app.ftpBusy);
  }

  Sandbox sandbox;
  WriteFile(sandbox.Device("local.bin"), std::string(4321, 'x'));
  EXPECT_EQ(session.FileSize("\\local.bin", false), 4321);
  EXPECT_EQ(session.FileSize("\\missing.bin", false), -1);
}

// --- Real servers -----------------------------------------------------------------

using RealServerSizeTest = RealServerFixture;

TEST_P(RealServerSizeTest, FiveThousandTinyFilesListWithoutASizeCommand) {
  constexpr int kFiles = 5000;
  MakeFolders(Served("tiny"));
  for (int i = 0; i < kFiles; ++i) {
    WriteFile(Served("tiny/t" + std::to_string(i)), std::string(static_cast<size_t>(i % 10), 'x'));
  }
  LogIn();
  const int64_t now = RemoteDirectory::SystemNow();
  ListingParser parser([now] { return now; });
  CountedSizes sizes(session);
  for (int view = 0; view < 3; ++view) {  // three views of the folder
    session.remoteDirectory.DropFolder("/tiny");
    std::string listing;
    ASSERT_GT(session.remoteDirectory.GetListing("/tiny", listing), 0) << session.lastMessage;
    const std::vector<ListedEntry> entries = WalkListing(listing, "/tiny", parser, sizes);
    ASSERT_EQ(entries.size(), static_cast<size_t>(kFiles));
    for (const ListedEntry& entry : entries) {
      ASSERT_EQ(entry.size, std::stoi(entry.name.substr(1)) % 10) << entry.line;
    }
  }
  EXPECT_EQ(sizes.queries, 0);
}

INSTANTIATE_TEST_SUITE_P(Servers, RealServerSizeTest, EveryServer(), ServerName);

}  // namespace
}  // namespace tallow::test
