/*
 * Blocking socket calls built on a non-blocking platform socket. Each call loops over the socket's
 * try-once operations and WaitOnce, which waits through WaitDispatching in slices of
 * policy_.waitMs and gives up after policy_.maxWaits slices. A BlockingCall guard refuses a second
 * call on the same socket while one runs. Each failure leaves its reason in failure_ for the
 * caller to read.
 */
#include "ftp/CFixedSocket.h"

#include "platform/HostLookup.h"
#include "platform/IpAddress.h"

namespace tallow {

using platform::IoStatus;
using platform::Readiness;

// This guard clears failure_ on entry. On a nested entry it sets InProgress instead and leaves the
// running call's flag alone.
class CFixedSocket::BlockingCall {
 public:
  explicit BlockingCall(CFixedSocket& socket) : socket_(socket) {
    entered_ = !socket_.inBlockingCall_;
    if (entered_) {
      socket_.inBlockingCall_ = true;
      socket_.failure_ = Failure::None;
    } else {
      socket_.failure_ = Failure::InProgress;
    }
  }
  ~BlockingCall() {
    if (entered_) socket_.inBlockingCall_ = false;
  }
  BlockingCall(const BlockingCall&) = delete;
  BlockingCall& operator=(const BlockingCall&) = delete;
  // False when another blocking call is already running on the socket.
  bool entered() const { return entered_; }

 private:
  CFixedSocket& socket_;
  bool entered_;
};

// Ready and TimedOut both return true, so the caller retries its operation. With maxWaits 3, the
// fourth call on the same waits counter fails as TimedOut. The watch socket ends the wait as
// ServerGaveUp.
bool CFixedSocket::WaitOnce(Readiness readiness, int& waits, const platform::Socket* watch) {
  if (waits >= policy_.maxWaits) {
    failure_ = Failure::TimedOut;
    return false;
  }
  ++waits;
  switch (WaitDispatching(socket_, readiness, policy_.waitMs, cancel_, watch)) {
    case WaitEnd::Ready:
    case WaitEnd::TimedOut:
      return true;
    case WaitEnd::Cancelled:
      failure_ = Failure::Cancelled;
      return false;
    case WaitEnd::Watched:
      failure_ = Failure::ServerGaveUp;
      return false;
    case WaitEnd::Failed:
      break;
  }
  failure_ = Failure::Socket;
  return false;
}

std::vector<std::string> CFixedSocket::Resolve(const std::string& host) {
  platform::HostLookup lookup(host);
  // Each pass waits one slice until the lookup finishes, so a lookup that takes longer than
  // maxWaits slices fails as TimedOut.
  for (int waits = 0; !lookup.Done(); ++waits) {
    if (waits >= policy_.maxWaits) {
      failure_ = Failure::TimedOut;
      return {};
    }
    WaitEnd end = WaitDispatchingUntil([&] { return lookup.Done(); }, policy_.waitMs, cancel_);
    if (end == WaitEnd::Cancelled) {
      failure_ = Failure::Cancelled;
      return {};
    }
  }
  std::vector<std::string> addresses = lookup.Addresses();
  // A lookup that finishes with no addresses counts as a socket failure.
  if (addresses.empty()) failure_ = Failure::Socket;
  return addresses;
}

bool CFixedSocket::Create() {
  failure_ = Failure::None;
  if (socket_.Create()) return true;
  failure_ = Failure::Socket;
  return false;
}

bool CFixedSocket::CreateListening(int backlog, const std::string& localAddress) {
  failure_ = Failure::None;
  // A local address that does not parse as numeric falls back to IPv4; port 0 lets the system
  // choose the listening port.
  const platform::AddressFamily family =
      platform::NumericAddressFamily(localAddress).value_or(platform::AddressFamily::IPv4);
  if (socket_.Create(family) && socket_.Bind(localAddress, 0) && socket_.Listen(backlog)) {
    return true;
  }
  failure_ = Failure::Socket;
  return false;
}

bool CFixedSocket::Connect(const std::string& host, int port) {
  BlockingCall call(*this);
  if (!call.entered()) return false;
  const std::vector<std::string> addresses = Resolve(host);
  return !addresses.empty() && ConnectInOrder(addresses, port);
}

bool CFixedSocket::ConnectToFirst(const std::vector<std::string>& addresses, int port) {
  BlockingCall call(*this);
  if (!call.entered()) return false;
  failure_ = Failure::Socket;  // for an empty list
  return ConnectInOrder(addresses, port);
}

// A failure after the last address keeps that address's failure_ as the result.
bool CFixedSocket::ConnectInOrder(const std::vector<std::string>& addresses, int port) {
  for (const std::string& address : addresses) {
    if (ConnectTo(address, port)) return true;
    // Stop ends the whole call; a refused or silent address gives way to the next.
    if (failure_ == Failure::Cancelled) break;
  }
  return false;
}

bool CFixedSocket::ConnectTo(const std::string& address, int port) {
  failure_ = Failure::None;
  const std::optional<platform::AddressFamily> family = platform::NumericAddressFamily(address);
  // The socket is created again for each address, with that address's family, so IPv4 and IPv6
  // entries can follow one another in the list.
  if (!family || !socket_.Create(*family)) {
    failure_ = Failure::Socket;
    return false;
  }
  IoStatus started = socket_.StartConnect(address, port);
  if (started == IoStatus::Done) return true;
  if (started == IoStatus::Failed) {
    failure_ = Failure::Socket;
    socket_.Close();
    return false;
  }
  int waits = 0;
  for (;;) {
    if (!WaitOnce(Readiness::Writable, waits)) {
      socket_.Close();
      return false;
    }
    // WaitOnce also returns true when a slice only timed out, so writability is checked again
    // before finishing the connect.
    if (socket_.Wait(Readiness::Writable, 0) != platform::WaitResult::Ready) continue;
    if (socket_.FinishConnect()) return true;
    failure_ = Failure::Socket;
    socket_.Close();
    return false;
  }
}

// Passing watch as, for example, the control socket lets a reply on it end the wait early.
bool CFixedSocket::Accept(CFixedSocket& connection, const CFixedSocket* watch) {
  BlockingCall call(*this);
  if (!call.entered()) return false;
  int waits = 0;
  for (;;) {
    IoStatus status = socket_.Accept(connection.socket_);
    if (status == IoStatus::Done) return true;
    if (status == IoStatus::Failed) {
      failure_ = Failure::Socket;
      return false;
    }
    if (!WaitOnce(Readiness::Readable, waits, watch ? &watch->socket_ : nullptr)) {
      // A server that connected and then spoke (a quick 226 after an empty
      // transfer) has its connection waiting already.
      if (failure_ == Failure::ServerGaveUp && AcceptWaiting(connection)) {
        failure_ = Failure::None;
        return true;
      }
      return false;
    }
  }
}

// The result is the byte count, 0 when the peer closed, and -1 on failure, cancel, timeout or a
// nested call.
std::ptrdiff_t CFixedSocket::Receive(void* buffer, size_t length) {
  BlockingCall call(*this);
  if (!call.entered()) return -1;
  int waits = 0;
  for (;;) {
    platform::IoResult result = socket_.Receive(buffer, length);
    switch (result.status) {
      case IoStatus::Done:
        return static_cast<std::ptrdiff_t>(result.count);
      case IoStatus::Closed:
        return 0;
      case IoStatus::Failed:
        failure_ = Failure::Socket;
        return -1;
      case IoStatus::WouldBlock:
        break;
    }
    if (!WaitOnce(Readiness::Readable, waits)) return -1;
  }
}

std::ptrdiff_t CFixedSocket::Send(const void* buffer, size_t length) {
  // A zero-length send returns before the guard, so failure_ keeps its previous value.
  if (length == 0) return 0;
  BlockingCall call(*this);
  if (!call.entered()) return -1;
  const char* bytes = static_cast<const char*>(buffer);
  size_t sent = 0;
  int waits = 0;
  while (sent < length) {
    platform::IoResult result = socket_.Send(bytes + sent, length - sent);
    if (result.status == IoStatus::Done) {
      sent += result.count;
      waits = 0;  // the peer is taking data: only fruitless waits count
      continue;
    }
    if (result.status != IoStatus::WouldBlock) {
      failure_ = Failure::Socket;
      return -1;
    }
    if (!WaitOnce(Readiness::Writable, waits)) return -1;
  }
  // The result is reached only once every byte has gone, so it is always the full length.
  return static_cast<std::ptrdiff_t>(length);
}

}  // namespace tallow
