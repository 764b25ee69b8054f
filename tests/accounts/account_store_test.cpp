// The account store "list.jad": the 612-byte records byte for byte, the
// scrambling of each record on its own, the operations on live records,
// compaction, and the exclusive, private file.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdint>
#include <string>
#include <vector>

#include "accounts/AccountRecord.h"
#include "accounts/AccountStore.h"
#include "app/AskPasswordMarker.h"
#include "tests/support/TempFolder.h"

namespace tallow::test {
namespace {

// The key stream written out again: seed 0x5C, +1 a byte, back to the seed
// at the bound 0xE7.
std::string Unscrambled(std::string bytes) {
  int key = 0x5C;
  for (char& b : bytes) {
    b = static_cast<char>(static_cast<uint8_t>(b) ^ key);
    if (++key == 0xE7) key = 0x5C;
  }
  return bytes;
}

std::string Field(const std::string& record, size_t offset, size_t size) {
  return record.substr(offset, size);
}

std::string Padded(const std::string& text, size_t size) {
  return text + std::string(size - text.size(), '\0');
}

class AccountStoreTest : public ::testing::Test {
 protected:
  std::string Path() const { return folder / "list.jad"; }
  std::string FileBytes() const { return ReadFile(Path()); }
  // Record `index` of the file, unscrambled.
  std::string Record(size_t index) const {
    return Unscrambled(FileBytes().substr(index * 612, 612));
  }
  std::vector<std::string> Keys(const AccountStore& store) const {
    std::vector<std::string> keys;
    for (const AccountRecord& r : store.List()) keys.push_back(r.key);
    return keys;
  }

  TempFolder folder;
};

TEST_F(AccountStoreTest, RecordsAreLaidOutByteForByte) {
  {
    AccountStore store(Path());
    ASSERT_TRUE(store.Add({"bob@hostA", "bob", "secret"}));
    ASSERT_TRUE(store.Add({"eve@hostB:2121", "eve", std::string(kAskPasswordMarker)}));
  }
  const std::string bytes = FileBytes();
  ASSERT_EQ(bytes.size(), 2u * 612);
  // Every record is scrambled with the same stream from its first byte on.
  for (size_t i : {0, 1}) {
    const std::string record = Record(i);
    EXPECT_EQ(Field(record, 0, 4), std::string(4, '\0')) << "live flag, little-endian 0";
    EXPECT_EQ(Field(record, 356, 256), std::string(256, '\0')) << "reserved";
  }
  EXPECT_EQ(Field(Record(0), 4, 256), Padded("bob@hostA", 256));
  EXPECT_EQ(Field(Record(0), 260, 64), Padded("bob", 64));
  EXPECT_EQ(Field(Record(0), 324, 32), Padded("secret", 32));
  EXPECT_EQ(Field(Record(1), 4, 256), Padded("eve@hostB:2121", 256));
  EXPECT_EQ(Field(Record(1), 324, 32), Padded("|{<(ktp^oax)>}|", 32));
  // Nothing of the text is readable in the file.
  EXPECT_EQ(bytes.find("bob"), std::string::npos);
  EXPECT_EQ(bytes.find("secret"), std::string::npos);

  // A deleted record carries the flag 1 and keeps the rest as it was.
  const std::string before = Record(0);
  {
    AccountStore store(Path());
    ASSERT_TRUE(store.Remove("bob@hostA"));
  }
  const std::string after = Record(0);
  EXPECT_EQ(Field(after, 0, 4), std::string("\x01\0\0\0", 4));
  EXPECT_EQ(after.substr(4), before.substr(4));
}

TEST_F(AccountStoreTest, LongTextIsCutSoEveryFieldKeepsItsZeroAndNoCharacterIsSplit) {
  const std::string longKey = std::string(300, 'k') + "@host";
  const std::string euro = "\xE2\x82\xAC";  // three bytes
  // "x" and 21 euro signs are 64 bytes: the 64-byte user field keeps 63 of
  // them for its zero, which would split the last euro sign, so it goes whole.
  std::string user = "x";
  for (int i = 0; i < 21; ++i) user += euro;
  const std::string password(40, 'p');
  {
    AccountStore store(Path());
    ASSERT_TRUE(store.Add({longKey, user, password}));
    // The key is found by its full text: both sides are cut the same way.
    auto found = store.Find(longKey);
    ASSERT_TRUE(found.has_value());
    EXPECT_EQ(found->key, longKey.substr(0, 255));
    EXPECT_EQ(found->userName, user.substr(0, 61));
    EXPECT_EQ(found->password, password.substr(0, 31));
  }
  const std::string record = Record(0);
  EXPECT_EQ(record[4 + 255], '\0');
  EXPECT_EQ(record[260 + 61], '\0');
  EXPECT_EQ(record[324 + 31], '\0');
}

TEST_F(AccountStoreTest, OperationsWorkOnLiveRecordsWithExactKeys) {
  AccountStore store(Path());
  ASSERT_TRUE(store.IsOpen());
  ASSERT_TRUE(store.Add({"a@one", "a", "1"}));
  ASSERT_TRUE(store.Add({"b@two", "b", "2"}));
  ASSERT_TRUE(store.Add({"c@three", "c", "3"}));

  EXPECT_TRUE(store.Exists("b@two"));
  EXPECT_FALSE(store.Exists("B@two")) << "letter case counts";
  EXPECT_FALSE(store.Exists("b@tw")) << "no prefix matches";

  // Replace rewrites in place, under a new key if asked.
  ASSERT_TRUE(store.Replace("a@one", {"a@uno", "a", "new"}));
  EXPECT_EQ(Keys(store), (std::vector<std::string>{"a@uno", "b@two", "c@three"}));
  EXPECT_FALSE(store.Replace("a@one", {"x@y", "x", "y"})) << "the old key is gone";

  // Removed records are invisible but stay in the file until compaction.
  ASSERT_TRUE(store.Remove("b@two"));
  EXPECT_FALSE(store.Remove("b@two"));
  EXPECT_FALSE(store.Find("b@two").has_value());
  EXPECT_EQ(store.Count(), 3);
  EXPECT_EQ(Keys(store), (std::vector<std::string>{"a@uno", "c@three"}));

  // A key that was deleted can be added again; it goes to the end.
  ASSERT_TRUE(store.Add({"b@two", "b", "again"}));
  EXPECT_EQ(store.Find("b@two")->password, "again");
  EXPECT_EQ(Keys(store), (std::vector<std::string>{"a@uno", "c@three", "b@two"}));
}

TEST_F(AccountStoreTest, CompactionKeepsTheLiveRecordsInOrderAndCutsTheFile) {
  AccountStore store(Path());
  for (const char* key : {"1@h", "2@h", "3@h", "4@h", "5@h"})
    ASSERT_TRUE(store.Add({key, "u", "p"}));
  const std::string fourth = FileBytes().substr(3 * 612, 612);

  ASSERT_TRUE(store.Compact());
  EXPECT_EQ(FileBytes().size(), 5u * 612) << "nothing deleted: the file is left alone";

  ASSERT_TRUE(store.Remove("2@h"));
  ASSERT_TRUE(store.Remove("3@h"));
  ASSERT_TRUE(store.Compact());
  EXPECT_EQ(FileBytes().size(), 3u * 612);
  EXPECT_EQ(store.Count(), 3);
  EXPECT_EQ(Keys(store), (std::vector<std::string>{"1@h", "4@h", "5@h"}));
  EXPECT_EQ(FileBytes().substr(612, 612), fourth) << "records move byte for byte";
}

TEST_F(AccountStoreTest, ATornTailIsOverwrittenByTheNextRecord) {
  {
    AccountStore store(Path());
    ASSERT_TRUE(store.Add({"a@h", "a", "1"}));
  }
  WriteFile(Path(), FileBytes() + std::string(100, 'x'));  // an interrupted append
  AccountStore store(Path());
  EXPECT_EQ(store.Count(), 1);
  ASSERT_TRUE(store.Add({"b@h", "b", "2"}));
  EXPECT_EQ(FileBytes().size(), 2u * 612);
  EXPECT_EQ(Keys(store), (std::vector<std::string>{"a@h", "b@h"}));
}

// A key field damaged to have no terminating zero lists as its whole field;
// that key must still find and remove the record, or the user could never
// get rid of it.
TEST_F(AccountStoreTest, AKeyWithoutItsZeroCanStillBeFoundAndRemoved) {
  {
    AccountStore store(Path());
    ASSERT_TRUE(store.Add({"a@h", "a", "1"}));
    ASSERT_TRUE(store.Add({"b@h", "b", "2"}));
  }
  std::string first = Record(0);
  first.replace(kKeyFieldOffset, kKeyFieldSize, std::string(kKeyFieldSize, 'k'));
  WriteFile(Path(), Unscrambled(first) + FileBytes().substr(612));

  AccountStore store(Path());
  const std::string damagedKey(kKeyFieldSize, 'k');
  EXPECT_EQ(Keys(store), (std::vector<std::string>{damagedKey, "b@h"}));
  EXPECT_TRUE(store.Find(damagedKey).has_value());
  EXPECT_TRUE(store.Remove(damagedKey));
  EXPECT_EQ(Keys(store), (std::vector<std::string>{"b@h"}));
}

TEST_F(AccountStoreTest, OnlyOneOpenerAtATimeAndTheFileIsPrivate) {
  WriteFile(Path(), "");
  ::chmod(Path().c_str(), 0644);
  {
    AccountStore first(Path());
    ASSERT_TRUE(first.IsOpen());
    ASSERT_TRUE(first.Add({"a@h", "a", "1"}));

    AccountStore second(Path());
    EXPECT_FALSE(second.IsOpen());
    EXPECT_TRUE(second.List().empty());
    EXPECT_FALSE(second.Add({"b@h", "b", "2"}));
    EXPECT_FALSE(second.Exists("a@h"));
  }
  struct stat info {};
  ASSERT_EQ(::stat(Path().c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0600u);

  AccountStore later(Path());
  EXPECT_TRUE(later.IsOpen());
  EXPECT_EQ(Keys(later), std::vector<std::string>{"a@h"});
}

TEST_F(AccountStoreTest, AStoreThatCannotBeOpenedFindsNothing) {
  AccountStore store(folder / "missing-folder/list.jad");
  EXPECT_FALSE(store.IsOpen());
  EXPECT_FALSE(store.Add({"a@h", "a", "1"}));
  EXPECT_FALSE(store.Find("a@h").has_value());
  EXPECT_EQ(store.Count(), 0);
}

TEST(AccountStorePathTest, TheStoreLivesInTheProgramsDataFolder) {
  Sandbox sandbox;
  EXPECT_EQ(AccountStore::DefaultPath(), sandbox.dataHome() + "/tallow/list.jad");
  AccountStore store;
  EXPECT_TRUE(store.IsOpen());
}

}  // namespace
}  // namespace tallow::test
