/*
 * Checks the FileHandle wrapper on device paths. It covers how each open mode treats existing
 * contents and reading from an offset to the end of the file. It also covers 64-bit offsets on a
 * sparse file past 4 GiB, and refusal of read-only files, folders, FIFOs and missing paths, with
 * errno kept in error(). Moving a handle must carry the open file with it.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <string>

#include "platform/FileAttributes.h"
#include "platform/FileHandle.h"
#include "tests/support/TempFolder.h"

namespace {

using Mode = platform::FileHandle::Mode;
using tallow::test::MakeFolders;
using tallow::test::ReadFile;
using tallow::test::Sandbox;
using tallow::test::WriteFile;

class FileHandleTest : public ::testing::Test {
 protected:
  // Maps a device-relative name to its path inside the sandbox.
  std::string Native(const std::string& relative) const { return sandbox_.Device(relative); }
  Sandbox sandbox_;
};

TEST_F(FileHandleTest, ModesDecideWhatHappensToExistingContents) {
  struct Case {
    Mode mode;
    const char* written;
    const char* result;
  } cases[] = {
      {Mode::Write, "XY", "XY"},         // emptied first
      {Mode::Append, "XY", "hello XY"},  // kept, written at the end
      {Mode::Update, "XY", "XYllo "},    // kept, written at the start
  };
  for (const auto& c : cases) {
    WriteFile(Native("f"), "hello ");
    platform::FileHandle file;
    ASSERT_TRUE(file.Open("\\f", c.mode));
    ASSERT_TRUE(file.Write(c.written, 2));
    ASSERT_TRUE(file.Close());
    EXPECT_EQ(ReadFile(Native("f")), c.result);
  }
  // The writing modes create a missing file.
  for (Mode mode : {Mode::Write, Mode::Append, Mode::Update}) {
    platform::FileHandle file;
    EXPECT_TRUE(file.Open("new", mode));
    // A newly created file starts empty.
    EXPECT_EQ(file.Size(), 0);
    file.Close();
    // The file is removed so that the next mode has to create it again.
    std::remove(Native("new").c_str());
  }
}

TEST_F(FileHandleTest, ReadsToTheEndFromAnyOffset) {
  WriteFile(Native("f"), "0123456789");
  platform::FileHandle file;
  ASSERT_TRUE(file.Open("f", Mode::Read));
  ASSERT_TRUE(file.Seek(7));
  char buffer[16] = {};
  // Ten bytes with the offset at 7 leave only 3, though the buffer holds 16.
  EXPECT_EQ(file.Read(buffer, sizeof buffer), 3);
  EXPECT_EQ(std::string(buffer, 3), "789");
  EXPECT_EQ(file.Read(buffer, sizeof buffer), 0);  // end of file
  EXPECT_FALSE(file.Write("x", 1));                // opened for reading
  // Writing through a handle opened for reading fails with EBADF.
  EXPECT_EQ(file.error(), EBADF);
}

TEST_F(FileHandleTest, OffsetsBeyondFourGigabytes) {
  // 2^32 + 10 = 4294967306, so one byte written there makes the size 4294967307.
  const int64_t past4GiB = (int64_t{1} << 32) + 10;
  platform::FileHandle file;
  ASSERT_TRUE(file.Open("sparse", Mode::Write));
  ASSERT_TRUE(file.Seek(past4GiB));
  ASSERT_TRUE(file.Write("!", 1));
  EXPECT_EQ(file.Position(), past4GiB + 1);
  EXPECT_EQ(file.Size(), past4GiB + 1);
  ASSERT_TRUE(file.Close());

  ASSERT_TRUE(file.Open("sparse", Mode::Append));
  // Append mode opens positioned at the end, past 4 GiB.
  EXPECT_EQ(file.Position(), past4GiB + 1);
  ASSERT_TRUE(file.Open("sparse", Mode::Read));
  ASSERT_TRUE(file.Seek(past4GiB));
  char c = 0;
  EXPECT_EQ(file.Read(&c, 1), 1);
  EXPECT_EQ(c, '!');
}

TEST_F(FileHandleTest, RefusesWhatCannotBeOpened) {
  WriteFile(Native("locked"), "keep");
  // Read-only clears the write permission, so every writing mode below fails with EACCES and the
  // contents stay as they were.
  ASSERT_TRUE(platform::SetFileAttributes("locked", platform::kAttributeReadOnly));
  MakeFolders(Native("folder"));

  platform::FileHandle file;
  for (Mode mode : {Mode::Write, Mode::Append, Mode::Update}) {
    EXPECT_FALSE(file.Open("locked", mode));
    EXPECT_EQ(file.error(), EACCES);
  }
  EXPECT_EQ(ReadFile(Native("locked")), "keep");
  EXPECT_TRUE(file.Open("locked", Mode::Read));

  EXPECT_FALSE(file.Open("folder", Mode::Read));
  EXPECT_EQ(file.error(), EISDIR);
  // A FIFO without a writer would block the first read for good.
  ASSERT_EQ(::mkfifo(Native("pipe").c_str(), 0644), 0);
  EXPECT_FALSE(file.Open("pipe", Mode::Read));
  EXPECT_FALSE(file.Open("missing", Mode::Read));
  EXPECT_EQ(file.error(), ENOENT);
  // Write does not create a missing parent folder.
  EXPECT_FALSE(file.Open("missing\\f", Mode::Write));
  EXPECT_FALSE(file.IsOpen());
  char c;
  // Read on a handle that is not open returns -1 instead of a byte count.
  EXPECT_EQ(file.Read(&c, 1), -1);
}

TEST_F(FileHandleTest, MovedHandleKeepsTheFileOpen) {
  platform::FileHandle first;
  ASSERT_TRUE(first.Open("f", Mode::Write));
  platform::FileHandle second = std::move(first);
  // The moved-from handle is left closed, while the new one still writes to the same file.
  EXPECT_FALSE(first.IsOpen());
  EXPECT_TRUE(second.Write("ok", 2));
  EXPECT_TRUE(second.Close());
  EXPECT_EQ(ReadFile(Native("f")), "ok");
}

}  // namespace
