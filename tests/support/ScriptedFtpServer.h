#pragma once
// A scripted FTP server for protocol tests, on 127.0.0.1 (or ::1) and a free
// port, in a thread of the test process. It answers each command from a script, records
// every command line it receives, and can misbehave on purpose: split a reply
// across arrivals, close the connection at any step, send text nobody asked
// for, trickle data one byte at a time. For active-mode transfers it connects
// back to the address of the last PORT or EPRT command; after a scripted passive
// reply (EPSV, PASV: ServerReply::Passive) it waits for the client on a port
// of its own instead. Either way it sends scripted bytes (LIST, RETR) or
// keeps what it receives (STOR).
//
//   ScriptedFtpServer server;                        // greets "220 Scripted server ready."
//   server.On("USER", ServerReply::Text("331 Password required.\r\n"));
//   server.On("PASS", ServerReply::Text("230 Logged in.\r\n"));
//   server.On("LIST", ServerReply::SendData("150 Here.\r\n", "a\r\nb\r\n", "226 Done.\r\n"));
//   ... client talks to 127.0.0.1:server.port() ...
//   EXPECT_EQ(server.commands(), (std::vector<std::string>{"USER bob", "PASS x", ...}));
//
// Replies are queued per verb (the command's first word, upper-cased) and used
// in order; the script carries over to the next connection. A command with
// nothing queued gets its default answer:
//   PORT  "200 PORT command successful." (the address is always recorded)
//   EPRT  "200 EPRT command successful." (likewise)
//   TYPE  "200 Switching to Binary mode."
//   NOOP  "200 NOOP ok."
//   QUIT  "221 Goodbye." and the connection is closed
//   other "502 Command not scripted." -- and, on a strict server
//         (ScriptedFtpServer(Strictness::Strict)), a failure of the running
//         test: the client sent a command its test did not expect.
#include <condition_variable>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/Ipv6Loopback.h"

namespace tallow::test {

struct ServerReply {
  enum class DataDirection { None, Send, Receive };

  // Sent one after another, each as its own write; CR LF are part of the text.
  std::vector<std::string> pieces;
  // Pause before every piece but the first, so each arrives on its own.
  int pauseMs = 0;
  // Close the control connection after the pieces (and the data, if any).
  bool closeAfter = false;
  // Fall silent after the pieces (and the data bytes, if any): answer nothing
  // more and keep every connection open until the server is destroyed.
  bool stallAfter = false;

  // Data connection of a transfer command, opened after the pieces.
  DataDirection data = DataDirection::None;
  std::string dataBytes;              // what Send delivers before closing
  std::string completion;             // sent when the data connection has ended
  bool completionBeforeData = false;  // send `completion` first (as pyftpdlib does)
  // Break the data connection off with a reset (no orderly close) instead of
  // receiving (Receive), or after the bytes (Send).
  bool resetData = false;
  // Send: one byte of dataBytes at a time with this pause after each (a
  // trickling server); the sending ends when the client closes.
  int tricklePauseMs = 0;
  // EPSV/PASV: listen on a fresh port of 127.0.0.1 for the next data
  // connection; "{port}", "{p1}" and "{p2}" in the pieces become the port and
  // its high and low byte.
  bool opensPassivePort = false;

  // One reply text, sent in one write.
  static ServerReply Text(std::string text);
  // A reply in pieces with `pauseMs` between them.
  static ServerReply Split(std::vector<std::string> pieces, int pauseMs);
  // `text` (may be empty), then the control connection is closed.
  static ServerReply CloseAfter(std::string text);
  // `text` (a reply cut short, say), then silence (see stallAfter).
  static ServerReply Stall(std::string text);
  // `preliminary`, then `bytes` over a data connection, then `completion`.
  static ServerReply SendData(std::string preliminary, std::string bytes, std::string completion);
  // `preliminary`, then everything the client sends over the data connection
  // (kept in uploads()), then `completion`.
  static ServerReply ReceiveData(std::string preliminary, std::string completion);
  // `preliminary`, then `bytes` one at a time, `pauseMs` apart, until they are
  // sent or the client closes, then `completion`.
  static ServerReply Trickle(std::string preliminary, std::string bytes, int pauseMs,
                             std::string completion);
  // A passive port and `text` naming it (see opensPassivePort).
  static ServerReply Passive(std::string text);
  // The usual answers: "229 ... (|||port|)" and "227 ... (h1,h2,h3,h4,p1,p2)"
  // with `address` ("127,0,0,1") as the address the server names.
  static ServerReply Epsv();
  static ServerReply Pasv(const std::string& address = "127,0,0,1");
};

enum class Strictness { Lenient, Strict };
class ScriptedFtpServer {
 public:
  // `loopback` is where the server listens, for control and passive data
  // connections alike; ::1 throws where it cannot be bound (Ipv6LoopbackUnavailable).
  explicit ScriptedFtpServer(Strictness strictness = Strictness::Lenient,
                             Loopback loopback = Loopback::IPv4);
  ~ScriptedFtpServer();
  ScriptedFtpServer(const ScriptedFtpServer&) = delete;
  ScriptedFtpServer& operator=(const ScriptedFtpServer&) = delete;

  int port() const { return port_; }

  // What a new control connection is greeted with.
  void SetGreeting(ServerReply reply);
  // Queues `reply` for the next command whose verb is `verb` ("USER", "LIST").
  void On(const std::string& verb, ServerReply reply);
  // Every reply from now on is written one byte at a time, `pauseMs` apart
  // (0: back to whole writes).
  void SetByteAtATime(int pauseMs);
  // Connect back while handling PORT, before the transfer command (pyftpdlib's
  // timing), instead of after the transfer command's preliminary reply.
  void SetConnectOnPort(bool enable);

  // Sends `text` on the open control connection now. False when no client is connected.
  bool SendUnsolicited(const std::string& text);

  // Every command line received so far, without its CR LF.
  std::vector<std::string> commands() const;
  // Waits until at least `count` command lines have arrived; false after `timeoutMs`.
  bool WaitForCommands(size_t count, int timeoutMs = 10000) const;
  // Waits until a client's control connection is open; false after `timeoutMs`.
  bool WaitForClient(int timeoutMs = 10000) const;
  // Bytes received on each Receive data connection, in order.
  std::vector<std::string> uploads() const;
  // Control connections accepted so far.
  int connectionCount() const;

 private:
  struct Connection;
  void Run();
  void Serve(int clientFd);
  void Handle(Connection& c, const std::string& line);
  void Play(Connection& c, const ServerReply& reply);
  bool WriteControl(Connection& c, const std::string& text);
  int OpenDataConnection();
  // Opens the passive port; its number, or 0.
  int ListenPassive();
  bool Stopping() const;
  // Waits until `fd` is readable; false when the server is stopping (the
  // destructor wakes every wait at once) or on an error.
  bool WaitReadable(int fd) const;
  // Waits until the server is stopping.
  void WaitUntilStopping() const;

  int family_ = 0;  // AF_INET or AF_INET6
  int listenFd_ = -1;
  int port_ = 0;
  int wakeFd_ = -1;  // written once by the destructor to end every wait
  std::thread thread_;

  mutable std::mutex mutex_;
  mutable std::condition_variable changed_;
  bool stopping_ = false;
  int clientFd_ = -1;  // open control connection, -1 when none (guarded by mutex_)
  int connections_ = 0;
  ServerReply greeting_;
  std::map<std::string, std::vector<ServerReply>> script_;
  std::vector<std::string> commands_;
  std::vector<std::string> uploads_;
  bool connectOnPort_ = false;
  int byteAtATimePauseMs_ = 0;
  std::string dataHost_;
  int dataPort_ = 0;
  int earlyDataFd_ = -1;      // connected at PORT time, used by the next transfer
  int passiveListenFd_ = -1;  // opened at EPSV/PASV, accepted from by the next transfer
  bool strict_ = false;
  std::mutex writeMutex_;  // one writer at a time on the control connection
};

}  // namespace tallow::test
