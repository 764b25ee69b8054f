#include <gtest/gtest.h>
#include <stdlib.h>

#include "platform/DevicePath.h"

namespace {

class DevicePathTest : public ::testing::Test {
 protected:
  void SetUp() override { setenv("TALLOW_DEVICE_ROOT", "/tmp", 1); }
  void TearDown() override { unsetenv("TALLOW_DEVICE_ROOT"); }
};

TEST_F(DevicePathTest, RelativeAndAbsoluteFormsResolveBelowTheRoot) {
  struct Case {
    const char* device;
    const char* native;
  } cases[] = {
      {"Windows\\System", "/tmp/Windows/System"},
      {"\\Windows\\System", "/tmp/Windows/System"},
      {"\\Windows\\System\\", "/tmp/Windows/System"},
      {"\\", "/tmp"},
      {"", "/tmp"},
  };
  for (const auto& c : cases) EXPECT_EQ(platform::ToNativePath(c.device), c.native) << c.device;
}

TEST_F(DevicePathTest, LinuxNameWithBackslashStaysOneComponent) {
  std::string name = platform::NameFromNative("a\\b");
  EXPECT_EQ(name.find('\\'), std::string::npos);
  EXPECT_EQ(platform::ToNativePath("\\dir\\" + name), "/tmp/dir/a\\b");
  EXPECT_EQ(platform::ToDevicePath("/tmp/dir/a\\b"), "\\dir\\" + name);
}

}  // namespace
