#pragma once
// Device paths: the program's own form of a local path ("\" separators, taken
// from the device root) and its mapping onto POSIX paths below that root.
#include <string>
#include <string_view>

namespace platform {

// The POSIX folder that device paths are resolved below: the value of
// TALLOW_DEVICE_ROOT when it is set (trailing "/" removed), otherwise "/".
// Read on every call, so tests may change the variable between cases. A root
// that does not exist is still used: operations then fail instead of falling
// through to the real "/".
std::string DeviceRoot();

// One file name as the program sees it: a "\" inside a Linux name becomes
// U+F05C so it can never be taken for a separator.
std::string NameFromNative(std::string_view nativeName);
// The inverse: U+F05C goes back to "\".
std::string NameToNative(std::string_view deviceName);

// "Windows\System", "\Windows\System" and "\Windows\System\" all resolve to
// <root>/Windows/System. "/" separates as "\" does; empty and "." components
// are dropped and ".." goes up one folder but never above the device root, so
// no device path reaches outside it. Each name is mapped with NameToNative.
std::string ToNativePath(std::string_view devicePath);

// True when the device path resolves to the device root itself ("", "\", "a\..").
bool IsDeviceRootPath(std::string_view devicePath);

// A POSIX path below the device root back in device form, with a leading "\"
// ("/" itself gives "\"). Paths outside the root are returned unchanged.
std::string ToDevicePath(std::string_view nativePath);

}  // namespace platform
