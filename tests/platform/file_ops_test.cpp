/*
 * Exercises the platform file layer inside a sandbox: deleting, moving without replacing, copying
 * with or without overwrite, creating and removing single folders, existence tests, 64-bit sizes
 * and times in seconds. Each test lays out its files with the support helpers under the sandbox's
 * host paths. It then calls the platform functions with backslash-style names relative to the
 * device root and checks their results, LastError codes and the files themselves through lstat.
 * Read-only is set through SetFileAttributes, and both no-replace movers run through one shared
 * loop.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <string>

#include "platform/FileAttributes.h"
#include "platform/FileCopy.h"
#include "platform/FileOps.h"
#include "platform/FileTimes.h"
#include "platform/LastError.h"
#include "platform/NoReplaceMove.h"
#include "tests/support/TempFolder.h"

namespace {

using tallow::test::MakeFolders;
using tallow::test::ReadFile;
using tallow::test::Sandbox;
using tallow::test::TempFolder;
using tallow::test::WriteFile;

class FileOpsTest : public ::testing::Test {
 protected:
  // Maps a sandbox-relative name to the host path used by the test helpers and raw system calls;
  // the platform functions under test take the relative name instead.
  std::string Native(const std::string& relative) const { return sandbox_.Device(relative); }
  // lstat does not follow links, so a link counts as present even when its target is gone.
  bool Exists(const std::string& relative) const {
    struct stat st {};
    return ::lstat(Native(relative).c_str(), &st) == 0;
  }
  // Keeps the permission, setuid, setgid and sticky bits and drops the file-type bits; if lstat
  // fails, the zeroed stat gives 0.
  mode_t Mode(const std::string& relative) const {
    struct stat st {};
    ::lstat(Native(relative).c_str(), &st);
    return st.st_mode & 07777;
  }

  Sandbox sandbox_;
};

TEST_F(FileOpsTest, DeleteRefusesReadOnlyFilesAndFolders) {
  WriteFile(Native("plain"), "p");
  WriteFile(Native("locked"), "l");
  MakeFolders(Native("folder"));
  // Only this file is read-only, so the same test shows an ordinary file being deleted and a
  // protected one being kept with its contents unchanged.
  ASSERT_TRUE(platform::SetFileAttributes("locked", platform::kAttributeReadOnly));

  EXPECT_TRUE(platform::DeleteFile("\\plain"));
  EXPECT_FALSE(Exists("plain"));

  EXPECT_FALSE(platform::DeleteFile("\\locked"));
  EXPECT_EQ(platform::LastError(), EACCES);
  EXPECT_EQ(ReadFile(Native("locked")), "l");

  // DeleteFile removes files only: a folder stays where it is.
  EXPECT_FALSE(platform::DeleteFile("folder"));
  EXPECT_TRUE(Exists("folder"));
  EXPECT_FALSE(platform::DeleteFile("missing"));
  EXPECT_EQ(platform::LastError(), ENOENT);

  // A link goes, its target stays.
  ASSERT_EQ(::symlink("locked", Native("link").c_str()), 0);
  EXPECT_TRUE(platform::DeleteFile("link"));
  EXPECT_TRUE(Exists("locked"));
}

TEST_F(FileOpsTest, MoveNeverReplacesAnExistingDestination) {
  // Both the kernel's no-replace rename and the fallback for file systems
  // that lack it must keep both files.
  using Mover = int (*)(const char*, const char*);
  // Each mover returns 0 on success or an errno value, so EEXIST is compared directly with the
  // result.
  for (Mover move : {&platform::MoveNoReplace, &platform::MoveByLinkNoReplace}) {
    WriteFile(Native("a.txt"), "first");
    WriteFile(Native("b.txt"), "second");
    MakeFolders(Native("d1"));
    MakeFolders(Native("d2"));

    EXPECT_EQ(move(Native("a.txt").c_str(), Native("b.txt").c_str()), EEXIST);
    EXPECT_EQ(ReadFile(Native("a.txt")), "first");
    EXPECT_EQ(ReadFile(Native("b.txt")), "second");
    EXPECT_EQ(move(Native("d1").c_str(), Native("d2").c_str()), EEXIST);
    // Moving a file onto an existing folder is refused too, rather than putting the file inside
    // the folder.
    EXPECT_EQ(move(Native("a.txt").c_str(), Native("d2").c_str()), EEXIST);

    EXPECT_EQ(move(Native("a.txt").c_str(), Native("c.txt").c_str()), 0);
    EXPECT_FALSE(Exists("a.txt"));
    EXPECT_EQ(ReadFile(Native("c.txt")), "first");
    EXPECT_EQ(move(Native("d1").c_str(), Native("d3").c_str()), 0);
    EXPECT_TRUE(Exists("d3"));

    // a.txt and d1 were moved away, so removing these four names empties the sandbox and the
    // second mover starts from the same state.
    for (const char* name : {"b.txt", "c.txt"}) ::unlink(Native(name).c_str());
    for (const char* name : {"d2", "d3"}) ::rmdir(Native(name).c_str());
  }
}

TEST_F(FileOpsTest, MoveFileWorksOnDevicePaths) {
  WriteFile(Native("old name"), "x");
  WriteFile(Native("taken"), "y");
  MakeFolders(Native("sub"));
  EXPECT_FALSE(platform::MoveFile("old name", "\\taken"));
  EXPECT_EQ(platform::LastError(), EEXIST);
  EXPECT_EQ(ReadFile(Native("taken")), "y");
  // A backslash separates path parts. The file lands in sub and is read back through a slash path,
  // keeping the space in its name.
  EXPECT_TRUE(platform::MoveFile("old name", "sub\\new name"));
  EXPECT_EQ(ReadFile(Native("sub/new name")), "x");
}

TEST_F(FileOpsTest, CopyOverwritesOnlyWhenAsked) {
  WriteFile(Native("src"), "new contents");
  WriteFile(Native("dst"), "old");

  // The last argument allows overwriting. Without it, an existing destination gives EEXIST and
  // keeps its old contents.
  EXPECT_FALSE(platform::CopyFile("src", "dst", false));
  EXPECT_EQ(platform::LastError(), EEXIST);
  EXPECT_EQ(ReadFile(Native("dst")), "old");

  EXPECT_TRUE(platform::CopyFile("src", "dst", true));
  EXPECT_EQ(ReadFile(Native("dst")), "new contents");

  EXPECT_TRUE(platform::CopyFile("src", "fresh", false));
  EXPECT_EQ(ReadFile(Native("fresh")), "new contents");
}

TEST_F(FileOpsTest, CopyProtectsReadOnlyDestinationsAndTheSourceItself) {
  WriteFile(Native("src"), "contents");
  WriteFile(Native("locked"), "keep me");
  ASSERT_TRUE(platform::SetFileAttributes("locked", platform::kAttributeReadOnly));
  // alias is a hard link, the same file under a second name, so copying src onto it would truncate
  // the source being read.
  ASSERT_EQ(::link(Native("src").c_str(), Native("alias").c_str()), 0);

  // Permission to overwrite does not extend to a read-only destination.
  EXPECT_FALSE(platform::CopyFile("src", "locked", true));
  EXPECT_EQ(ReadFile(Native("locked")), "keep me");
  // Copying a file onto itself (by its own or another name) must not empty it.
  EXPECT_FALSE(platform::CopyFile("src", "src", true));
  EXPECT_FALSE(platform::CopyFile("src", "alias", true));
  EXPECT_EQ(ReadFile(Native("src")), "contents");

  MakeFolders(Native("folder"));
  EXPECT_FALSE(platform::CopyFile("folder", "copy", false));
  EXPECT_FALSE(platform::CopyFile("missing", "copy", false));
  // Neither failed source may leave a partial destination behind.
  EXPECT_FALSE(Exists("copy"));
}

TEST_F(FileOpsTest, CopyKeepsContentsAttributesAndLastWriteTime) {
  // Larger than the copy block, with a name that is not UTF-8.
  std::string big(3 * (1 << 20) + 12345, '\0');
  // The pattern changes from byte to byte and again every 2048 bytes. For example, i = 1 gives 131
  // and i = 2048 gives (268288 ^ 1) & 0xFF = 1, so a block placed at the wrong offset does not
  // match.
  for (size_t i = 0; i < big.size(); ++i) big[i] = static_cast<char>((i * 131) ^ (i >> 11));
  const std::string name = "d\xe9j\xe0 vu";
  WriteFile(Native(name), big);
  // nullopt leaves the access time alone; 1300000000 seconds is the write time the copy must carry
  // over.
  ASSERT_TRUE(platform::SetFileTimes(name, std::nullopt, 1300000000));
  // The source is made read-only before copying, so the copy must read a protected file and must
  // also get the read-only attribute.
  ASSERT_TRUE(platform::SetFileAttributes(name, platform::kAttributeReadOnly));

  ASSERT_TRUE(platform::CopyFile(name, name + " copy", false));
  // Comparing with == inside EXPECT_TRUE keeps a mismatch from printing both multi-megabyte
  // strings.
  EXPECT_TRUE(ReadFile(Native(name + " copy")) == big);
  EXPECT_EQ(platform::GetFileTimes(name + " copy")->lastWrite, 1300000000);
  EXPECT_NE(platform::GetFileAttributes(name + " copy") & platform::kAttributeReadOnly, 0u);
}

TEST_F(FileOpsTest, CopyBetweenFileSystemsMovesPlainBlocks) {
  // A folder on another file system, reached through a link below the device
  // root: the kernel refuses its own copy there and plain blocks are moved.
  if (!std::filesystem::is_directory("/dev/shm")) GTEST_SKIP() << "no /dev/shm";
  TempFolder other("/dev/shm");
  struct stat here {};
  struct stat there {};
  // Equal st_dev values mean both folders share one file system, leaving nothing cross-device to
  // test, so the test skips.
  ASSERT_EQ(::stat(sandbox_.deviceRoot().c_str(), &here), 0);
  ASSERT_EQ(::stat(other.path().c_str(), &there), 0);
  if (here.st_dev == there.st_dev) GTEST_SKIP() << "/dev/shm is on the same file system";

  std::string contents(2 * (1 << 20) + 99, '\0');
  // The period 251 divides no power of two, so a block copied to the wrong offset would not match.
  for (size_t i = 0; i < contents.size(); ++i) contents[i] = static_cast<char>(i % 251);
  WriteFile(other / "src", contents);
  // elsewhere is a link inside the sandbox to the other folder, so the platform path elsewhere\src
  // reaches across file systems.
  ASSERT_EQ(::symlink(other.path().c_str(), Native("elsewhere").c_str()), 0);

  ASSERT_TRUE(platform::CopyFile("elsewhere\\src", "dst", false));
  EXPECT_TRUE(ReadFile(Native("dst")) == contents);
  // The second copy goes the other way, from the sandbox onto the other file system.
  ASSERT_TRUE(platform::CopyFile("dst", "elsewhere\\back", false));
  EXPECT_TRUE(ReadFile(other / "back") == contents);
}

TEST_F(FileOpsTest, FoldersAreCreatedAndRemovedOneAtATime) {
  EXPECT_TRUE(platform::CreateFolder("new"));
  EXPECT_TRUE(platform::FolderExists("new"));
  // CreateFolder makes one level only: an existing folder or a missing parent fails.
  EXPECT_FALSE(platform::CreateFolder("new"));
  EXPECT_FALSE(platform::CreateFolder("no\\parent"));

  WriteFile(Native("new/f"), "");
  EXPECT_FALSE(platform::RemoveFolder("new"));  // not empty
  ::unlink(Native("new/f").c_str());

  ASSERT_TRUE(platform::SetFileAttributes("new", platform::kAttributeReadOnly));
  EXPECT_FALSE(platform::RemoveFolder("new"));  // read-only is protected
  ASSERT_TRUE(platform::SetFileAttributes("new", platform::kAttributeNormal));
  // Leading and trailing backslashes are accepted around the folder name.
  EXPECT_TRUE(platform::RemoveFolder("\\new\\"));
  EXPECT_FALSE(platform::PathExists("new"));

  WriteFile(Native("file"), "");
  // RemoveFolder fails on a file and leaves it in place.
  EXPECT_FALSE(platform::RemoveFolder("file"));
  EXPECT_TRUE(Exists("file"));
}

TEST_F(FileOpsTest, ExistenceTestsSeeEntriesThemselves) {
  MakeFolders(Native("folder"));
  WriteFile(Native("file"), "");
  ASSERT_EQ(::symlink("folder", Native("folder link").c_str()), 0);
  ASSERT_EQ(::symlink("nowhere", Native("dangling").c_str()), 0);

  EXPECT_TRUE(platform::PathExists("file"));
  // PathExists does not follow links, so a dangling link still exists.
  EXPECT_TRUE(platform::PathExists("dangling"));
  EXPECT_FALSE(platform::PathExists("missing"));
  EXPECT_TRUE(platform::FolderExists("folder"));
  // A link to a folder is not itself a folder, and neither is a file.
  EXPECT_FALSE(platform::FolderExists("folder link"));
  EXPECT_FALSE(platform::FolderExists("file"));
}

TEST_F(FileOpsTest, FileSizeIsSixtyFourBits) {
  const std::string sparse = Native("huge");
  int fd = ::open(sparse.c_str(), O_WRONLY | O_CREAT, 0644);
  ASSERT_GE(fd, 0);
  // 5 << 30 is 5368709120, above 2^32. A 32-bit size would wrap to 1073741824.
  const int64_t fiveGiB = int64_t{5} << 30;
  // ftruncate sets the length without writing any bytes.
  ASSERT_EQ(::ftruncate(fd, fiveGiB), 0);
  ::close(fd);
  EXPECT_EQ(platform::FileSize("huge"), fiveGiB);

  WriteFile(Native("empty"), "");
  MakeFolders(Native("folder"));
  EXPECT_EQ(platform::FileSize("empty"), 0);
  // Folders and missing paths both give -1, unlike an empty file's 0.
  EXPECT_EQ(platform::FileSize("folder"), -1);
  EXPECT_EQ(platform::FileSize("missing"), -1);
}

TEST_F(FileOpsTest, FileTimesAreSetAndReadInSeconds) {
  WriteFile(Native("f"), "");
  // Past 2038: the times are 64-bit.
  ASSERT_TRUE(platform::SetFileTimes("f", int64_t{3000000000}, int64_t{4000000000}));
  auto times = platform::GetFileTimes("f");
  ASSERT_TRUE(times.has_value());
  EXPECT_EQ(times->lastAccess, 3000000000);
  EXPECT_EQ(times->lastWrite, 4000000000);

  ASSERT_TRUE(platform::SetFileTimes("f", std::nullopt, int64_t{1000}));
  times = platform::GetFileTimes("f");
  EXPECT_EQ(times->lastAccess, 3000000000);  // left as it was
  EXPECT_EQ(times->lastWrite, 1000);

  // A missing file gives no times and cannot have them set.
  EXPECT_FALSE(platform::GetFileTimes("missing").has_value());
  EXPECT_FALSE(platform::SetFileTimes("missing", 1, 1));
}

}  // namespace
