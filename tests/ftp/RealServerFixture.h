#pragma once
// What the tests against a real FTP server start from, once per server kind
// (the test parameter, or one of the caller's): the server on 127.0.0.1 with a temporary root, an
// application object with its own settings file, the headless window backend,
// a device sandbox and an FTP session. A kind that cannot run here (vsftpd
// without root) skips the test with the reason.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/CBrindleApp.h"
#include "ftp/FtpSession.h"
#include "fw/ScopedBackend.h"
#include "fw/headless/HeadlessBackend.h"
#include "tests/support/RealFtpServer.h"
#include "tests/support/TempFolder.h"

namespace tallow::test {

// The test name of a server parameter ("vsftpd").
inline std::string ServerName(const ::testing::TestParamInfo<RealFtpServer::Kind>& server) {
  return RealFtpServer::Name(server.param);
}

// All four servers, for what must hold on every one (listings).
inline ::testing::internal::ValueArray<RealFtpServer::Kind, RealFtpServer::Kind,
                                       RealFtpServer::Kind, RealFtpServer::Kind>
EveryServer() {
  return ::testing::Values(RealFtpServer::Kind::Vsftpd, RealFtpServer::Kind::Pyftpdlib,
                           RealFtpServer::Kind::Proftpd, RealFtpServer::Kind::PureFtpd);
}

// The server, the application, the backend, the device sandbox and the
// session of a real-server test; SetUp of the test starts the server.
class RealServerBase : public ::testing::Test {
 protected:
  // Starts the server, or skips the test with the reason when `kind` cannot
  // run here (the caller's SetUp then returns when `server` is null).
  void StartServer(RealFtpServer::Kind kind,
                   RealFtpServer::DataModes modes = RealFtpServer::DataModes::Both) {
    if (std::string why = RealFtpServer::Unavailable(kind); !why.empty()) GTEST_SKIP() << why;
    server = std::make_unique<RealFtpServer>(kind, modes);
  }
  void TearDown() override {
    if (!server) return;
    if (app.loggedIn) session.LogOut();
  }

  // Gives the server's files to its user, then logs in with the known account.
  void LogIn() {
    server->HandRootToServerUser();
    ASSERT_TRUE(
        session.LogIn("127.0.0.1", server->port(), RealFtpServer::kUser, RealFtpServer::kPassword))
        << session.lastMessage << server->Log();
  }

  // POSIX path of a file below the server's root.
  std::string Served(const std::string& relative) const { return server->root() + "/" + relative; }

  Sandbox sandbox;
  TempFolder folder;
  CBrindleApp app{folder / "settings.ini"};
  fw::headless::HeadlessBackend ui;
  fw::ScopedBackend useBackend{ui};
  std::unique_ptr<RealFtpServer> server;
  FtpSession session{app};
};

// A server kind and the session's data-connection mode, as a test parameter,
// named "vsftpd_active", "pyftpdlib_passive" and so on.
struct ServerAndMode {
  RealFtpServer::Kind kind;
  bool passive;
};

inline std::string ServerAndModeName(const ::testing::TestParamInfo<ServerAndMode>& info) {
  return std::string(RealFtpServer::Name(info.param.kind)) +
         (info.param.passive ? "_passive" : "_active");
}

// One test per server kind and mode (the test parameter), logged in in that mode.
class RealServerInModeFixture : public RealServerBase,
                                public ::testing::WithParamInterface<ServerAndMode> {
 protected:
  void SetUp() override {
    StartServer(GetParam().kind);
    if (!server) return;
    session.SetPassive(GetParam().passive);
    LogIn();
  }
};

// One test per server kind (the test parameter), both data-connection modes allowed.
class RealServerFixture : public RealServerBase,
                          public ::testing::WithParamInterface<RealFtpServer::Kind> {
 protected:
  void SetUp() override { StartServer(GetParam()); }
};

}  // namespace tallow::test
