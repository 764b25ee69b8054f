#pragma once
// The blocking socket of the FTP engine: every data connection, every
// listening socket and (through CControlSocket) the control connection. Its
// calls wait for the network while dispatching window messages, and give up
// after a number of fruitless waits (thirty one-second waits by default), or
// at once when the cancel token they were given is set.
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "ftp/DispatchingWait.h"
#include "platform/Socket.h"

namespace tallow {

class CFixedSocket {
 public:
  // Why the last call failed.
  enum class Failure {
    None,
    InProgress,   // another blocking call runs on this socket
    TimedOut,     // the waits ran out
    Socket,       // a socket error (or a name that cannot be resolved)
    Cancelled,    // the cancel token was set ("Stop")
    ServerGaveUp  // the watched control connection spoke or closed first (Accept)
  };

  explicit CFixedSocket(WaitPolicy policy = {}) : policy_(policy) {}
  virtual ~CFixedSocket() = default;
  CFixedSocket(const CFixedSocket&) = delete;
  CFixedSocket& operator=(const CFixedSocket&) = delete;

  // An IPv4 stream socket on any free local port.
  bool Create();
  // A socket on any free port of `localAddress` (numeric, IPv4 or IPv6;
  // empty for every IPv4 address), listening with `backlog`.
  bool CreateListening(int backlog, const std::string& localAddress = "");
  // Connects to `host` (a name or a numeric IPv4 or IPv6 address) and
  // `port`. A name is resolved off the window thread, in the same waits as
  // the connection, and its addresses are tried in the resolver's order until
  // one connects, each on a socket of its own family and with waits of its
  // own; the socket made by Create is replaced.
  bool Connect(const std::string& host, int port);
  // Connects to the first of `addresses` (numeric) that answers, in order.
  bool ConnectToFirst(const std::vector<std::string>& addresses, int port);
  // Takes the next incoming connection into `connection`. With `watch`, the
  // wait ends early (ServerGaveUp) when that socket becomes readable and no
  // connection is waiting.
  bool Accept(CFixedSocket& connection, const CFixedSocket* watch = nullptr);
  // Takes a connection that is already waiting; never waits.
  bool AcceptWaiting(CFixedSocket& connection) {
    return socket_.Accept(connection.socket_) == platform::IoStatus::Done;
  }
  void Close() { socket_.Close(); }
  bool IsOpen() const { return socket_.IsOpen(); }

  // Count of bytes received, 0 when the peer has closed, -1 on an error or
  // when the waits ran out (failure() tells which).
  std::ptrdiff_t Receive(void* buffer, size_t length);
  // Sends all `length` bytes: returns `length`, 0 for an empty buffer, -1 on failure.
  std::ptrdiff_t Send(const void* buffer, size_t length);

  std::optional<std::string> LocalAddress() const { return socket_.LocalAddress(); }
  std::optional<int> LocalPort() const { return socket_.LocalPort(); }
  std::optional<std::string> PeerAddress() const { return socket_.PeerAddress(); }
  // True for a socket made for IPv6 (connected to or listening on an IPv6 address).
  bool IsIPv6() const { return socket_.family() == platform::AddressFamily::IPv6; }

  // The token whose request ends every wait of this socket (none: waits end
  // only by their policy).
  void SetCancelToken(const CancelToken* token) { cancel_ = token; }
  const CancelToken* cancelToken() const { return cancel_; }

  Failure failure() const { return failure_; }
  const WaitPolicy& policy() const { return policy_; }
  const platform::Socket& socket() const { return socket_; }

 protected:
  platform::Socket socket_;

 private:
  class BlockingCall;
  // One more wait for `readiness`; false (failure() set) when the waits have
  // run out or the wait itself failed. `waits` counts the waits of the call.
  bool WaitOnce(platform::Readiness readiness, int& waits, const platform::Socket* watch = nullptr);
  // The addresses of `host`, resolved in the waits of a call; empty on failure.
  std::vector<std::string> Resolve(const std::string& host);
  // The body of ConnectToFirst, inside a blocking call.
  bool ConnectInOrder(const std::vector<std::string>& addresses, int port);
  // Connects a new socket to one numeric `address`, in waits of its own.
  bool ConnectTo(const std::string& address, int port);

  WaitPolicy policy_;
  const CancelToken* cancel_ = nullptr;
  Failure failure_ = Failure::None;
  // Set during a blocking call: a handler dispatched while it waits must not
  // start a second one on the same socket.
  bool inBlockingCall_ = false;
};

}  // namespace tallow
