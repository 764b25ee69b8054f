#include <gtest/gtest.h>
#include <stdlib.h>

#include <string>

#include "platform/DevicePath.h"

namespace {

class DevicePathTest : public ::testing::Test {
 protected:
  void SetUp() override { setenv("TALLOW_DEVICE_ROOT", "/srv/device", 1); }
  void TearDown() override { unsetenv("TALLOW_DEVICE_ROOT"); }
};

TEST_F(DevicePathTest, RelativeAndAbsoluteFormsResolveBelowTheRoot) {
  struct Case {
    const char* device;
    const char* native;
  } cases[] = {
      {"Windows\\System", "/srv/device/Windows/System"},
      {"\\Windows\\System", "/srv/device/Windows/System"},
      {"\\Windows\\System\\", "/srv/device/Windows/System"},
      {"\\\\Windows\\\\System", "/srv/device/Windows/System"},
      {"My Documents\\a b.txt", "/srv/device/My Documents/a b.txt"},
      {"\\", "/srv/device"},
      {"", "/srv/device"},
  };
  for (const auto& c : cases) EXPECT_EQ(platform::ToNativePath(c.device), c.native) << c.device;
}

TEST_F(DevicePathTest, DotDotNeverLeavesTheDeviceRoot) {
  struct Case {
    const char* device;
    const char* native;
  } cases[] = {
      {"..", "/srv/device"},
      {"\\..\\..\\etc\\passwd", "/srv/device/etc/passwd"},
      {"a\\..\\..\\..\\b", "/srv/device/b"},
      {"a\\b\\..\\c", "/srv/device/a/c"},
      {"a\\.\\b", "/srv/device/a/b"},
      // "/" separates as "\" does, so it cannot smuggle a ".." past the check.
      {"a/../../etc", "/srv/device/etc"},
      {"..\\/..//x", "/srv/device/x"},
      // Names that merely contain dots are ordinary names.
      {"...\\..a\\a..", "/srv/device/.../..a/a.."},
  };
  for (const auto& c : cases) EXPECT_EQ(platform::ToNativePath(c.device), c.native) << c.device;

  EXPECT_TRUE(platform::IsDeviceRootPath("a\\.."));
  EXPECT_TRUE(platform::IsDeviceRootPath("\\"));
  EXPECT_FALSE(platform::IsDeviceRootPath("a\\..\\b"));
}

TEST_F(DevicePathTest, LinuxNameWithBackslashStaysOneComponent) {
  std::string name = platform::NameFromNative("a\\b");
  EXPECT_EQ(name.find('\\'), std::string::npos);
  EXPECT_EQ(platform::ToNativePath("\\dir\\" + name), "/srv/device/dir/a\\b");
  EXPECT_EQ(platform::ToDevicePath("/srv/device/dir/a\\b"), "\\dir\\" + name);
  EXPECT_EQ(platform::NameToNative(name), "a\\b");
}

TEST_F(DevicePathTest, NamesKeepTheirBytes) {
  // Latin-1 "caf\xe9" is not UTF-8; "\xc3\xa9" is; both travel unchanged.
  for (std::string name : {"caf\xe9", "caf\xc3\xa9", "\xff\xfe", "\xe6\x97\xa5 x"}) {
    std::string native = platform::ToNativePath("\\d\\" + name);
    EXPECT_EQ(native, "/srv/device/d/" + name);
    EXPECT_EQ(platform::ToDevicePath(native), "\\d\\" + name);
  }
}

TEST_F(DevicePathTest, NativePathsMapBackOnlyBelowTheRoot) {
  EXPECT_EQ(platform::ToDevicePath("/srv/device"), "\\");
  EXPECT_EQ(platform::ToDevicePath("/srv/device/a/b"), "\\a\\b");
  // A sibling whose name starts with the root's name is outside the root.
  EXPECT_EQ(platform::ToDevicePath("/srv/device2/a"), "/srv/device2/a");
  EXPECT_EQ(platform::ToDevicePath("/etc/passwd"), "/etc/passwd");
}

TEST(DeviceRootTest, ComesFromTheEnvironmentEvenWhenMissing) {
  unsetenv("TALLOW_DEVICE_ROOT");
  EXPECT_EQ(platform::DeviceRoot(), "/");
  EXPECT_EQ(platform::ToNativePath("\\etc"), "/etc");
  EXPECT_EQ(platform::ToDevicePath("/etc"), "\\etc");

  setenv("TALLOW_DEVICE_ROOT", "/srv/device//", 1);
  EXPECT_EQ(platform::DeviceRoot(), "/srv/device");

  // A root that does not exist must not silently become "/": whatever a
  // caller does then fails instead of reaching the real file system.
  setenv("TALLOW_DEVICE_ROOT", "/nonexistent/tallow-root", 1);
  EXPECT_EQ(platform::ToNativePath("\\etc"), "/nonexistent/tallow-root/etc");
  unsetenv("TALLOW_DEVICE_ROOT");
}

}  // namespace
