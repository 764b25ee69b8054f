/*
 * Owns one descriptor that holds an exclusive, non-blocking flock. Every read and write goes
 * through pread or pwrite at an explicit offset, so the file position is never used. The I/O calls
 * need a successful Open; after Close or a failed Open they all report failure.
 */
#include "platform/ExclusiveFile.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace platform {

bool ExclusiveFile::Open(const std::string& nativePath) {
  Close();
  // O_NOFOLLOW refuses a symbolic link as the last component, and O_CREAT without O_TRUNC keeps an
  // existing file's contents.
  const int fd = ::open(nativePath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
  if (fd < 0) return false;
  struct stat info {};
  // LOCK_NB turns a lock held elsewhere into an immediate refusal instead of a wait. On any
  // failure the descriptor is closed, so nothing stays open or locked.
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode) || ::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    ::close(fd);
    return false;
  }
  // A file made by an older program or copied in keeps no wider permissions.
  if ((info.st_mode & 0777) != 0600) ::fchmod(fd, 0600);
  fd_ = fd;
  return true;
}

void ExclusiveFile::Close() {
  if (fd_ < 0) return;
  ::close(fd_);  // releases the lock
  fd_ = -1;
}

int64_t ExclusiveFile::Size() const {
  struct stat info {};
  if (fd_ < 0 || ::fstat(fd_, &info) != 0) return -1;
  return info.st_size;
}

bool ExclusiveFile::ReadAt(int64_t offset, void* buffer, size_t size) const {
  auto* bytes = static_cast<char*>(buffer);
  size_t done = 0;
  while (fd_ >= 0 && done < size) {
    const ssize_t n = ::pread(fd_, bytes + done, size - done, static_cast<off_t>(offset + done));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    done += static_cast<size_t>(n);
  }
  return fd_ >= 0;
}

bool ExclusiveFile::WriteAt(int64_t offset, const void* data, size_t size) {
  const auto* bytes = static_cast<const char*>(data);
  size_t done = 0;
  while (fd_ >= 0 && done < size) {
    const ssize_t n = ::pwrite(fd_, bytes + done, size - done, static_cast<off_t>(offset + done));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    done += static_cast<size_t>(n);
  }
  return fd_ >= 0;
}

bool ExclusiveFile::Truncate(int64_t size) {
  return fd_ >= 0 && ::ftruncate(fd_, static_cast<off_t>(size)) == 0;
}

}  // namespace platform
