/*
 * Checks where the configuration and data folders live: under the XDG folders the Sandbox
 * provides, falling back to HOME when an XDG variable is relative or unset. Also checks that the
 * data folder and private files are owner-only, even when a file already existed with wider
 * permissions.
 */
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>

#include "platform/DataFolder.h"
#include "tests/support/TempFolder.h"

namespace {

using tallow::test::ReadFile;
using tallow::test::Sandbox;
using tallow::test::TempFolder;
using tallow::test::WriteFile;

mode_t ModeOf(const std::string& path) {
  struct stat st {};
  ::stat(path.c_str(), &st);
  // Keeps the permission bits together with setuid, setgid and sticky, and drops the file type
  // bits. If stat fails, st stays zeroed and 0 is returned.
  return st.st_mode & 07777;
}

TEST(DataFolderTest, FollowsTheXdgFoldersAndIsCreatedPrivate) {
  Sandbox sandbox;
  EXPECT_EQ(platform::ConfigFolder(), sandbox.configHome() + "/tallow");
  const std::string data = platform::DataFolder();
  EXPECT_EQ(data, sandbox.dataHome() + "/tallow");
  EXPECT_TRUE(std::filesystem::is_directory(data));
  EXPECT_EQ(ModeOf(data), 0700u);
}

TEST(DataFolderTest, RelativeOrMissingXdgValuesFallBackToHome) {
  Sandbox sandbox;
  TempFolder home;
  const char* previousHome = ::getenv("HOME");
  // The value is copied because a later setenv may invalidate the pointer getenv returned.
  const std::string savedHome = previousHome ? previousHome : "";
  ::setenv("HOME", home.path().c_str(), 1);

  ::setenv("XDG_DATA_HOME", "relative/data", 1);  // not absolute: ignored
  ::unsetenv("XDG_CONFIG_HOME");
  EXPECT_EQ(platform::DataFolder(), home.path() + "/.local/share/tallow");
  EXPECT_EQ(platform::ConfigFolder(), home.path() + "/.config/tallow");

  // Puts HOME back as it was, including unset, so later tests see the old environment.
  if (previousHome) {
    ::setenv("HOME", savedHome.c_str(), 1);
  } else {
    ::unsetenv("HOME");
  }
}

TEST(DataFolderTest, PrivateFilesAreOwnerOnlyEvenWhenTheyExisted) {
  TempFolder folder;
  const std::string path = folder / "list.jad";
  WriteFile(path, "old secret");
  ASSERT_EQ(::chmod(path.c_str(), 0644), 0);
  // With the umask at 0, a 0600 result can only come from CreatePrivateFile itself.
  mode_t previous = ::umask(0);
  bool created = platform::CreatePrivateFile(path);
  bool createdNew = platform::CreatePrivateFile(folder / "new.jad");
  ::umask(previous);

  ASSERT_TRUE(created);
  EXPECT_EQ(ModeOf(path), 0600u);
  EXPECT_EQ(ReadFile(path), "");  // truncated
  ASSERT_TRUE(createdNew);
  EXPECT_EQ(ModeOf(folder / "new.jad"), 0600u);
  // A missing parent folder is not created, so the call fails.
  EXPECT_FALSE(platform::CreatePrivateFile(folder / "missing/x"));
}

}  // namespace
