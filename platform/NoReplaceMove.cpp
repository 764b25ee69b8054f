/*
 * Moves a path while never overwriting an existing destination. It tries the kernel's no-replace
 * rename first, then a hard link followed by an unlink, then an existence check followed by a
 * plain rename.
 */
#include "platform/NoReplaceMove.h"

#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace platform {

int MoveNoReplace(const char* from, const char* to) {
  if (::renameat2(AT_FDCWD, from, AT_FDCWD, to, RENAME_NOREPLACE) == 0) return 0;
  const int error = errno;
  // Only errors meaning the flag or call is unsupported fall back; EEXIST and any other failure
  // are returned as they are.
  if (error != EINVAL && error != ENOSYS && error != EOPNOTSUPP) return error;
  return MoveByLinkNoReplace(from, to);
}

int MoveByLinkNoReplace(const char* from, const char* to) {
  struct stat source {};
  if (::lstat(from, &source) != 0) return errno;
  if (!S_ISDIR(source.st_mode)) {
    if (::link(from, to) == 0) {
      if (::unlink(from) == 0) return 0;
      const int error = errno;
      ::unlink(to);
      return error;
    }
    const int error = errno;
    // These errors mean the file system refuses hard links, so the move falls through to the
    // checked rename.
    if (error != EPERM && error != EOPNOTSUPP && error != EMLINK) return error;
  }
  struct stat existing {};
  if (::lstat(to, &existing) == 0) return EEXIST;
  return ::rename(from, to) == 0 ? 0 : errno;
}

}  // namespace platform
