// Real servers (vsftpd, pyftpdlib) listening on ::1, reached through the
// server text "[::1]:port": log-in, listing, and files byte for byte in both
// directions, in active mode (EPRT) and in passive mode (EPSV); a server
// that refuses active mode is reached in passive mode instead. Skipped where
// the machine has no IPv6 loopback or the server cannot run.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "accounts/ServerAddress.h"
#include "ftp/FileTransfer.h"
#include "ftp/TransferProgress.h"
#include "tests/ftp/PatternBytes.h"
#include "tests/ftp/RealServerFixture.h"
#include "tests/support/Ipv6Loopback.h"

namespace tallow::test {
namespace {

using Kind = RealFtpServer::Kind;
using DataModes = RealFtpServer::DataModes;

// The server on ::1, logged in to through its server text.
class Ipv6ServerBase : public RealServerBase {
 protected:
  // Starts `kind` on ::1 and logs in with the data-connection mode `passive`.
  void StartOnIpv6(Kind kind, DataModes modes, bool passive) {
    if (std::string why = Ipv6LoopbackUnavailable(); !why.empty()) GTEST_SKIP() << why;
    if (std::string why = RealFtpServer::Unavailable(kind); !why.empty()) GTEST_SKIP() << why;
    server = std::make_unique<RealFtpServer>(kind, modes, Loopback::IPv6);
    WriteFile(Served("down.bin"), content);
    server->HandRootToServerUser();
    session.SetPassive(passive);
    const ServerAddress address = ParseServerAddress("[::1]:" + std::to_string(server->port()));
    ASSERT_TRUE(
        session.LogIn(address.host, address.port, RealFtpServer::kUser, RealFtpServer::kPassword))
        << session.lastMessage << server->Log();
  }

  bool ListsRoot() {
    std::string listing;
    return session.remoteDirectory.GetListing("/", listing) > 0 &&
           listing.find("down.bin") != std::string::npos;
  }

  const std::string content = PatternBytes(3 * 1024 * 1024 + 17, 11);
  TransferProgress progress;
  FileTransfer transfer{session, progress};
};

class RealIpv6Test : public Ipv6ServerBase, public ::testing::WithParamInterface<ServerAndMode> {};

TEST_P(RealIpv6Test, ListingAndFilesTravelOverIpv6InTheChosenMode) {
  StartOnIpv6(GetParam().kind, DataModes::Both, GetParam().passive);
  if (!server) return;
  EXPECT_TRUE(ListsRoot()) << session.lastMessage;
  EXPECT_EQ(transfer.Download("/down.bin", "\\down.bin", false, false), TransferResult::Moved)
      << session.lastMessage;
  EXPECT_TRUE(ReadFile(sandbox.Device("down.bin")) == content);
  EXPECT_EQ(transfer.Upload("/up.bin", "\\down.bin", false, false), TransferResult::Moved)
      << session.lastMessage;
  EXPECT_TRUE(ReadFile(Served("up.bin")) == content);
  EXPECT_EQ(session.UsesPassiveMode(), GetParam().passive) << "no fall-back was needed";
  EXPECT_TRUE(ui.messages().empty());
}

INSTANTIATE_TEST_SUITE_P(Servers, RealIpv6Test,
                         ::testing::Values(ServerAndMode{Kind::Vsftpd, false},
                                           ServerAndMode{Kind::Vsftpd, true},
                                           ServerAndMode{Kind::Pyftpdlib, false},
                                           ServerAndMode{Kind::Pyftpdlib, true}),
                         ServerAndModeName);

class RealIpv6FallbackTest : public Ipv6ServerBase, public ::testing::WithParamInterface<Kind> {};

TEST_P(RealIpv6FallbackTest, AServerThatRefusesEprtIsReachedThroughEpsv) {
  StartOnIpv6(GetParam(), DataModes::PassiveOnly, false);
  if (!server) return;
  EXPECT_TRUE(ListsRoot()) << session.lastMessage;
  EXPECT_TRUE(session.UsesPassiveMode()) << "remembered for the connection";
  EXPECT_EQ(transfer.Download("/down.bin", "\\down.bin", false, false), TransferResult::Moved)
      << session.lastMessage;
  EXPECT_TRUE(ReadFile(sandbox.Device("down.bin")) == content);
  EXPECT_TRUE(ui.messages().empty());
}

INSTANTIATE_TEST_SUITE_P(Servers, RealIpv6FallbackTest,
                         ::testing::Values(Kind::Vsftpd, Kind::Pyftpdlib), ServerName);

}  // namespace
}  // namespace tallow::test
