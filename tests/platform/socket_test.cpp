/*
 * Exercises the platform Socket wrapper over loopback TCP. Helpers build a listener on a free
 * port, connect a client without blocking (StartConnect, a wait for writability, then
 * FinishConnect) and accept the server end. The tests then check local addresses, bytes in both
 * directions, would-block results on an empty socket, a peer's close, and connects that cannot
 * succeed.
 */
#include "platform/Socket.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using platform::IoStatus;
using platform::Readiness;
using platform::Socket;
using platform::WaitResult;

// Upper bound in milliseconds for every Wait, so a socket that never becomes ready fails the test
// instead of hanging it.
constexpr int kPatienceMs = 5000;

// A listener on 127.0.0.1 at a free port.
Socket Listener() {
  Socket listener;
  EXPECT_TRUE(listener.Create());
  // Port 0 lets the system pick any free port; LocalPort reads the chosen one back.
  EXPECT_TRUE(listener.Bind("127.0.0.1", 0));
  EXPECT_TRUE(listener.Listen(5));
  return listener;
}

// Done means the connect finished at once. WouldBlock means it is still in progress, so the helper
// waits for writability and FinishConnect reports the outcome. Any other status is a failure.
bool ConnectTo(Socket& client, const std::string& host, int port) {
  if (!client.Create()) return false;
  IoStatus started = client.StartConnect(host, port);
  if (started == IoStatus::Done) return true;
  if (started != IoStatus::WouldBlock) return false;
  return client.Wait(Readiness::Writable, kPatienceMs) == WaitResult::Ready &&
         client.FinishConnect();
}

struct Pair {
  Socket listener, client, server;
};

Pair Connected(const std::string& host = "127.0.0.1") {
  Pair p{Listener(), {}, {}};
  EXPECT_TRUE(ConnectTo(p.client, host, p.listener.LocalPort().value_or(0)));
  // The listener must be readable before Accept, otherwise Accept would report WouldBlock.
  EXPECT_EQ(p.listener.Wait(Readiness::Readable, kPatienceMs), WaitResult::Ready);
  EXPECT_EQ(p.listener.Accept(p.server), IoStatus::Done);
  return p;
}

// Marker strings in place of data make a failure show up in the caller's EXPECT_EQ. A single
// Receive is enough for the short texts sent here.
std::string ReceiveText(Socket& s) {
  char buffer[256];
  if (s.Wait(Readiness::Readable, kPatienceMs) != WaitResult::Ready) return "<no data>";
  platform::IoResult r = s.Receive(buffer, sizeof buffer);
  return r.status == IoStatus::Done ? std::string(buffer, r.count) : "<not done>";
}

TEST(SocketTest, ListenerReportsLoopbackAddressAndItsPort) {
  Socket listener = Listener();
  EXPECT_EQ(listener.LocalAddress(), "127.0.0.1");
  ASSERT_TRUE(listener.LocalPort().has_value());
  EXPECT_GT(*listener.LocalPort(), 0);
  EXPECT_NE(Listener().LocalPort(), listener.LocalPort());
}

TEST(SocketTest, BytesTravelBothWaysAndAnEmptySocketWouldBlock) {
  for (const char* host : {"127.0.0.1", "localhost"}) {
    SCOPED_TRACE(host);
    Pair p = Connected(host);
    ASSERT_TRUE(p.server.IsOpen());
    EXPECT_EQ(p.client.LocalAddress(), "127.0.0.1");

    char buffer[16];
    // Before anything is sent, Receive reports WouldBlock instead of blocking, and a zero-timeout
    // Wait reports TimedOut.
    EXPECT_EQ(p.server.Receive(buffer, sizeof buffer).status, IoStatus::WouldBlock);
    EXPECT_EQ(p.server.Wait(Readiness::Readable, 0), WaitResult::TimedOut);

    ASSERT_EQ(p.client.Send("hello", 5).count, 5u);
    EXPECT_EQ(ReceiveText(p.server), "hello");
    ASSERT_EQ(p.server.Send("ok\r\n", 4).count, 4u);
    EXPECT_EQ(ReceiveText(p.client), "ok\r\n");
  }
}

TEST(SocketTest, PeerCloseIsReportedAsClosedThenSendFailsWithoutSignal) {
  Pair p = Connected();
  p.server.Close();
  char buffer[16];
  ASSERT_EQ(p.client.Wait(Readiness::Readable, kPatienceMs), WaitResult::Ready);
  EXPECT_EQ(p.client.Receive(buffer, sizeof buffer).status, IoStatus::Closed);

  // The first send may still be taken; the peer's reset makes a later one fail.
  // Without protection against SIGPIPE this would end the test program.
  IoStatus status = IoStatus::Done;
  // Stops at the first send that is not Done; the 100 tries only bound the loop.
  for (int i = 0; i < 100 && status == IoStatus::Done; ++i) status = p.client.Send("x", 1).status;
  EXPECT_EQ(status, IoStatus::Failed);
  EXPECT_NE(p.client.error(), 0);
}

TEST(SocketTest, ConnectionsThatCannotBeMadeFail) {
  int unused;
  {
    Socket probe = Listener();
    unused = probe.LocalPort().value_or(0);
  }  // nothing listens there any more
  Socket refused;
  EXPECT_FALSE(ConnectTo(refused, "127.0.0.1", unused));

  Socket badPort;
  ASSERT_TRUE(badPort.Create());
  // 70000 is above 65535, the largest TCP port, so the connect fails before any wait.
  EXPECT_EQ(badPort.StartConnect("127.0.0.1", 70000), IoStatus::Failed);

  Socket closed;
  // The socket was never created, so Wait fails at once and there is no port.
  EXPECT_EQ(closed.Wait(Readiness::Readable, 0), WaitResult::Failed);
  EXPECT_FALSE(closed.LocalPort().has_value());
}

TEST(SocketTest, AcceptWithoutAWaitingClientWouldBlock) {
  Socket listener = Listener();
  Socket connection;
  EXPECT_EQ(listener.Accept(connection), IoStatus::WouldBlock);
  EXPECT_FALSE(connection.IsOpen());
}

}  // namespace
