#pragma once
// What most FTP engine tests start from: an application object with its own
// settings file, the headless window backend (records every message box), an
// FTP session, and a strict scripted server on 127.0.0.1 (a command the test
// did not script fails it).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/CBrindleApp.h"
#include "ftp/FtpSession.h"
#include "fw/Backend.h"
#include "fw/headless/HeadlessBackend.h"
#include "platform/Socket.h"
#include "tests/support/ScriptedFtpServer.h"
#include "tests/support/TempFolder.h"

namespace tallow::test {

class SessionFixture : public ::testing::Test {
 protected:
  explicit SessionFixture(WaitPolicy waits = {})
      : app(folder / "settings.ini"), session(app, waits) {
    previousBackend = fw::SetBackend(&ui);
    app.SetHintSink([this](int hint) { hints.push_back(hint); });
  }
  ~SessionFixture() override {
    session.Close();
    fw::SetBackend(previousBackend);
  }

  // Connects to the scripted server and reads its greeting.
  void ConnectToServer() {
    ASSERT_TRUE(session.Connect("127.0.0.1", server.port())) << session.lastMessage;
    ASSERT_TRUE(session.Command("")) << session.lastMessage;
  }

  // A plain log-in: the server takes the user name with 230.
  void LogInToServer() {
    server.On("USER", ServerReply::Text("230 Logged in.\r\n"));
    ASSERT_TRUE(session.LogIn("127.0.0.1", server.port(), "bob", "secret")) << session.lastMessage;
  }

  // A port on 127.0.0.1 where connections are refused: bound, never listening,
  // and kept so for the life of the test.
  int DeadPort() {
    if (!deadSocket.IsOpen()) {
      EXPECT_TRUE(deadSocket.Create());
      EXPECT_TRUE(deadSocket.Bind("127.0.0.1", 0));
    }
    return deadSocket.LocalPort().value_or(0);
  }

  TempFolder folder;
  CBrindleApp app;
  fw::headless::HeadlessBackend ui;
  fw::Backend* previousBackend = nullptr;
  ScriptedFtpServer server{Strictness::Strict};
  FtpSession session;
  std::vector<int> hints;
  platform::Socket deadSocket;
};

}  // namespace tallow::test
