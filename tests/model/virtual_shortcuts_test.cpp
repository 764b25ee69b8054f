#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "model/VirtualShortcuts.h"
#include "tests/support/TempFolder.h"

namespace tallow {
namespace {

using namespace std::string_literals;

bool operator==(const VirtualShortcut& a, const VirtualShortcut& b) {
  return a.name == b.name && a.path == b.path && a.kind == b.kind && a.server == b.server &&
         a.user == b.user && a.password == b.password;
}

std::string ReadAll(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

const VirtualShortcut kLocal{"\\Docs", "\\Docs", kLocalFolder, "", "", ""};
const VirtualShortcut kFtp{"FTP\\pub", "FTP\\pub", kFtpFolder, "ftp.example.org", "bob", "pw"};

// The exact bytes of one FTP shortcut: other programs and earlier versions
// read this file, so the layout is checked byte by byte.
TEST(VirtualShortcutsTest, EncodesTheArchiveLayoutByteForByte) {
  const VirtualShortcut shortcut{"A", "B", kFtpFolder, "s", "u", "p"};
  const std::string wideA = "\xFF\xFE\xFF\x01" "A\0"s;
  const std::string expected = "\x01\0\0\0"s + wideA +                       // count, name
                               "\xFF\xFE\xFF\x01" "B\0"s + "\x00\x04"s +      // path, kind
                               "\xFF\xFE\xFF\x01" "s\0"s +                    // server
                               "\xFF\xFE\xFF\x01" "u\0"s +                    // user, plain
                               "\xFF\xFE\xFF\x01" "\x65\0"s;                  // 'p' ^ 0x15
  EXPECT_EQ(EncodeVirtualShortcuts({shortcut}), expected);
}

// Names long enough for each of the three length forms read back unchanged.
TEST(VirtualShortcutsTest, EveryLengthFormRoundTrips) {
  for (size_t length : {0u, 254u, 255u, 300u, 0xFFFDu, 0xFFFEu, 70000u}) {
    VirtualShortcut shortcut = kFtp;
    shortcut.name = std::string(length, 'n');
    shortcut.password = std::string(length, 'p');
    const auto decoded = DecodeVirtualShortcuts(EncodeVirtualShortcuts({shortcut, kLocal}));
    ASSERT_EQ(decoded.size(), 2u) << length;
    EXPECT_TRUE(decoded[0] == shortcut) << length;
    EXPECT_TRUE(decoded[1] == kLocal) << length;
  }
}

TEST(VirtualShortcutsTest, SavedFileIsPrivateHoldsTheUserPlainAndThePasswordScrambled) {
  test::TempFolder folder;
  VirtualShortcut shortcut = kFtp;
  shortcut.user = "alice";
  shortcut.password = "secret";
  ASSERT_TRUE(SaveVirtualShortcuts(folder.path(), {kLocal, shortcut}));

  const std::string path = folder / "VShort.cfg";
  const std::string bytes = ReadAll(path);
  const std::u16string aliceUnits = u"alice";
  const std::string alice(reinterpret_cast<const char*>(aliceUnits.data()), 10);
  const std::u16string secretUnits = u"secret";
  const std::string secret(reinterpret_cast<const char*>(secretUnits.data()), 12);
  EXPECT_NE(bytes.find(alice), std::string::npos);
  EXPECT_EQ(bytes.find(secret), std::string::npos);

  struct stat info {};
  ASSERT_EQ(stat(path.c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0600u);

  const auto loaded = LoadVirtualShortcuts(folder.path());
  ASSERT_EQ(loaded.size(), 2u);
  EXPECT_TRUE(loaded[1] == shortcut);
}

TEST(VirtualShortcutsTest, MissingOrDamagedFilesGiveWhatWasWhole) {
  test::TempFolder folder;
  EXPECT_TRUE(LoadVirtualShortcuts(folder.path()).empty());

  const std::string whole = EncodeVirtualShortcuts({kLocal, kFtp});
  const std::string firstOnly = EncodeVirtualShortcuts({kLocal});
  // Cut anywhere inside the second shortcut: the first one survives.
  for (size_t cut = firstOnly.size(); cut < whole.size(); ++cut) {
    const auto decoded = DecodeVirtualShortcuts(std::string_view(whole).substr(0, cut));
    ASSERT_EQ(decoded.size(), 1u) << cut;
    EXPECT_TRUE(decoded[0] == kLocal);
  }
  // A count far larger than the data does not allocate or invent shortcuts.
  std::string lying = whole;
  lying[3] = '\x7F';
  EXPECT_EQ(DecodeVirtualShortcuts(lying).size(), 2u);
  // A text length pointing past the end ends the reading.
  std::string badLength = firstOnly;
  badLength[4 + 3] = '\xF0';
  EXPECT_TRUE(DecodeVirtualShortcuts(badLength).empty());
}

TEST(VirtualShortcutsTest, AFailedSaveKeepsThePreviousList) {
  test::TempFolder folder;
  ASSERT_TRUE(SaveVirtualShortcuts(folder.path(), {kLocal}));
  EXPECT_FALSE(SaveVirtualShortcuts(folder / "missing", {kFtp}));
  const auto loaded = LoadVirtualShortcuts(folder.path());
  ASSERT_EQ(loaded.size(), 1u);
  EXPECT_TRUE(loaded[0] == kLocal);
}

}  // namespace
}  // namespace tallow
