/*
 * Reads and sets a file's times by device path, converting the path with ToNativePath and
 * recording errno through SetLastError on failure so the caller can show the reason after the call
 * returns.
 */
#include "platform/FileTimes.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <cerrno>

#include "platform/DevicePath.h"
#include "platform/LastError.h"
#include "platform/NativeEntry.h"

namespace platform {

std::optional<FileTimes> GetFileTimes(std::string_view devicePath) {
  auto entry = ReadNativeEntry(AT_FDCWD, ToNativePath(devicePath).c_str());
  if (!entry) {
    SetLastError(errno);
    return std::nullopt;
  }
  return entry->times;
}

bool SetFileTimes(std::string_view devicePath, std::optional<int64_t> lastAccess,
                  std::optional<int64_t> lastWrite) {
  const auto timeOrOmit = [](std::optional<int64_t> seconds) {
    struct timespec ts {};
    if (seconds) {
      ts.tv_sec = static_cast<time_t>(*seconds);
    } else {
      // UTIME_OMIT in tv_nsec tells utimensat to leave that time as it is, and tv_sec is then
      // ignored; a time that is given is set with zero nanoseconds.
      ts.tv_nsec = UTIME_OMIT;
    }
    return ts;
  };
  const struct timespec times[2] = {timeOrOmit(lastAccess), timeOrOmit(lastWrite)};
  // AT_SYMLINK_NOFOLLOW sets a symbolic link's own times, matching GetFileTimes, which reads the
  // link itself.
  if (::utimensat(AT_FDCWD, ToNativePath(devicePath).c_str(), times, AT_SYMLINK_NOFOLLOW) != 0) {
    SetLastError(errno);
    return false;
  }
  return true;
}

}  // namespace platform
