/*
 * Checks how Windows-style attribute flags map onto Linux files. Read-only follows the owner's
 * write permission, a leading dot always reads as hidden, and the other flags need user extended
 * attributes. The fixture looks for a folder whose file system accepts those attributes, skips
 * every test when none does, and builds a sandbox there with one file and one folder. The tests
 * cover round trips, permission changes made outside the program, a read-only file changed by an
 * ordinary user, entries that refuse the flags, and a missing entry.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "platform/FileAttributes.h"
#include "platform/LastError.h"
#include "tests/support/TempFolder.h"

namespace {

namespace fs = std::filesystem;
using tallow::test::ExitCodeAsOrdinaryUser;
using tallow::test::MakeFolders;
using tallow::test::Sandbox;
using tallow::test::TempFolder;
using tallow::test::WriteFile;

using platform::kAttributeArchive;
using platform::kAttributeDirectory;
using platform::kAttributeHidden;
using platform::kAttributeNormal;
using platform::kAttributeReadOnly;
using platform::kAttributeSystem;
using platform::kAttributeTemporary;

// Writes an empty file in a fresh folder under the candidate and tries to set one user attribute
// on it; any exception while doing so also counts as no support.
bool UserXattrsWork(const std::string& folder) {
  try {
    TempFolder probe(folder);
    std::string file = probe / "probe";
    WriteFile(file, "");
    return ::setxattr(file.c_str(), "user.tallow.probe", "1", 1, 0) == 0;
  } catch (const std::exception&) {
    return false;
  }
}

// A folder whose file system keeps user extended attributes (tmpfs may not).
std::string XattrCapableFolder() {
  // Candidates are tried in order: the system temp folder, /var/tmp, then the working folder. The
  // first that works is used.
  for (const std::string& candidate :
       {fs::temp_directory_path().string(), std::string("/var/tmp"), fs::current_path().string()}) {
    if (UserXattrsWork(candidate)) return candidate;
  }
  return {};
}

class FileAttributesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string parent = XattrCapableFolder();
    if (parent.empty()) GTEST_SKIP() << "no file system here keeps user extended attributes";
    // The sandbox is rooted in the chosen folder, so device paths resolve onto a file system that
    // keeps the flags.
    sandbox_ = std::make_unique<Sandbox>(parent);
    WriteFile(sandbox_->Device("file.txt"), "data");
    MakeFolders(sandbox_->Device("folder"));
  }

  std::unique_ptr<Sandbox> sandbox_;
};

TEST_F(FileAttributesTest, SetAttributesReadBackTheSame) {
  const uint32_t cases[] = {
      kAttributeNormal,
      kAttributeReadOnly,
      kAttributeHidden,
      kAttributeSystem,
      kAttributeArchive,
      kAttributeTemporary,
      kAttributeArchive | kAttributeReadOnly,
      kAttributeReadOnly | kAttributeHidden | kAttributeSystem | kAttributeArchive |
          kAttributeTemporary,
      kAttributeNormal,  // clears everything again
  };
  for (uint32_t attributes : cases) {
    // Both the leading-backslash form and the plain relative form of a device path are used.
    ASSERT_TRUE(platform::SetFileAttributes("\\file.txt", attributes)) << attributes;
    EXPECT_EQ(platform::GetFileAttributes("\\file.txt"), attributes) << attributes;

    ASSERT_TRUE(platform::SetFileAttributes("folder", attributes)) << attributes;
    // Normal is dropped and Directory added. For example, Normal alone reads back as Directory,
    // and Archive | ReadOnly as Archive | ReadOnly | Directory.
    uint32_t folderExpected = (attributes & ~kAttributeNormal) | kAttributeDirectory;
    EXPECT_EQ(platform::GetFileAttributes("folder"), folderExpected) << attributes;
  }
  // Changing flags must never touch the file's contents.
  EXPECT_EQ(tallow::test::ReadFile(sandbox_->Device("file.txt")), "data");
}

TEST_F(FileAttributesTest, ReadOnlyIsTheOwnersWritePermission) {
  const std::string native = sandbox_->Device("file.txt");
  ASSERT_TRUE(platform::SetFileAttributes("file.txt", kAttributeReadOnly | kAttributeArchive));
  struct stat st {};
  ASSERT_EQ(::stat(native.c_str(), &st), 0);
  // Read-only clears the write bits for user, group and other (mask 0222).
  EXPECT_EQ(st.st_mode & 0222, 0u);

  // Changed from outside the program, the permission is what counts.
  ASSERT_EQ(::chmod(native.c_str(), 0644), 0);
  // 0644 gives the owner write permission back, so only the stored Archive flag remains.
  EXPECT_EQ(platform::GetFileAttributes("file.txt"), kAttributeArchive);
  ASSERT_EQ(::chmod(native.c_str(), 0400), 0);
  EXPECT_EQ(platform::GetFileAttributes("file.txt"), kAttributeArchive | kAttributeReadOnly);
}

TEST_F(FileAttributesTest, ALeadingDotIsAlwaysHidden) {
  WriteFile(sandbox_->Device(".profile"), "");
  // The name decides Hidden, so setting Normal cannot clear it.
  EXPECT_EQ(platform::GetFileAttributes(".profile"), kAttributeHidden);
  ASSERT_TRUE(platform::SetFileAttributes(".profile", kAttributeNormal));
  EXPECT_EQ(platform::GetFileAttributes(".profile"), kAttributeHidden);
}

TEST_F(FileAttributesTest, FlagsOfAReadOnlyFileChangeForAnOrdinaryUser) {
  // Storing the flags needs write permission; a file that is read-only
  // before and after the change must still take them.
  ASSERT_EQ(::chmod(sandbox_->deviceRoot().c_str(), 0777), 0);
  if (::geteuid() == 0) {
    // When run as root, the file is given to id 65534 so that its owner is not root.
    ASSERT_EQ(::chown(sandbox_->Device("file.txt").c_str(), 65534, 65534), 0);
  }
  ASSERT_TRUE(platform::SetFileAttributes("file.txt", kAttributeReadOnly));

  const uint32_t wanted = kAttributeReadOnly | kAttributeHidden;
  // Exit code 1 means setting the flags failed, 2 means they read back differently, and 0 means
  // success.
  int code = ExitCodeAsOrdinaryUser([&] {
    if (!platform::SetFileAttributes("file.txt", wanted)) return 1;
    return platform::GetFileAttributes("file.txt") == wanted ? 0 : 2;
  });
  EXPECT_EQ(code, 0);
}

TEST_F(FileAttributesTest, RefusedFlagsAreDroppedWithoutAnError) {
  // Linux refuses user extended attributes on a FIFO and on a symbolic link.
  const std::string fifo = sandbox_->Device("pipe");
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0644), 0);
  // The call still succeeds: the FIFO keeps ReadOnly through its permission but drops System.
  EXPECT_TRUE(platform::SetFileAttributes("pipe", kAttributeReadOnly | kAttributeSystem));
  EXPECT_EQ(platform::GetFileAttributes("pipe"), kAttributeReadOnly);

  ASSERT_EQ(::symlink("file.txt", sandbox_->Device("link").c_str()), 0);
  EXPECT_TRUE(platform::SetFileAttributes("link", kAttributeSystem | kAttributeReadOnly));
  // Neither flag stays on the link itself.
  EXPECT_EQ(platform::GetFileAttributes("link"), kAttributeNormal);
  // The link's target is not touched.
  EXPECT_EQ(platform::GetFileAttributes("file.txt"), kAttributeNormal);
}

TEST_F(FileAttributesTest, MissingEntryIsReported) {
  // A missing entry gives kInvalidAttributes instead of a flag set, and the failed set leaves
  // ENOENT for LastError.
  EXPECT_EQ(platform::GetFileAttributes("missing"), platform::kInvalidAttributes);
  EXPECT_FALSE(platform::SetFileAttributes("missing", kAttributeHidden));
  EXPECT_EQ(platform::LastError(), ENOENT);
  EXPECT_FALSE(platform::LastErrorText().empty());
}

}  // namespace
