#include "platform/FileAttributes.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/xattr.h>

#include <cerrno>
#include <charconv>

#include "platform/DevicePath.h"
#include "platform/LastError.h"
#include "platform/NativeEntry.h"

namespace platform {
namespace {

constexpr const char* kStoredName = "user.tallow.attributes";
// The flags that live in the extended attribute (a decimal number).
constexpr uint32_t kStoredFlags =
    kAttributeHidden | kAttributeSystem | kAttributeArchive | kAttributeTemporary;

uint32_t ReadStoredFlags(const std::string& nativePath) {
  char text[16];
  ssize_t length = ::lgetxattr(nativePath.c_str(), kStoredName, text, sizeof text);
  if (length <= 0) return 0;
  uint32_t value = 0;
  auto [end, error] = std::from_chars(text, text + length, value);
  if (error != std::errc()) return 0;
  return value & kStoredFlags;
}

// Refusals (no support, not allowed on this kind of entry) are ignored.
void WriteStoredFlags(const std::string& nativePath, uint32_t flags) {
  if (flags == 0) {
    ::lremovexattr(nativePath.c_str(), kStoredName);
    return;
  }
  std::string text = std::to_string(flags);
  ::lsetxattr(nativePath.c_str(), kStoredName, text.data(), text.size(), 0);
}

std::string_view BaseName(std::string_view nativePath) {
  size_t slash = nativePath.rfind('/');
  return slash == std::string_view::npos ? nativePath : nativePath.substr(slash + 1);
}

}  // namespace

uint32_t NativeAttributes(const std::string& nativePath, uint32_t mode) {
  uint32_t attributes = ReadStoredFlags(nativePath);
  if (S_ISDIR(mode)) attributes |= kAttributeDirectory;
  if (!S_ISLNK(mode) && (mode & S_IWUSR) == 0) attributes |= kAttributeReadOnly;
  if (BaseName(nativePath).starts_with('.')) attributes |= kAttributeHidden;
  return attributes == 0 ? kAttributeNormal : attributes;
}

uint32_t GetFileAttributes(std::string_view devicePath) {
  const std::string native = ToNativePath(devicePath);
  auto entry = ReadNativeEntry(AT_FDCWD, native.c_str());
  if (!entry) {
    SetLastError(errno);
    return kInvalidAttributes;
  }
  return NativeAttributes(native, entry->mode);
}

bool SetFileAttributes(std::string_view devicePath, uint32_t attributes) {
  const std::string native = ToNativePath(devicePath);
  auto entry = ReadNativeEntry(AT_FDCWD, native.c_str());
  if (!entry) {
    SetLastError(errno);
    return false;
  }
  // A symbolic link has no permissions of its own: only its flags are tried.
  if (entry->IsSymlink()) {
    WriteStoredFlags(native, attributes & kStoredFlags);
    return true;
  }
  mode_t current = entry->mode & 07777;
  const auto setMode = [&](mode_t mode) {
    if (mode == current) return true;
    if (::chmod(native.c_str(), mode) != 0) {
      SetLastError(errno);
      return false;
    }
    current = mode;
    return true;
  };
  const mode_t finalMode =
      (attributes & kAttributeReadOnly) != 0 ? current & ~mode_t{0222} : current | S_IWUSR;
  // Changing a user extended attribute needs write permission: the entry is
  // writable while its flags are stored and gets its final mode after.
  if (!setMode(current | S_IWUSR)) return false;
  WriteStoredFlags(native, attributes & kStoredFlags);
  return setMode(finalMode);
}

}  // namespace platform
