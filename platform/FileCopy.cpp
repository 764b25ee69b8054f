#include "platform/FileCopy.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <cerrno>
#include <string>
#include <vector>

#include "platform/DevicePath.h"
#include "platform/LastError.h"

namespace platform {
namespace {

constexpr size_t kBlockSize = 1 << 20;
constexpr const char* kStoredAttributes = "user.tallow.attributes";

// Closes the descriptor when it goes out of scope.
struct Descriptor {
  int fd = -1;
  ~Descriptor() {
    if (fd >= 0) ::close(fd);
  }
};

bool KernelCopyUnsupported(int error) {
  return error == EXDEV || error == EINVAL || error == ENOSYS || error == EOPNOTSUPP;
}

// Copies from the current position of `from` to that of `to` until the end;
// 0 or an errno. The kernel copies where it can, plain blocks otherwise.
int CopyContents(int from, int to) {
  bool kernelCopy = true;
  std::vector<char> buffer;
  while (true) {
    if (kernelCopy) {
      ssize_t count = ::copy_file_range(from, nullptr, to, nullptr, kBlockSize, 0);
      if (count == 0) return 0;
      if (count > 0) continue;
      if (errno == EINTR) continue;
      if (!KernelCopyUnsupported(errno)) return errno;
      kernelCopy = false;
      buffer.resize(kBlockSize);
    }
    ssize_t count = ::read(from, buffer.data(), buffer.size());
    if (count == 0) return 0;
    if (count < 0) {
      if (errno == EINTR) continue;
      return errno;
    }
    for (ssize_t done = 0; done < count;) {
      ssize_t written = ::write(to, buffer.data() + done, static_cast<size_t>(count - done));
      if (written < 0 && errno != EINTR) return errno;
      if (written > 0) done += written;
    }
  }
}

// The stored attribute flags, read-only state and last write time of the
// source go to the destination (flags first: they need write permission).
void CopyMetadata(int from, int to, const struct stat& source) {
  char flags[16];
  ssize_t length = ::fgetxattr(from, kStoredAttributes, flags, sizeof flags);
  if (length > 0) {
    ::fsetxattr(to, kStoredAttributes, flags, static_cast<size_t>(length), 0);
  } else {
    ::fremovexattr(to, kStoredAttributes);
  }
  ::fchmod(to, source.st_mode & 0777);
  const struct timespec times[2] = {{0, UTIME_OMIT}, source.st_mtim};
  ::futimens(to, times);
}

// 0 or an errno; `madeDestination` tells whether `to` was created or emptied.
int Copy(const std::string& from, const std::string& to, bool overwrite, bool& madeDestination) {
  Descriptor source{::open(from.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK)};
  if (source.fd < 0) return errno;
  struct stat sourceStat {};
  if (::fstat(source.fd, &sourceStat) != 0) return errno;
  if (!S_ISREG(sourceStat.st_mode)) return S_ISDIR(sourceStat.st_mode) ? EISDIR : EINVAL;

  const int flags = O_WRONLY | O_CLOEXEC | O_NONBLOCK;
  Descriptor destination{::open(to.c_str(), flags | O_CREAT | O_EXCL, 0666)};
  if (destination.fd >= 0) {
    madeDestination = true;
  } else {
    if (errno != EEXIST || !overwrite) return errno;
    destination.fd = ::open(to.c_str(), flags);
    if (destination.fd < 0) return errno;
    struct stat existing {};
    if (::fstat(destination.fd, &existing) != 0) return errno;
    if (existing.st_dev == sourceStat.st_dev && existing.st_ino == sourceStat.st_ino) return EINVAL;
    if (!S_ISREG(existing.st_mode)) return EINVAL;
    if ((existing.st_mode & S_IWUSR) == 0) return EACCES;  // read-only is protected
    if (::ftruncate(destination.fd, 0) != 0) return errno;
    madeDestination = true;
  }
  if (int error = CopyContents(source.fd, destination.fd); error != 0) return error;
  CopyMetadata(source.fd, destination.fd, sourceStat);
  const int fd = destination.fd;
  destination.fd = -1;
  return ::close(fd) == 0 ? 0 : errno;
}

}  // namespace

bool CopyFile(std::string_view fromDevicePath, std::string_view toDevicePath, bool overwrite) {
  const std::string to = ToNativePath(toDevicePath);
  bool madeDestination = false;
  const int error = Copy(ToNativePath(fromDevicePath), to, overwrite, madeDestination);
  if (error == 0) return true;
  if (madeDestination) ::unlink(to.c_str());
  SetLastError(error);
  return false;
}

}  // namespace platform
