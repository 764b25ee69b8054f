#include "platform/FileSend.h"

#include <sys/sendfile.h>

#include <atomic>
#include <cerrno>
#include <csignal>
#include <ctime>

#include "platform/FileHandle.h"
#include "platform/Socket.h"

namespace platform {

struct FileSendAccess {
  static int Descriptor(const FileHandle& file) { return file.fd_; }
  static int Descriptor(const Socket& socket) { return socket.fd_; }
};

namespace {

std::atomic<bool> refusedForTesting{false};

// sendfile has no MSG_NOSIGNAL: SIGPIPE is blocked on this thread for the
// call, and one the call raised is taken back before the mask is restored, so
// a closed connection is an EPIPE result even where SIGPIPE is not ignored.
// (A call that sent some bytes before the peer went away raises it too, with
// a count for its result.)
class SigpipeBlock {
 public:
  SigpipeBlock() {
    sigemptyset(&pipe_);
    sigaddset(&pipe_, SIGPIPE);
    wasPending_ = Pending();
    pthread_sigmask(SIG_BLOCK, &pipe_, &previous_);
  }
  ~SigpipeBlock() {
    if (!wasPending_ && Pending()) {
      const timespec now{0, 0};
      while (sigtimedwait(&pipe_, nullptr, &now) < 0 && errno == EINTR) {
      }
    }
    pthread_sigmask(SIG_SETMASK, &previous_, nullptr);
  }
  SigpipeBlock(const SigpipeBlock&) = delete;
  SigpipeBlock& operator=(const SigpipeBlock&) = delete;

 private:
  static bool Pending() {
    sigset_t pending;
    return sigpending(&pending) == 0 && sigismember(&pending, SIGPIPE) == 1;
  }

  sigset_t pipe_;
  sigset_t previous_;
  bool wasPending_ = false;
};

// The program ignores SIGPIPE from its start (InitializeNetwork): then the
// call needs no masking, which would cost four system calls per block.
bool SigpipeIgnored() {
  struct sigaction current {};
  return sigaction(SIGPIPE, nullptr, &current) == 0 && current.sa_handler == SIG_IGN;
}

// Errors that say this pair of descriptors cannot use sendfile at all.
bool IsRefusal(int error) { return error == EINVAL || error == ENOSYS || error == EOPNOTSUPP; }

}  // namespace

FileSendResult SendFileBytes(const FileHandle& file, int64_t offset, size_t count,
                             const Socket& socket) {
  const int in = FileSendAccess::Descriptor(file);
  const int out = FileSendAccess::Descriptor(socket);
  if (in < 0 || out < 0 || offset < 0) return {FileSendStatus::Failed, 0, EBADF};
  if (refusedForTesting.load(std::memory_order_relaxed)) return {FileSendStatus::Refused};

  off_t position = static_cast<off_t>(offset);
  ssize_t sent;
  int error = 0;
  if (SigpipeIgnored()) {
    sent = ::sendfile(out, in, &position, count);
    if (sent < 0) error = errno;
  } else {
    SigpipeBlock block;
    sent = ::sendfile(out, in, &position, count);
    if (sent < 0) error = errno;  // before the mask is restored, which may set errno
  }
  if (sent >= 0) return {FileSendStatus::Done, static_cast<size_t>(sent)};
  if (error == EAGAIN || error == EWOULDBLOCK || error == EINTR) {
    return {FileSendStatus::WouldBlock, 0, error};
  }
  if (IsRefusal(error)) return {FileSendStatus::Refused, 0, error};
  return {FileSendStatus::Failed, 0, error};
}

void RefuseFileSendForTesting(bool refuse) {
  refusedForTesting.store(refuse, std::memory_order_relaxed);
}

}  // namespace platform
