#pragma once
// Test fixture for the setup launcher: a temporary distribution folder with
// platform sub-folders whose "setup.exe" is a script that leaves a marker, and
// the headless backend installed for the life of the fixture.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>

#include "fw/Backend.h"
#include "fw/ScopedBackend.h"
#include "fw/headless/HeadlessBackend.h"
#include "tests/support/TempFolder.h"

namespace setup::test {

// A platform sub-folder of `setupFolder` (which ends with "/") with an
// installer that writes "<its path> <argument count>" into the file "ran"
// beside itself.
inline void AddPlatform(const std::string& setupFolder, const std::string& subFolder) {
  const std::string folder = setupFolder + subFolder;
  tallow::test::MakeFolders(folder);
  const std::string installer = folder + "/setup.exe";
  tallow::test::WriteFile(installer,
                          "#!/bin/sh\n"
                          "dir=$(dirname \"$0\")\n"
                          "printf '%s %s' \"$0\" \"$#\" > \"$dir/ran.part\"\n"
                          "mv \"$dir/ran.part\" \"$dir/ran\"\n");
  ::chmod(installer.c_str(), 0755);
}

class DistributionFolder {
 public:
  // The folder as the program sees it: with its trailing "/".
  std::string setupFolder() const { return folder_.path() + "/"; }
  std::string operator/(const std::string& relative) const { return folder_ / relative; }

  void AddPlatform(const std::string& subFolder) const {
    test::AddPlatform(setupFolder(), subFolder);
  }

  void WriteAgreement(const std::string& bytes) const {
    tallow::test::WriteFile(folder_ / "EULA.txt", bytes);
  }

 private:
  tallow::test::TempFolder folder_;
};

// Waits (up to a generous bound) for a file that another process writes.
inline bool WaitForFile(const std::string& path) {
  for (int i = 0; i < 1500; ++i) {
    if (std::filesystem::exists(path)) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return false;
}

// Installs the headless backend for one test.
class HeadlessSetupTest : public ::testing::Test {
 protected:
  fw::headless::HeadlessBackend ui_;
  DistributionFolder dist_;

 private:
  fw::ScopedBackend useBackend_{ui_};
};

}  // namespace setup::test
