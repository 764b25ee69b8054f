// Sending file contents straight to a socket: the bytes from an offset, the
// end of the file, a full socket, a refusal and a peer that has gone away.
#include "platform/FileSend.h"

#include <gtest/gtest.h>

#include <csignal>
#include <string>

#include "platform/FileHandle.h"
#include "platform/Socket.h"
#include "tests/support/TempFolder.h"

namespace {

using platform::FileSendStatus;
using platform::IoStatus;
using platform::Readiness;
using platform::Socket;
using platform::WaitResult;

constexpr int kPatienceMs = 5000;

struct Connection {
  Socket listener, sender, receiver;
};

Connection Connect() {
  Connection c;
  EXPECT_TRUE(c.listener.Create());
  EXPECT_TRUE(c.listener.Bind("127.0.0.1", 0));
  EXPECT_TRUE(c.listener.Listen(1));
  EXPECT_TRUE(c.sender.Create());
  IoStatus started = c.sender.StartConnect("127.0.0.1", c.listener.LocalPort().value_or(0));
  if (started == IoStatus::WouldBlock) {
    EXPECT_EQ(c.sender.Wait(Readiness::Writable, kPatienceMs), WaitResult::Ready);
    EXPECT_TRUE(c.sender.FinishConnect());
  }
  EXPECT_EQ(c.listener.Wait(Readiness::Readable, kPatienceMs), WaitResult::Ready);
  EXPECT_EQ(c.listener.Accept(c.receiver), IoStatus::Done);
  return c;
}

// Everything that arrives until `count` bytes are there or nothing more comes.
std::string ReceiveUpTo(Socket& s, size_t count) {
  std::string got;
  char buffer[4096];
  while (got.size() < count && s.Wait(Readiness::Readable, 200) == WaitResult::Ready) {
    platform::IoResult r = s.Receive(buffer, sizeof buffer);
    if (r.status != IoStatus::Done) break;
    got.append(buffer, r.count);
  }
  return got;
}

std::string Pattern(size_t size) {
  std::string bytes(size, '\0');
  for (size_t i = 0; i < size; ++i) bytes[i] = static_cast<char>((i * 131) >> 3);
  return bytes;
}

class FileSendTest : public ::testing::Test {
 protected:
  void SetUp() override {
    tallow::test::WriteFile(sandbox.Device("a.bin"), content);
    ASSERT_TRUE(file.Open("\\a.bin", platform::FileHandle::Mode::Read));
  }
  void TearDown() override { platform::RefuseFileSendForTesting(false); }

  tallow::test::Sandbox sandbox;
  const std::string content = Pattern(100000);
  platform::FileHandle file;
};

TEST_F(FileSendTest, SendsTheBytesFromTheOffsetUpToTheEndOfTheFile) {
  struct Case {
    int64_t offset;
    size_t count;
    size_t expected;
  } cases[] = {
      {0, 100000, 100000},  {0, 10, 10},        {99990, 10, 10},
      {12345, 500, 500},    {99990, 1000, 10},  // the file ends first
      {100000, 1000, 0},    {200000, 1000, 0},  // at or past the end: nothing
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.offset) + "+" + std::to_string(c.count));
    Connection connection = Connect();
    platform::FileSendResult r = platform::SendFileBytes(file, c.offset, c.count, connection.sender);
    ASSERT_EQ(r.status, FileSendStatus::Done) << r.error;
    EXPECT_EQ(r.count, c.expected);
    connection.sender.Close();
    const std::string arrived = ReceiveUpTo(connection.receiver, c.expected + 1);
    EXPECT_TRUE(arrived == content.substr(std::min<size_t>(c.offset, content.size()), c.expected));
    // The file's own position is not moved: a block loop can take over from it.
    EXPECT_EQ(file.Position(), 0);
  }
}

TEST_F(FileSendTest, AFullSocketWouldBlock) {
  Connection connection = Connect();
  // Nothing is read on the other side: the buffers fill up, then it must not wait.
  FileSendStatus last = FileSendStatus::Done;
  for (int i = 0; i < 100000 && last == FileSendStatus::Done; ++i) {
    last = platform::SendFileBytes(file, 0, content.size(), connection.sender).status;
  }
  EXPECT_EQ(last, FileSendStatus::WouldBlock);
}

TEST_F(FileSendTest, ARefusalSendsNothing) {
  platform::RefuseFileSendForTesting(true);
  Connection connection = Connect();
  EXPECT_EQ(platform::SendFileBytes(file, 0, 100, connection.sender).status,
            FileSendStatus::Refused);
  connection.sender.Close();
  EXPECT_EQ(ReceiveUpTo(connection.receiver, 1), "");
}

TEST_F(FileSendTest, APeerThatHasGoneIsAFailureNotASignal) {
  // SIGPIPE with its default action would end this test program.
  auto previous = std::signal(SIGPIPE, SIG_DFL);
  Connection connection = Connect();
  connection.receiver.Close();
  FileSendStatus last = FileSendStatus::Done;
  for (int i = 0; i < 1000 && last != FileSendStatus::Failed; ++i) {
    last = platform::SendFileBytes(file, 0, content.size(), connection.sender).status;
    if (last == FileSendStatus::WouldBlock) connection.sender.Wait(Readiness::Writable, 100);
  }
  EXPECT_EQ(last, FileSendStatus::Failed);
  std::signal(SIGPIPE, previous);
}

TEST_F(FileSendTest, ClosedHandlesFail) {
  Connection connection = Connect();
  platform::FileHandle closed;
  EXPECT_EQ(platform::SendFileBytes(closed, 0, 10, connection.sender).status,
            FileSendStatus::Failed);
  Socket unopened;
  EXPECT_EQ(platform::SendFileBytes(file, 0, 10, unopened).status, FileSendStatus::Failed);
}

}  // namespace
