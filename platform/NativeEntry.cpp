/*
 * Reads one entry's type, size and times without following a symbolic link. It prefers statx,
 * which can return the birth time, and falls back to fstatat only when statx itself is
 * unavailable.
 */
#include "platform/NativeEntry.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <cerrno>

namespace platform {

bool NativeEntry::IsDirectory() const { return S_ISDIR(mode); }
bool NativeEntry::IsSymlink() const { return S_ISLNK(mode); }
bool NativeEntry::IsRegular() const { return S_ISREG(mode); }

std::optional<NativeEntry> ReadNativeEntry(int dirFd, const char* path) {
  NativeEntry entry;
  struct statx sx {};
  if (::statx(dirFd, path, AT_SYMLINK_NOFOLLOW, STATX_BASIC_STATS | STATX_BTIME, &sx) == 0) {
    entry.mode = sx.stx_mode;
    entry.size = sx.stx_size;
    entry.times.lastAccess = sx.stx_atime.tv_sec;
    entry.times.lastWrite = sx.stx_mtime.tv_sec;
    // A file system may not report a birth time even when asked for one; stx_mask shows whether it
    // did, and without one the creation time copies the last write time.
    entry.times.creation =
        (sx.stx_mask & STATX_BTIME) != 0 ? sx.stx_btime.tv_sec : entry.times.lastWrite;
    return entry;
  }
  // Only ENOSYS leads to the fstatat fallback; any other errno is a real failure and is left set
  // for the caller.
  if (errno != ENOSYS) return std::nullopt;
  // A kernel or sandbox without statx: no birth time to be had.
  struct stat st {};
  if (::fstatat(dirFd, path, &st, AT_SYMLINK_NOFOLLOW) != 0) return std::nullopt;
  entry.mode = st.st_mode;
  entry.size = static_cast<uint64_t>(st.st_size);
  entry.times.lastAccess = st.st_atim.tv_sec;
  entry.times.lastWrite = st.st_mtim.tv_sec;
  // struct stat has no birth time, so creation equals the last write time, as in the statx case
  // without one.
  entry.times.creation = entry.times.lastWrite;
  return entry;
}

}  // namespace platform
