// The addresses of a host are tried in order, each on a socket of its own
// family: the first that answers gets the connection, one that refuses gives
// way to the next. Loopback only; skipped where the machine has no ::1.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ftp/CFixedSocket.h"
#include "fw/ScopedBackend.h"
#include "fw/headless/HeadlessBackend.h"
#include "tests/support/Ipv6Loopback.h"

namespace tallow {
namespace {

using Strings = std::vector<std::string>;

constexpr WaitPolicy kShortWaits{20, 50};

// The same port on 127.0.0.1 and ::1: on each address a socket that listens,
// or one that is only bound, so that connections there are refused.
struct LoopbackPort {
  platform::Socket v4, v6;
  int port = 0;
};

bool Occupy(platform::Socket& socket, platform::AddressFamily family, const char* address, int port,
            bool listens) {
  return socket.Create(family) && socket.Bind(address, port) && (!listens || socket.Listen(5));
}

bool MakePort(LoopbackPort& pair, bool v4Listens, bool v6Listens) {
  // A port free on ::1 may be taken on 127.0.0.1: try another.
  for (int attempt = 0; attempt < 20; ++attempt) {
    if (!Occupy(pair.v6, platform::AddressFamily::IPv6, "::1", 0, v6Listens)) return false;
    pair.port = pair.v6.LocalPort().value_or(0);
    if (Occupy(pair.v4, platform::AddressFamily::IPv4, "127.0.0.1", pair.port, v4Listens)) {
      return true;
    }
  }
  return false;
}

class AddressOrderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (std::string why = test::Ipv6LoopbackUnavailable(); !why.empty()) GTEST_SKIP() << why;
  }

  fw::headless::HeadlessBackend ui;
  fw::ScopedBackend useBackend{ui};
};

TEST_F(AddressOrderTest, TheFirstAddressThatAnswersGetsTheConnection) {
  struct Case {
    const char* name;
    bool v4Listens, v6Listens;
    Strings order;
    const char* expectedPeer;
  } cases[] = {
      {"both answer: IPv6 first", true, true, {"::1", "127.0.0.1"}, "::1"},
      {"both answer: IPv4 first", true, true, {"127.0.0.1", "::1"}, "127.0.0.1"},
      {"IPv6 refuses", true, false, {"::1", "127.0.0.1"}, "127.0.0.1"},
      {"IPv4 refuses", false, true, {"127.0.0.1", "::1"}, "::1"},
      {"no address first", true, false, {"no-address", "127.0.0.1"}, "127.0.0.1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    LoopbackPort pair;
    ASSERT_TRUE(MakePort(pair, c.v4Listens, c.v6Listens));
    CFixedSocket client(kShortWaits);
    ASSERT_TRUE(client.ConnectToFirst(c.order, pair.port));
    EXPECT_EQ(client.PeerAddress(), c.expectedPeer);
    EXPECT_EQ(client.IsIPv6(), std::string(c.expectedPeer) == "::1");
  }
}

TEST_F(AddressOrderTest, WhenEveryAddressRefusesTheCallFails) {
  LoopbackPort pair;
  ASSERT_TRUE(MakePort(pair, false, false));
  CFixedSocket client(kShortWaits);
  EXPECT_FALSE(client.ConnectToFirst({"::1", "127.0.0.1"}, pair.port));
  EXPECT_EQ(client.failure(), CFixedSocket::Failure::Socket);
  EXPECT_FALSE(client.IsOpen());
  EXPECT_FALSE(client.ConnectToFirst({}, pair.port));
  EXPECT_EQ(client.failure(), CFixedSocket::Failure::Socket);
}

TEST_F(AddressOrderTest, ANumericIpv6HostConnectsAndListensOnItsOwnAddress) {
  CFixedSocket listener(kShortWaits), client(kShortWaits), server(kShortWaits);
  ASSERT_TRUE(listener.CreateListening(5, "::1"));
  EXPECT_TRUE(listener.IsIPv6());
  EXPECT_EQ(listener.LocalAddress(), "::1");
  ASSERT_TRUE(client.Connect("::1", listener.LocalPort().value_or(0)));
  ASSERT_TRUE(listener.Accept(server));
  EXPECT_TRUE(server.IsIPv6());
  ASSERT_EQ(client.Send("ping", 4), 4);
  char buffer[8];
  ASSERT_EQ(server.Receive(buffer, sizeof buffer), 4);
  EXPECT_EQ(std::string(buffer, 4), "ping");
}

}  // namespace
}  // namespace tallow
