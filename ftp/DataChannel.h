#pragma once
// The one data connection of a listing or a file transfer. Open makes it:
// "TYPE I", the data port (active: the server connects to us after PORT, or
// EPRT on an IPv6 control connection; passive: we connect to the server after
// EPSV or PASV, EPSV alone over IPv6), the restart request
// when an offset is given, the command ("LIST", "RETR x", "STOR x"), its
// preliminary reply, and the connection itself. The caller then reads or
// writes the byte stream and calls Finish, which closes the connection and
// reads the server's closing reply; a channel dropped without Finish does the
// same, so the control connection stays in step on every path.
//
// In active mode a data connection that cannot be made (PORT or EPRT
// refused, 425, or the server's connection never arriving) is tried once more
// in passive mode, and the session keeps to passive mode from then on.
//
// "Stop" (the application's cancel token) ends the waits for the data
// connection and for its bytes at once; the replies on the control
// connection are read to their end.
#include <cstddef>
#include <cstdint>
#include <string>

#include "ftp/CFixedSocket.h"

namespace tallow {

class FtpSession;

class DataChannel {
 public:
  // Why Open failed.
  enum class Failure {
    None,
    Setup,         // TYPE I or the data port was refused, or the control connection failed
    Refused,       // the command was not answered with a preliminary (1xx) reply
    NoConnection,  // the data connection could not be made
    Cancelled,     // Stop
  };

  explicit DataChannel(FtpSession& session);
  ~DataChannel();
  DataChannel(const DataChannel&) = delete;
  DataChannel& operator=(const DataChannel&) = delete;

  // Opens the channel for `command`. A `restartOffset` above 0 sends "REST"
  // right before the command; restartAccepted() tells whether the server took
  // it (350). On false, failure() says why and the session's lastMessage holds
  // the server's reply or the error text.
  bool Open(const std::string& command, int64_t restartOffset = 0);
  Failure failure() const { return failure_; }
  bool restartAccepted() const { return restartAccepted_; }

  // Up to `capacity` bytes: the count, 0 at the end of the data, -1 on a
  // failure or Stop (streamFailure() tells which).
  std::ptrdiff_t Receive(char* buffer, size_t capacity);
  // All `count` bytes, or false on a failure or Stop.
  bool Send(const char* bytes, size_t count);
  CFixedSocket::Failure streamFailure() const { return data_.failure(); }
  bool Cancelled() const;

  // Closes the connection and reads the closing reply: true on a class 2
  // reply. After Stop or a broken stream (`abandoned`) the reply is only
  // waited for briefly; when it has not come, the session skips it later.
  bool Finish(bool abandoned = false);

 private:
  enum class Attempt { Opened, Failed, TryPassive };

  Attempt OpenActive(const std::string& command, int64_t restartOffset);
  Attempt OpenPassive(const std::string& command, int64_t restartOffset);
  // Asks for a passive port (EPSV, else PASV; EPSV only over IPv6) and connects to it.
  Attempt ConnectPassive();
  // REST (when asked for), the command and its preliminary reply.
  bool SendTransferCommand(const std::string& command, int64_t restartOffset);

  FtpSession& session_;
  CFixedSocket data_;
  Failure failure_ = Failure::None;
  bool open_ = false;
  bool restartAccepted_ = false;
};

}  // namespace tallow
