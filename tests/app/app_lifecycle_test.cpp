/*
 * Tests CBrindleApp's start-up, exit, command line and first idle against a settings file in a
 * temporary folder, with a headless UI backend installed through ScopedBackend. Store writes
 * values through its own SettingsStore and Settings, which go out of scope before the test opens
 * the app on the same path. Start-up loads the sort and firewall values, and exit writes them back
 * whatever SaveOnExit says. OnIdle runs the command-line transaction only on its first call, and
 * quits only when CmdLineCallAutoQuit is 1.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/CBrindleApp.h"
#include "fw/ScopedBackend.h"
#include "fw/headless/HeadlessBackend.h"
#include "tests/support/TempFolder.h"

namespace tallow {
namespace {

// Members are built in declaration order, which is why `path` can use `folder` and `useBackend`
// can install `ui`.
class AppLifecycleTest : public ::testing::Test {
 protected:
  // Writes settings the way an earlier run would have left them.
  void Store(const std::function<void(Settings&)>& write) {
    platform::SettingsStore store(path);
    Settings settings(store);
    write(settings);
  }

  test::TempFolder folder;
  std::string path = folder / "settings.ini";
  fw::headless::HeadlessBackend ui;
  fw::ScopedBackend useBackend{ui};
};

TEST_F(AppLifecycleTest, StartUpLoadsSortAndFirewallSettings) {
  Store([](Settings& s) {
    s.WriteInt("Sort", "Type", 4);
    s.WriteInt("Firewall", "Method", 6);
    s.WriteString("Firewall", "Host", "proxy.example");
    s.WriteString("Firewall", "Acct", "acct");
    s.WriteInt("Firewall", "Port", 2121);
    // The firewall user and password are stored as scrambled texts under "Nose", and non-ASCII
    // letters must survive the round trip.
    s.WriteScrambled("Nose", "BigNose", "fireuser");
    s.WriteScrambled("Nose", "SmallNose", "firepässwörd");
  });
  CBrindleApp app(path);
  bool windowCreated = false;
  // InitInstance gets a callable that creates the main window. Start-up succeeds only when that
  // callable returns true, as the next test shows.
  ASSERT_TRUE(app.InitInstance([&] { return windowCreated = true; }));
  EXPECT_TRUE(windowCreated);
  EXPECT_EQ(app.sortType, 4);
  EXPECT_EQ(app.firewallMethod, 6);
  EXPECT_EQ(app.firewallHost, "proxy.example");
  EXPECT_EQ(app.firewallAccount, "acct");
  EXPECT_EQ(app.firewallPort, 2121);
  EXPECT_EQ(app.firewallUser, "fireuser");
  EXPECT_EQ(app.firewallPassword, "firepässwörd");
  // Values that are not taken from the file keep their start-up defaults.
  EXPECT_EQ(app.ftpRootCaption, "FTP");
  EXPECT_FALSE(app.loggedIn);
}

TEST_F(AppLifecycleTest, AFailedMainWindowEndsStartUp) {
  CBrindleApp app(path);
  EXPECT_FALSE(app.InitInstance([] { return false; }));
}

TEST_F(AppLifecycleTest, ExitWritesSortAndFirewallEvenWithoutSaveOnExit) {
  Store([](Settings& s) {
    s.WriteInt("General", "SaveOnExit", 0);
    // "View"/"Type" is set beforehand, so the test can check that ExitInstance leaves it
    // untouched.
    s.WriteInt("View", "Type", 32814);
  });
  {
    // The app lives in a block, so it is destroyed before the file is opened again for the checks.
    CBrindleApp app(path);
    app.LoadSettings();
    app.sortType = 3;
    app.firewallMethod = 2;
    app.firewallHost = "fw";
    app.firewallAccount = "a";
    app.firewallPort = 99;
    app.firewallUser = "user\xCE\xA9";
    app.firewallPassword = "pass";
    app.ExitInstance();
  }
  platform::SettingsStore store(path);
  Settings s(store);
  EXPECT_EQ(s.ReadInt("Sort", "Type"), 3);
  EXPECT_EQ(s.ReadInt("Firewall", "Method"), 2);
  EXPECT_EQ(s.ReadString("Firewall", "Host"), "fw");
  EXPECT_EQ(s.ReadString("Firewall", "Acct"), "a");
  EXPECT_EQ(s.ReadInt("Firewall", "Port"), 99);
  EXPECT_EQ(s.ReadScrambled("Nose", "BigNose"), "user\xCE\xA9");
  // The raw stored password must differ from the plain text, while ReadScrambled must still give
  // it back.
  EXPECT_NE(s.ReadString("Nose", "SmallNose"), "pass");
  EXPECT_EQ(s.ReadScrambled("Nose", "SmallNose"), "pass");
  EXPECT_EQ(s.ReadInt("View", "Type"), 32814);  // the view keys are the document's business
}

TEST_F(AppLifecycleTest, CommandLineIsAllArgumentsJoinedByBlanks) {
  CBrindleApp app(path);
  // The path with a blank arrives split over two arguments and is joined again with single blanks.
  // The program name is left out.
  const char* argv[] = {"tallow", "/home/me/My", "Jobs/night", "run.ftx"};
  app.SetCommandLine(4, argv);
  EXPECT_EQ(app.commandLine(), "/home/me/My Jobs/night run.ftx");
  const char* none[] = {"tallow"};
  app.SetCommandLine(1, none);
  EXPECT_EQ(app.commandLine(), "");
}

// OnIdle is called three times. The idle handler runs every time, but the transaction runs at most
// once and only when a file is named. A quit, with exit code 0, is posted only when
// CmdLineCallAutoQuit is exactly 1.
TEST_F(AppLifecycleTest, FirstIdleRunsTheCommandLineTransactionOnce) {
  struct Case {
    const char* commandLine;
    int autoQuit;
    int expectedRuns;
    bool expectedQuit;
  } cases[] = {
      {"", 1, 0, false},  // nothing named: never quits by itself
      {"job.ftx", 0, 1, false},
      {"job.ftx", 1, 1, true},
      {"job.ftx", 2, 1, false},  // only 1 means quit
  };
  for (const auto& c : cases) {
    // Each case gets a fresh folder and backend, so a quit posted in one case cannot be seen in
    // the next.
    test::TempFolder scratch;
    std::string file = scratch / "settings.ini";
    {
      platform::SettingsStore store(file);
      Settings(store).WriteInt("Auto", "CmdLineCallAutoQuit", c.autoQuit);
    }
    fw::headless::HeadlessBackend backend;
    fw::ScopedBackend useThisRunsBackend(backend);
    CBrindleApp app(file);
    const char* argv[] = {"tallow", c.commandLine};
    // An empty command line passes argc 1, so argv[1] is never read.
    app.SetCommandLine(*c.commandLine ? 2 : 1, argv);
    int runs = 0, idles = 0;
    app.SetTransactionRunner([&] { ++runs; });
    app.SetIdleHandler([&] { ++idles; });
    app.OnIdle();
    app.OnIdle();
    app.OnIdle();
    EXPECT_EQ(runs, c.expectedRuns) << c.commandLine << " " << c.autoQuit;
    EXPECT_EQ(backend.QuitPending(), c.expectedQuit) << c.commandLine << " " << c.autoQuit;
    if (c.expectedQuit) {
      EXPECT_EQ(backend.exitCode(), 0);
    }
    EXPECT_EQ(idles, 3);
  }
}

}  // namespace
}  // namespace tallow
