#pragma once
// The blocking socket of the FTP engine: every data connection, every
// listening socket and (through CControlSocket) the control connection. Its
// calls wait for the network while dispatching window messages, and give up
// after a number of fruitless waits (thirty one-second waits by default), or
// at once when the cancel token they were given is set.
#include <cstddef>
#include <optional>
#include <string>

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

  // A stream socket on any free local port.
  bool Create();
  // A socket on any free local port, listening with `backlog`.
  bool CreateListening(int backlog);
  // Connects to `host` (name or dotted address) and `port`; creates the
  // socket first when Create has not. A name is resolved off the window
  // thread, in the same waits as the connection.
  bool Connect(const std::string& host, int port);
  // Takes the next incoming connection into `connection`. With `watch`, the
  // wait ends early (ServerGaveUp) when that socket becomes readable and no
  // connection is waiting.
  bool Accept(CFixedSocket& connection, const CFixedSocket* watch = nullptr);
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
  bool WaitOnce(platform::Readiness readiness, int& waits,
                const platform::Socket* watch = nullptr);
  // The address of `host`, resolved in the waits of a call; nothing on failure.
  std::optional<std::string> Resolve(const std::string& host);

  WaitPolicy policy_;
  const CancelToken* cancel_ = nullptr;
  Failure failure_ = Failure::None;
  // Set during a blocking call: a handler dispatched while it waits must not
  // start a second one on the same socket.
  bool inBlockingCall_ = false;
};

}  // namespace tallow
