#pragma once
// Real FTP servers for tests and benchmarks: vsftpd or pyftpdlib (and for the
// listing tests proftpd and pure-ftpd, PackagedFtpServers.h), started on
// 127.0.0.1 (vsftpd and pyftpdlib also on ::1, Loopback) at a free port with
// a temporary root folder and a known user, in both data-connection modes,
// or in only one of them (DataModes). The
// server is stopped (its whole process group) and reaped when the object goes.
//
//   if (auto why = RealFtpServer::Unavailable(kind); !why.empty()) GTEST_SKIP() << why;
//   RealFtpServer server(kind);
//   WriteFile(server.root() + "/hello.txt", "hello\n");
//   session.LogIn("127.0.0.1", server.port(), RealFtpServer::kUser, RealFtpServer::kPassword);
//
// vsftpd logs in a local system user, so it needs root: the user kUser is
// created (useradd, chpasswd) when missing, and the root folder is handed to
// it. Files a test adds later are readable by the server; to let the server
// write into folders the test made, call HandRootToServerUser() afterwards.
// pyftpdlib runs as the launching user with a virtual user, so it runs anywhere.
// proftpd and pure-ftpd log in the same local user as vsftpd.
#include <string>

#include "tests/support/Ipv6Loopback.h"
#include "tests/support/TempFolder.h"

namespace tallow::test {

class RealFtpServer {
 public:
  enum class Kind { Vsftpd, Pyftpdlib, Proftpd, PureFtpd };
  // Which data connections the server accepts (vsftpd and pyftpdlib only):
  // an active-only server refuses EPSV and PASV, a passive-only one PORT.
  enum class DataModes { Both, ActiveOnly, PassiveOnly };

  static constexpr const char* kUser = "tallowftp";
  static constexpr const char* kPassword = "tallow-ftp-1";

  // Empty when `kind` can run here, otherwise why not (for GTEST_SKIP).
  static std::string Unavailable(Kind kind);
  // vsftpd when it can run here, else pyftpdlib.
  static Kind Preferred();
  static const char* Name(Kind kind);

  // Starts the server and waits until it listens; throws std::runtime_error
  // when it cannot be started.
  explicit RealFtpServer(Kind kind, DataModes modes = DataModes::Both,
                         Loopback loopback = Loopback::IPv4);
  ~RealFtpServer();
  RealFtpServer(const RealFtpServer&) = delete;
  RealFtpServer& operator=(const RealFtpServer&) = delete;

  Kind kind() const { return kind_; }
  int port() const { return port_; }
  // The address it listens on: "127.0.0.1" or "::1".
  const char* host() const { return LoopbackHost(loopback_); }
  // POSIX path of the folder the user sees as "/".
  const std::string& root() const { return root_.path(); }
  // Gives everything below root() to the server's user (all but pyftpdlib,
  // which needs no such thing).
  void HandRootToServerUser() const;
  // What the server wrote to stdout and stderr so far (for failure messages).
  std::string Log() const;

 private:
  bool TryStart(int port);
  void Stop();

  Kind kind_;
  DataModes modes_;
  Loopback loopback_;
  TempFolder work_;  // configuration and log
  TempFolder root_;
  int port_ = 0;
  int pid_ = -1;
};

}  // namespace tallow::test
