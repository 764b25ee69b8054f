/*
 * Wraps one POSIX descriptor. Each failing call goes through Fail, which records the errno both in
 * this handle's error_ and in the shared LastError. Open checks the opened descriptor's type and
 * permissions before any data is touched, so only regular files stay open. The other methods need
 * an open handle and report EBADF otherwise. A move transfers the descriptor and leaves the source
 * closed.
 */
#include "platform/FileHandle.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <utility>

#include "platform/DevicePath.h"
#include "platform/LastError.h"

namespace platform {

FileHandle::~FileHandle() { Close(); }

FileHandle::FileHandle(FileHandle&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)), error_(other.error_) {}

FileHandle& FileHandle::operator=(FileHandle&& other) noexcept {
  if (this != &other) {
    Close();
    fd_ = std::exchange(other.fd_, -1);
    error_ = other.error_;
  }
  return *this;
}

bool FileHandle::Fail(int error) {
  error_ = error;
  SetLastError(error);
  return false;
}

// Used once fd_ holds a descriptor that must not outlive a failed Open.
bool FileHandle::FailAndClose(int error) {
  ::close(std::exchange(fd_, -1));
  return Fail(error);
}

bool FileHandle::Open(std::string_view devicePath, Mode mode) {
  Close();
  error_ = 0;
  const bool writing = mode != Mode::Read;
  int flags = O_CLOEXEC | O_NONBLOCK;  // a FIFO must not block the open
  flags |= mode == Mode::Read ? O_RDONLY : mode == Mode::Update ? O_RDWR : O_WRONLY;
  if (writing) flags |= O_CREAT;
  const int fd = ::open(ToNativePath(devicePath).c_str(), flags, 0666);
  if (fd < 0) return Fail(errno);
  fd_ = fd;
  struct stat st {};
  if (::fstat(fd_, &st) != 0) return FailAndClose(errno);
  // Only regular files: a FIFO or a device (/dev/zero) could block or never end.
  if (S_ISDIR(st.st_mode)) return FailAndClose(EISDIR);
  if (!S_ISREG(st.st_mode)) return FailAndClose(EINVAL);
  // Root may write to a file without write permission; a read-only file is
  // protected all the same.
  if (writing && (st.st_mode & S_IWUSR) == 0) return FailAndClose(EACCES);
  ::fcntl(fd_, F_SETFL, ::fcntl(fd_, F_GETFL) & ~O_NONBLOCK);
  // Truncation and seeking come only after the checks, so a refused file is never emptied or
  // repositioned.
  if (mode == Mode::Write && ::ftruncate(fd_, 0) != 0) return FailAndClose(errno);
  if (mode == Mode::Append && ::lseek(fd_, 0, SEEK_END) < 0) return FailAndClose(errno);
  return true;
}

int64_t FileHandle::Read(void* buffer, size_t size) {
  if (fd_ < 0) {
    Fail(EBADF);
    return -1;
  }
  while (true) {
    ssize_t count = ::read(fd_, buffer, size);
    // A count of 0 means end of file; interrupted reads are retried.
    if (count >= 0) return count;
    if (errno != EINTR) {
      Fail(errno);
      return -1;
    }
  }
}

bool FileHandle::Write(const void* data, size_t size) {
  if (fd_ < 0) return Fail(EBADF);
  const char* bytes = static_cast<const char*>(data);
  // Partial writes advance the pointer, and the loop runs until every byte is written; EINTR
  // retries without progress.
  while (size > 0) {
    ssize_t count = ::write(fd_, bytes, size);
    if (count < 0) {
      if (errno == EINTR) continue;
      return Fail(errno);
    }
    bytes += count;
    size -= static_cast<size_t>(count);
  }
  return true;
}

bool FileHandle::Seek(int64_t offset) {
  if (fd_ < 0) return Fail(EBADF);
  // The || form makes the result true when lseek succeeds, and Fail's false only when it fails.
  return ::lseek(fd_, offset, SEEK_SET) >= 0 || Fail(errno);
}

bool FileHandle::SeekToEnd() {
  if (fd_ < 0) return Fail(EBADF);
  return ::lseek(fd_, 0, SEEK_END) >= 0 || Fail(errno);
}

int64_t FileHandle::Position() const {
  // A failing lseek also gives -1, the same as the closed case.
  return fd_ < 0 ? -1 : static_cast<int64_t>(::lseek(fd_, 0, SEEK_CUR));
}

int64_t FileHandle::Size() const {
  struct stat st {};
  if (fd_ < 0 || ::fstat(fd_, &st) != 0) return -1;
  return st.st_size;
}

bool FileHandle::Truncate(int64_t size) {
  if (fd_ < 0) return Fail(EBADF);
  return ::ftruncate(fd_, size) == 0 || Fail(errno);
}

bool FileHandle::Close() {
  if (fd_ < 0) return true;
  // Clearing fd_ first means a failed close still leaves the handle closed, and a second Close
  // returns true.
  const int fd = std::exchange(fd_, -1);
  // Linux releases the descriptor even when close() reports an error.
  return ::close(fd) == 0 || Fail(errno);
}

}  // namespace platform
