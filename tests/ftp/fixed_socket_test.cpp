// The blocking socket of the FTP engine: waits that give up, calls that must
// not nest, sends that deliver everything.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>

#include "ftp/CFixedSocket.h"
#include "fw/Backend.h"
#include "fw/ScopedBackend.h"
#include "fw/headless/HeadlessBackend.h"

namespace tallow {
namespace {

// Short waits, so that giving up takes a fraction of a second.
constexpr WaitPolicy kShortWaits{20, 30};

class FixedSocketTest : public ::testing::Test {
 protected:
  // `client` connected to `server` through `listener`.
  void ConnectPair() {
    ASSERT_TRUE(listener.CreateListening(5));
    ASSERT_TRUE(client.Connect("127.0.0.1", listener.LocalPort().value_or(0)));
    ASSERT_TRUE(listener.Accept(server));
  }

  fw::headless::HeadlessBackend ui;
  CFixedSocket listener{kShortWaits}, client{kShortWaits}, server{kShortWaits};

 private:
  fw::ScopedBackend useBackend_{ui};
};

TEST_F(FixedSocketTest, ReceiveGivesUpAfterItsWaitsAndLaterDataStillArrives) {
  ConnectPair();
  char buffer[16];
  EXPECT_EQ(client.Receive(buffer, sizeof buffer), -1);
  EXPECT_EQ(client.failure(), CFixedSocket::Failure::TimedOut);

  ASSERT_EQ(server.Send("late", 4), 4);
  ASSERT_EQ(client.Receive(buffer, sizeof buffer), 4);
  EXPECT_EQ(std::string(buffer, 4), "late");

  server.Close();
  EXPECT_EQ(client.Receive(buffer, sizeof buffer), 0);
}

TEST_F(FixedSocketTest, AHandlerCannotStartASecondCallOnAWaitingSocket) {
  ConnectPair();
  std::ptrdiff_t inner = 0;
  CFixedSocket::Failure innerFailure = CFixedSocket::Failure::None;
  ui.QueueEvent([&] {
    char scratch[4];
    inner = client.Receive(scratch, sizeof scratch);
    innerFailure = client.failure();
    server.Send("y", 1);
  });
  char buffer[4];
  ASSERT_EQ(client.Receive(buffer, sizeof buffer), 1);
  EXPECT_EQ(buffer[0], 'y');
  EXPECT_EQ(inner, -1);
  EXPECT_EQ(innerFailure, CFixedSocket::Failure::InProgress);
}

TEST_F(FixedSocketTest, SendDeliversEveryByteToASlowReader) {
  // The reading side is a plain socket in its own thread (the window backend
  // belongs to the test's thread); it reads in small bites with pauses, so the
  // sender has to wait for room again and again.
  platform::Socket rawListener, rawServer;
  ASSERT_TRUE(rawListener.Create());
  ASSERT_TRUE(rawListener.Bind("127.0.0.1", 0));
  ASSERT_TRUE(rawListener.Listen(1));
  ASSERT_TRUE(client.Connect("127.0.0.1", rawListener.LocalPort().value_or(0)));
  ASSERT_EQ(rawListener.Wait(platform::Readiness::Readable, 5000), platform::WaitResult::Ready);
  ASSERT_EQ(rawListener.Accept(rawServer), platform::IoStatus::Done);

  std::string received;
  std::thread reader([&] {
    char bite[16384];
    while (rawServer.Wait(platform::Readiness::Readable, 5000) == platform::WaitResult::Ready) {
      platform::IoResult r = rawServer.Receive(bite, sizeof bite);
      if (r.status == platform::IoStatus::Closed || r.status == platform::IoStatus::Failed) break;
      received.append(bite, r.count);
      std::this_thread::sleep_for(std::chrono::microseconds(500));
    }
  });

  EXPECT_EQ(client.Send("", 0), 0);
  std::string payload(8 * 1024 * 1024, '\0');
  for (size_t i = 0; i < payload.size(); ++i) payload[i] = static_cast<char>(i * 7 + i / 4096);
  EXPECT_EQ(client.Send(payload.data(), payload.size()),
            static_cast<std::ptrdiff_t>(payload.size()));
  client.Close();
  reader.join();
  EXPECT_TRUE(received == payload) << "received " << received.size() << " bytes";
}

TEST_F(FixedSocketTest, AcceptAndConnectFailWhenNobodyIsThere) {
  ASSERT_TRUE(listener.CreateListening(5));
  CFixedSocket connection;
  EXPECT_FALSE(listener.Accept(connection));
  EXPECT_EQ(listener.failure(), CFixedSocket::Failure::TimedOut);

  const int port = listener.LocalPort().value_or(0);
  listener.Close();
  EXPECT_FALSE(client.Connect("127.0.0.1", port));
  EXPECT_EQ(client.failure(), CFixedSocket::Failure::Socket);
}

}  // namespace
}  // namespace tallow
