/*
 * Tests the path helpers: splitting remote paths, ASCII upper-casing, and deleting and copying
 * local files. Local paths are backslash paths resolved inside a per-test sandbox, and the delete
 * test with a read-only folder runs its call through ExitCodeAsOrdinaryUser.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <string>

#include "model/PathUtils.h"
#include "platform/DevicePath.h"
#include "platform/FileAttributes.h"
#include "tests/support/TempFolder.h"

namespace {

namespace fs = std::filesystem;
using tallow::test::MakeFolders;
using tallow::test::ReadFile;
using tallow::test::Sandbox;
using tallow::test::WriteFile;

// Any backslash takes precedence: "a\\b/c" splits into "a" and "b/c". A trailing separator leaves
// an empty name, and an empty path gives two empty parts.
TEST(SplitRemotePathTest, SplitsAtTheLastBackslashElseTheLastSlash) {
  struct Case {
    const char* path;
    const char* folder;
    const char* name;
  } cases[] = {
      {"/pub/incoming/a.txt", "/pub/incoming", "a.txt"},
      {"/a.txt", "", "a.txt"},
      {"file", "", "file"},
      {"a\\b/c", "a", "b/c"},  // a "\" anywhere wins over later "/"
      {"\\x", "", "x"},
      {"/pub/", "/pub", ""},
      {"", "", ""},
      {"a/b\\", "a/b", ""},
  };
  for (const auto& c : cases) {
    auto parts = tallow::SplitRemotePath(c.path);
    EXPECT_EQ(parts.folder, c.folder) << c.path;
    EXPECT_EQ(parts.name, c.name) << c.path;
  }
}

TEST(UpperAsciiTest, UpperCasesOnlyATooZ) {
  char text[] = "abc xyz-\xc3\xa9\xe9{}`[] 09 ABC";
  // The call returns the same pointer it was given. Letters are upper-cased in place, while
  // non-ASCII bytes and the punctuation just outside a–z and A–Z stay as they are.
  EXPECT_EQ(tallow::UpperAscii(text), text);
  EXPECT_STREQ(text, "ABC XYZ-\xc3\xa9\xe9{}`[] 09 ABC");

  // Stops at the terminating zero.
  char stops[] = "ab\0cd";
  tallow::UpperAscii(stops);
  EXPECT_EQ(std::memcmp(stops, "AB\0cd", 6), 0);

  // The counted form goes on past zero bytes.
  char counted[] = {'a', '\0', 'z', '~'};
  tallow::UpperAscii(std::span<char>(counted));
  EXPECT_EQ(std::memcmp(counted, "A\0Z~", 4), 0);
}

// When the test runs as root, hands the tree to the user that
// ExitCodeAsOrdinaryUser switches to.
void GiveToOrdinaryUser(const std::string& root) {
  // Only a root process needs the tree re-owned; for any other user the files are already theirs.
  if (::geteuid() != 0) return;
  ASSERT_EQ(::lchown(root.c_str(), 65534, 65534), 0);
  // lchown re-owns links rather than their targets, and the iterator omits the root itself, which
  // is why it was handled on its own just before.
  for (const auto& entry : fs::recursive_directory_iterator(root)) {
    ASSERT_EQ(::lchown(entry.path().c_str(), 65534, 65534), 0) << entry.path();
  }
}

class LocalTreeTest : public ::testing::Test {
 protected:
  std::string Native(const std::string& relative) const { return sandbox_.Device(relative); }
  Sandbox sandbox_;
};

TEST_F(LocalTreeTest, DeleteLocalTreeRemovesEverythingItMay) {
  MakeFolders(Native("tree/a/b"));
  MakeFolders(Native("tree/empty"));
  WriteFile(Native("tree/top.txt"), "t");
  WriteFile(Native("tree/a/b/deep \xe9.txt"), "d");
  WriteFile(Native("tree/.hidden"), "h");
  ASSERT_TRUE(platform::SetFileAttributes(
      "tree\\a", platform::kAttributeReadOnly | platform::kAttributeSystem));

  // As an ordinary user, for whom a read-only folder really is unwritable.
  GiveToOrdinaryUser(sandbox_.deviceRoot());
  // The lambda turns the result into an exit code, 0 on success, so success shows up as code 0
  // from the switched user.
  int code = tallow::test::ExitCodeAsOrdinaryUser(
      [] { return tallow::DeleteLocalTree("\\tree\\") ? 0 : 1; });
  EXPECT_EQ(code, 0);
  EXPECT_FALSE(fs::exists(Native("tree")));
}

TEST_F(LocalTreeTest, DeleteLocalTreeLeavesReadOnlyFiles) {
  MakeFolders(Native("tree/sub"));
  WriteFile(Native("tree/locked.txt"), "keep");
  WriteFile(Native("tree/other.txt"), "go");
  WriteFile(Native("tree/sub/x"), "go");
  ASSERT_TRUE(platform::SetFileAttributes("tree\\locked.txt", platform::kAttributeReadOnly));

  // A read-only file is kept and the result is false, but everything removable around it,
  // subfolders included, is still deleted.
  EXPECT_FALSE(tallow::DeleteLocalTree("tree"));
  EXPECT_EQ(ReadFile(Native("tree/locked.txt")), "keep");
  EXPECT_FALSE(fs::exists(Native("tree/other.txt")));
  EXPECT_FALSE(fs::exists(Native("tree/sub")));
}

TEST_F(LocalTreeTest, DeleteLocalTreeNeverFollowsLinksOrTakesTheRoot) {
  MakeFolders(Native("outside"));
  WriteFile(Native("outside/precious"), "p");
  MakeFolders(Native("tree"));
  ASSERT_EQ(::symlink(Native("outside").c_str(), Native("tree/link").c_str()), 0);
  ASSERT_EQ(::symlink(Native("outside").c_str(), Native("alias").c_str()), 0);

  EXPECT_TRUE(tallow::DeleteLocalTree("tree"));  // the link inside goes, not its target
  EXPECT_EQ(ReadFile(Native("outside/precious")), "p");

  // Each root below names a link, a missing folder, the device root or a path climbing above it,
  // and each is refused with false. The check after the loop confirms the link target survived all
  // of them.
  EXPECT_FALSE(tallow::DeleteLocalTree("alias"));  // a link is not a folder
  EXPECT_FALSE(tallow::DeleteLocalTree("missing"));
  for (const char* root : {"", "\\", "x\\..", "\\..\\.."}) {
    EXPECT_FALSE(tallow::DeleteLocalTree(root)) << root;
  }
  EXPECT_EQ(ReadFile(Native("outside/precious")), "p");
}

TEST_F(LocalTreeTest, CopyLocalFileCopiesAnySize) {
  WriteFile(Native("empty"), "");
  EXPECT_TRUE(tallow::CopyLocalFile("empty", "\\empty copy"));
  EXPECT_EQ(ReadFile(Native("empty copy")), "");

  // Larger than any block, with a name that is not UTF-8 and one that holds
  // a Linux "\".
  std::string big(5 * (1 << 20) + 777, '\0');
  for (size_t i = 0; i < big.size(); ++i) big[i] = static_cast<char>(i * 7 + (i >> 13));
  const std::string odd = "na\xefve";
  WriteFile(Native(odd), big);
  const std::string slashName = platform::NameFromNative("back\\slash");
  EXPECT_TRUE(tallow::CopyLocalFile(odd, "\\" + slashName));
  // Compared with EXPECT_TRUE so a mismatch does not print five megabytes.
  EXPECT_TRUE(ReadFile(Native("back\\slash")) == big);

  // The destination is emptied first.
  WriteFile(Native("short"), "ab");
  // Copying over a longer file must leave only the new bytes, "ab", with no leftover tail.
  EXPECT_TRUE(tallow::CopyLocalFile("short", odd));
  EXPECT_EQ(ReadFile(Native(odd)), "ab");
}

TEST_F(LocalTreeTest, CopyLocalFileFailures) {
  WriteFile(Native("src"), "contents");
  WriteFile(Native("locked"), "keep");
  ASSERT_TRUE(platform::SetFileAttributes("locked", platform::kAttributeReadOnly));
  MakeFolders(Native("folder"));

  // A missing source must not leave an empty destination behind.
  EXPECT_FALSE(tallow::CopyLocalFile("missing", "dst"));
  EXPECT_FALSE(fs::exists(Native("dst")));
  EXPECT_FALSE(tallow::CopyLocalFile("src", "locked"));
  EXPECT_EQ(ReadFile(Native("locked")), "keep");
  EXPECT_FALSE(tallow::CopyLocalFile("src", "folder"));
  // The destination's parent folders are not created; the copy fails.
  EXPECT_FALSE(tallow::CopyLocalFile("src", "no\\such\\folder"));
  // Onto itself: refused rather than emptied.
  EXPECT_FALSE(tallow::CopyLocalFile("src", "\\src"));
  EXPECT_EQ(ReadFile(Native("src")), "contents");
}

}  // namespace
