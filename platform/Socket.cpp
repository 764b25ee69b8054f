/*
 * Wraps a non-blocking POSIX stream socket that owns its descriptor and records the errno of its
 * last failure in `error_`. A client calls Create, then StartConnect, then Wait for Writable, then
 * FinishConnect. A server calls Create, Bind, Listen, then Accept into another Socket. Receive and
 * Send map EAGAIN and EINTR to WouldBlock, so callers pair them with Wait or WaitWatching and
 * retry.
 */
#include "platform/Socket.h"

#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <utility>

#include "platform/SocketAddress.h"

namespace platform {
namespace {

// Shared by LocalAddress and LocalPort; `length` must start at the storage size, because
// getsockname reads it as the room available.
std::optional<SocketAddress> LocalName(int fd) {
  SocketAddress address;
  address.length = sizeof address.storage;
  if (fd < 0 ||
      ::getsockname(fd, reinterpret_cast<sockaddr*>(&address.storage), &address.length) != 0) {
    return std::nullopt;
  }
  return address;
}

bool WouldBlock(int err) { return err == EAGAIN || err == EWOULDBLOCK; }

}  // namespace

Socket::~Socket() { Close(); }

Socket::Socket(Socket&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)), error_(other.error_), family_(other.family_) {}

Socket& Socket::operator=(Socket&& other) noexcept {
  if (this != &other) {
    // Any descriptor this socket held is closed first so it is not leaked.
    Close();
    fd_ = std::exchange(other.fd_, -1);
    error_ = other.error_;
    family_ = other.family_;
  }
  return *this;
}

void Socket::RememberError() { error_ = errno; }

bool Socket::Create(AddressFamily family) {
  Close();
  family_ = family;
  fd_ = ::socket(PosixFamily(family), SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
  if (fd_ < 0) {
    RememberError();
    return false;
  }
  return true;
}

void Socket::Close() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
}

bool Socket::Bind(const std::string& address, int port) {
  std::optional<SocketAddress> local = ResolveSocketAddress(family_, address, port);
  if (!local) {
    error_ = EADDRNOTAVAIL;
    return false;
  }
  if (::bind(fd_, local->get(), local->length) != 0) {
    RememberError();
    return false;
  }
  return true;
}

bool Socket::Listen(int backlog) {
  if (::listen(fd_, backlog) != 0) {
    RememberError();
    return false;
  }
  return true;
}

IoStatus Socket::Accept(Socket& connection) {
  // Null address arguments skip fetching the peer address; PeerAddress can read it later.
  int accepted = ::accept4(fd_, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
  if (accepted < 0) {
    RememberError();
    // EINTR counts as WouldBlock, so the caller simply waits and calls again.
    return WouldBlock(error_) || error_ == EINTR ? IoStatus::WouldBlock : IoStatus::Failed;
  }
  // Any socket `connection` held before is closed before it takes the new descriptor.
  connection.Close();
  connection.fd_ = accepted;
  connection.family_ = family_;
  return IoStatus::Done;
}

IoStatus Socket::StartConnect(const std::string& host, int port) {
  std::optional<SocketAddress> remote =
      host.empty() ? std::nullopt : ResolveSocketAddress(family_, host, port);
  if (!remote) {
    error_ = EHOSTUNREACH;
    return IoStatus::Failed;
  }
  if (::connect(fd_, remote->get(), remote->length) == 0) {
    return IoStatus::Done;
  }
  RememberError();
  // EINPROGRESS is the normal answer for a non-blocking connect: the caller waits for Writable,
  // then calls FinishConnect.
  return error_ == EINPROGRESS || error_ == EINTR ? IoStatus::WouldBlock : IoStatus::Failed;
}

bool Socket::FinishConnect() {
  int pending = 0;
  socklen_t length = sizeof pending;
  if (::getsockopt(fd_, SOL_SOCKET, SO_ERROR, &pending, &length) != 0) {
    RememberError();
    return false;
  }
  // SO_ERROR holds the connect outcome, for example ECONNREFUSED; it becomes error_, or 0 on
  // success.
  error_ = pending;
  return pending == 0;
}

IoResult Socket::Receive(void* buffer, size_t length) {
  ssize_t got = ::recv(fd_, buffer, length, 0);
  if (got > 0) return {IoStatus::Done, static_cast<size_t>(got)};
  // A zero-byte read means end of stream only when room was offered; a zero-length request returns
  // Done.
  if (got == 0) return {length == 0 ? IoStatus::Done : IoStatus::Closed, 0};
  RememberError();
  return {WouldBlock(error_) || error_ == EINTR ? IoStatus::WouldBlock : IoStatus::Failed, 0};
}

IoResult Socket::Send(const void* buffer, size_t length) {
  // MSG_NOSIGNAL: a peer that has gone away is an error result, not SIGPIPE.
  ssize_t sent = ::send(fd_, buffer, length, MSG_NOSIGNAL);
  if (sent >= 0) return {IoStatus::Done, static_cast<size_t>(sent)};
  RememberError();
  return {WouldBlock(error_) || error_ == EINTR ? IoStatus::WouldBlock : IoStatus::Failed, 0};
}

WaitResult Socket::Wait(Readiness readiness, int timeoutMs) const {
  if (fd_ < 0) return WaitResult::Failed;
  pollfd entry{fd_, static_cast<short>(readiness == Readiness::Readable ? POLLIN : POLLOUT), 0};
  // A negative timeout becomes 0, so poll returns at once instead of waiting forever.
  int ready = ::poll(&entry, 1, timeoutMs < 0 ? 0 : timeoutMs);
  // An interrupted poll is reported as a timeout, so the caller's wait loop just goes round again.
  if (ready < 0) return errno == EINTR ? WaitResult::TimedOut : WaitResult::Failed;
  if (ready == 0) return WaitResult::TimedOut;
  if (entry.revents & POLLNVAL) return WaitResult::Failed;
  return WaitResult::Ready;  // POLLIN/POLLOUT, or POLLHUP/POLLERR for the next call to report
}

WaitResult Socket::WaitWatching(Readiness readiness, const Socket& watch, int timeoutMs,
                                bool& watchReady) const {
  watchReady = false;
  if (fd_ < 0 || watch.fd_ < 0) return WaitResult::Failed;
  pollfd entries[2] = {
      {fd_, static_cast<short>(readiness == Readiness::Readable ? POLLIN : POLLOUT), 0},
      {watch.fd_, POLLIN, 0}};
  int ready = ::poll(entries, 2, timeoutMs < 0 ? 0 : timeoutMs);
  if (ready < 0) return errno == EINTR ? WaitResult::TimedOut : WaitResult::Failed;
  if ((entries[0].revents | entries[1].revents) & POLLNVAL) return WaitResult::Failed;
  // Any event on `watch` counts, including POLLHUP when its peer has closed; a poll that ended by
  // timeout leaves all revents at 0, so this gives TimedOut.
  watchReady = entries[1].revents != 0;
  return entries[0].revents != 0 ? WaitResult::Ready : WaitResult::TimedOut;
}

std::optional<std::string> Socket::LocalAddress() const {
  auto local = LocalName(fd_);
  if (!local) return std::nullopt;
  return NumericText(local->get(), local->length);
}

std::optional<std::string> Socket::PeerAddress() const {
  sockaddr_storage peer{};
  socklen_t length = sizeof peer;
  if (fd_ < 0 || ::getpeername(fd_, reinterpret_cast<sockaddr*>(&peer), &length) != 0) {
    return std::nullopt;
  }
  return NumericText(reinterpret_cast<const sockaddr*>(&peer), length);
}

std::optional<int> Socket::LocalPort() const {
  auto local = LocalName(fd_);
  if (!local) return std::nullopt;
  return PortOf(local->storage);
}

}  // namespace platform
