#pragma once
// IPv4 and IPv6 stream sockets over POSIX, always non-blocking. Nothing here
// waits on its own except Wait(): the FTP layer builds its blocking calls from
// short waits so that it can dispatch window messages in between. Addresses
// are numeric texts of the socket's family ("10.0.0.5", "::1").
#include <cstddef>
#include <optional>
#include <string>

#include "platform/IpAddress.h"

namespace platform {

enum class IoStatus {
  Done,        // the call did its work (count says how much)
  WouldBlock,  // nothing can be done right now; wait and try again
  Closed,      // the peer has closed the connection (receive only)
  Failed,      // a socket error; error() holds its errno
};

struct IoResult {
  IoStatus status;
  size_t count = 0;
};

enum class Readiness { Readable, Writable };
enum class WaitResult { Ready, TimedOut, Failed };

class Socket {
 public:
  Socket() = default;
  ~Socket();
  Socket(Socket&& other) noexcept;
  Socket& operator=(Socket&& other) noexcept;
  Socket(const Socket&) = delete;
  Socket& operator=(const Socket&) = delete;

  // Makes a new non-blocking stream socket of `family` (closing any previous one).
  bool Create(AddressFamily family = AddressFamily::IPv4);
  bool IsOpen() const { return fd_ >= 0; }
  void Close();
  // The family the socket was made for.
  AddressFamily family() const { return family_; }

  // Binds to `address` (numeric, of the socket's family; empty for any) and
  // `port` (0 for any free port).
  bool Bind(const std::string& address, int port);
  bool Listen(int backlog);
  // Takes one waiting connection into `connection` (which becomes non-blocking).
  IoStatus Accept(Socket& connection);

  // Starts connecting to `host` (a numeric address of the socket's family, or
  // a name resolved here to that family, which blocks: resolve names first
  // with HostLookup to keep waits short).
  // Done: connected at once; WouldBlock: wait for Writable, then FinishConnect.
  IoStatus StartConnect(const std::string& host, int port);
  // After the socket became writable: true when the connection was made.
  bool FinishConnect();

  IoResult Receive(void* buffer, size_t length);
  IoResult Send(const void* buffer, size_t length);

  // Waits up to `timeoutMs` for the socket to become ready. A socket whose peer
  // has closed, or that has an error pending, counts as ready: the next call
  // reports what happened.
  WaitResult Wait(Readiness readiness, int timeoutMs) const;

  // Like Wait, but also ends when `watch` becomes readable (it has text or
  // its peer closed): `watchReady` then says so, and the result is Ready only
  // when this socket is ready too.
  WaitResult WaitWatching(Readiness readiness, const Socket& watch, int timeoutMs,
                          bool& watchReady) const;

  // The local address in numeric form ("10.0.0.5", "::1", "fe80::1%eth0")
  // and the local port.
  std::optional<std::string> LocalAddress() const;
  std::optional<int> LocalPort() const;
  // The address of the connected peer in numeric form.
  std::optional<std::string> PeerAddress() const;

  // errno of the last failed call (EINPROGRESS-style values included).
  int error() const { return error_; }

 private:
  void RememberError();  // error_ = errno

  int fd_ = -1;
  int error_ = 0;
  AddressFamily family_ = AddressFamily::IPv4;
};

}  // namespace platform
