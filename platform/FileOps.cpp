/*
 * Each operation maps its device path with ToNativePath. Where it must inspect the entry first, it
 * reads the entry with ReadNativeEntry, which does not follow a final symbolic link. A failure is
 * stored in LastError through Fail and returned as false. DeleteFile and RemoveFolder apply the
 * read-only rule themselves before removing anything.
 */
#include "platform/FileOps.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>

#include "platform/DevicePath.h"
#include "platform/LastError.h"
#include "platform/NativeEntry.h"
#include "platform/NoReplaceMove.h"

namespace platform {
namespace {

bool Fail(int error) {
  SetLastError(error);
  return false;
}

bool IsReadOnly(const NativeEntry& entry) {
  // A link has no write permission of its own, so links are never treated as read-only.
  return !entry.IsSymlink() && (entry.mode & S_IWUSR) == 0;
}

}  // namespace

bool DeleteFile(std::string_view devicePath) {
  const std::string native = ToNativePath(devicePath);
  auto entry = ReadNativeEntry(AT_FDCWD, native.c_str());
  if (!entry) return Fail(errno);
  if (entry->IsDirectory()) return Fail(EISDIR);
  if (IsReadOnly(*entry)) return Fail(EACCES);
  return ::unlink(native.c_str()) == 0 || Fail(errno);
}

bool MoveFile(std::string_view fromDevicePath, std::string_view toDevicePath) {
  const std::string from = ToNativePath(fromDevicePath);
  const std::string to = ToNativePath(toDevicePath);
  // MoveNoReplace returns 0 or an errno, which Fail stores.
  const int error = MoveNoReplace(from.c_str(), to.c_str());
  return error == 0 || Fail(error);
}

bool CreateFolder(std::string_view devicePath) {
  return ::mkdir(ToNativePath(devicePath).c_str(), 0777) == 0 || Fail(errno);
}

bool RemoveFolder(std::string_view devicePath) {
  const std::string native = ToNativePath(devicePath);
  auto entry = ReadNativeEntry(AT_FDCWD, native.c_str());
  if (!entry) return Fail(errno);
  if (!entry->IsDirectory()) return Fail(ENOTDIR);
  if (IsReadOnly(*entry)) return Fail(EACCES);
  return ::rmdir(native.c_str()) == 0 || Fail(errno);
}

bool PathExists(std::string_view devicePath) {
  return ReadNativeEntry(AT_FDCWD, ToNativePath(devicePath).c_str()).has_value();
}

bool FolderExists(std::string_view devicePath) {
  auto entry = ReadNativeEntry(AT_FDCWD, ToNativePath(devicePath).c_str());
  return entry && entry->IsDirectory();
}

int64_t FileSize(std::string_view devicePath) {
  // O_NONBLOCK keeps the open of a FIFO from waiting for a writer; the entry's type is checked
  // only afterwards.
  const int fd = ::open(ToNativePath(devicePath).c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) {
    SetLastError(errno);
    return -1;
  }
  struct stat st {};
  int64_t size = -1;
  if (::fstat(fd, &st) != 0) {
    SetLastError(errno);
  } else if (!S_ISREG(st.st_mode)) {
    SetLastError(S_ISDIR(st.st_mode) ? EISDIR : EINVAL);
  } else {
    size = st.st_size;
  }
  ::close(fd);
  return size;
}

bool SameFile(std::string_view firstDevicePath, std::string_view secondDevicePath) {
  struct stat a {};
  struct stat b {};
  // stat follows symbolic links, so a link and its target count as the same file; a missing path
  // gives false.
  return ::stat(ToNativePath(firstDevicePath).c_str(), &a) == 0 &&
         ::stat(ToNativePath(secondDevicePath).c_str(), &b) == 0 && a.st_dev == b.st_dev &&
         a.st_ino == b.st_ino;
}

}  // namespace platform
