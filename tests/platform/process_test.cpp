/*
 * Checks the process helpers. StartProgram must run a shell script by path with no arguments and
 * return without waiting for it. It must refuse a missing path, a plain file, a folder and the
 * empty string. RunningProgramPath must give an absolute path to this test binary. The scripts
 * report back by creating files that WaitForFile polls for.
 */
#include "platform/Process.h"

#include <errno.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>

#include "tests/support/TempFolder.h"

namespace {

using tallow::test::ReadFile;
using tallow::test::TempFolder;
using tallow::test::WriteFile;

// Polls 1500 times at 20 ms, about 30 seconds in all.
bool WaitForFile(const std::string& path) {
  for (int i = 0; i < 1500; ++i) {
    if (std::filesystem::exists(path)) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return false;
}

void WriteProgram(const std::string& path, const std::string& script) {
  WriteFile(path, "#!/bin/sh\n" + script);
  ::chmod(path.c_str(), 0755);
}

// The program waits for a file that the test makes only after StartProgram has
// returned: a start that waited for the program would leave it to give up.
TEST(ProcessTest, StartProgramRunsTheProgramWithoutArgumentsAndDoesNotWait) {
  TempFolder folder;
  // The folder name holds an apostrophe, quotes and spaces, so the path must reach the program as
  // one argument, because $0 is compared with it.
  const std::string dir = folder / "it's a \"folder\"";
  tallow::test::MakeFolders(dir);
  const std::string program = dir + "/setup.exe";
  // The result goes to ran.part and is then renamed to ran, so WaitForFile never sees a
  // half-written file.
  WriteProgram(program,
               "dir=$(dirname \"$0\")\n"
               "i=0\n"
               "while [ ! -e \"$dir/go\" ] && [ $i -lt 300 ]; do sleep 0.1; i=$((i+1)); done\n"
               "[ -e \"$dir/go\" ] && state=released || state=gave-up\n"
               "printf '%s %s %s' \"$0\" \"$#\" \"$state\" > \"$dir/ran.part\"\n"
               "mv \"$dir/ran.part\" \"$dir/ran\"\n");
  ASSERT_TRUE(platform::StartProgram(program));
  WriteFile(dir + "/go", "");
  ASSERT_TRUE(WaitForFile(dir + "/ran"));
  // 0 is $#, and "released" means go appeared within the script's 300 waits of 0.1 s.
  EXPECT_EQ(ReadFile(dir + "/ran"), program + " 0 released");
}

TEST(ProcessTest, StartProgramReportsWhatCannotBeStarted) {
  TempFolder folder;
  WriteFile(folder / "plain.txt", "not a program");
  tallow::test::MakeFolders(folder / "folder");
  for (const std::string& path :
       {folder / "missing", folder / "plain.txt", folder / "folder", std::string()}) {
    EXPECT_FALSE(platform::StartProgram(path)) << path;
  }
}

TEST(ProcessTest, RunningProgramPathNamesThisTestProgram) {
  const std::string path = platform::RunningProgramPath();
  ASSERT_FALSE(path.empty());
  EXPECT_EQ(path.front(), '/');
  // equivalent compares the files themselves, so differing spellings of the same path still pass.
  EXPECT_TRUE(std::filesystem::equivalent(path, program_invocation_name)) << path;
}

}  // namespace
