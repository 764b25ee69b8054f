// Sockets of both families: which texts are numeric addresses of which
// family, and connections over ::1 with their addresses read back. Skipped
// where the machine has no IPv6 loopback.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "platform/IpAddress.h"
#include "platform/Socket.h"
#include "tests/support/Ipv6Loopback.h"

namespace {

using platform::AddressFamily;
using platform::IoStatus;
using platform::Readiness;
using platform::Socket;
using platform::WaitResult;

constexpr int kPatienceMs = 5000;

// Numeric texts are separated from names here. A bracketed form, two "::" groups, five dotted
// parts and the empty string all give nullopt, while an IPv4-mapped text and a zone-suffixed
// link-local text count as IPv6.
TEST(IpAddressTest, NumericAddressesAreToldByFamilyAndNamesAreNone) {
  struct Case {
    const char* text;
    std::optional<AddressFamily> family;
  } cases[] = {
      {"10.0.0.5", AddressFamily::IPv4},
      {"::1", AddressFamily::IPv6},
      {"2001:db8::5", AddressFamily::IPv6},
      {"::ffff:10.0.0.5", AddressFamily::IPv6},
      {"fe80::1%lo", AddressFamily::IPv6},
      {"localhost", std::nullopt},
      {"[::1]", std::nullopt},
      {"[::1", std::nullopt},
      {"2001:db8::5::1", std::nullopt},
      {"1.2.3.4.5", std::nullopt},
      {"", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(platform::NumericAddressFamily(c.text), c.family) << c.text;
}

TEST(Ipv6SocketTest, AConnectionOverTheLoopbackCarriesBytesAndKnowsItsAddresses) {
  // A non-empty reason string means there is no usable IPv6 loopback, and that reason is reported
  // with the skip.
  if (std::string why = tallow::test::Ipv6LoopbackUnavailable(); !why.empty()) GTEST_SKIP() << why;
  Socket listener;
  ASSERT_TRUE(listener.Create(AddressFamily::IPv6));
  // Port 0 lets the system choose a free port, which LocalPort reads back. value_or(0) makes a
  // missing port fail the ASSERT_GT that follows.
  ASSERT_TRUE(listener.Bind("::1", 0));
  ASSERT_TRUE(listener.Listen(5));
  EXPECT_EQ(listener.LocalAddress(), "::1");
  const int port = listener.LocalPort().value_or(0);
  ASSERT_GT(port, 0);

  Socket client;
  ASSERT_TRUE(client.Create(AddressFamily::IPv6));
  // The connect may complete at once or give WouldBlock. In the second case, writability within
  // the patience window ends the wait and FinishConnect reports the outcome.
  IoStatus started = client.StartConnect("::1", port);
  ASSERT_NE(started, IoStatus::Failed) << client.error();
  if (started == IoStatus::WouldBlock) {
    ASSERT_EQ(client.Wait(Readiness::Writable, kPatienceMs), WaitResult::Ready);
    ASSERT_TRUE(client.FinishConnect()) << client.error();
  }
  ASSERT_EQ(listener.Wait(Readiness::Readable, kPatienceMs), WaitResult::Ready);
  Socket server;
  ASSERT_EQ(listener.Accept(server), IoStatus::Done);
  // The accepted socket takes on the listener's family.
  EXPECT_EQ(server.family(), AddressFamily::IPv6);
  EXPECT_EQ(client.LocalAddress(), "::1");
  EXPECT_EQ(client.PeerAddress(), "::1");
  EXPECT_EQ(server.PeerAddress(), "::1");

  ASSERT_EQ(client.Send("hello", 5).count, 5u);
  char buffer[16];
  ASSERT_EQ(server.Wait(Readiness::Readable, kPatienceMs), WaitResult::Ready);
  platform::IoResult got = server.Receive(buffer, sizeof buffer);
  ASSERT_EQ(got.status, IoStatus::Done);
  EXPECT_EQ(std::string(buffer, got.count), "hello");
}

TEST(Ipv6SocketTest, ASocketTakesOnlyAddressesOfItsOwnFamily) {
  if (std::string why = tallow::test::Ipv6LoopbackUnavailable(); !why.empty()) GTEST_SKIP() << why;
  Socket v6;
  ASSERT_TRUE(v6.Create(AddressFamily::IPv6));
  // The IPv6 socket refuses an IPv4 text in both Bind and StartConnect, giving false and Failed;
  // the IPv4 socket below does the same with ::1.
  EXPECT_FALSE(v6.Bind("127.0.0.1", 0));
  EXPECT_EQ(v6.StartConnect("127.0.0.1", 21), IoStatus::Failed);

  Socket v4;
  ASSERT_TRUE(v4.Create());
  // Create with no argument gives an IPv4 socket.
  EXPECT_EQ(v4.family(), AddressFamily::IPv4);
  EXPECT_FALSE(v4.Bind("::1", 0));
  EXPECT_EQ(v4.StartConnect("::1", 21), IoStatus::Failed);
}

}  // namespace
