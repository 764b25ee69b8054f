#pragma once
// The whole explorer on the headless backend, in a sandbox: a device root, a
// settings file and a data folder of its own for every test.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "app/CBrindleApp.h"
#include "fw/ScopedBackend.h"
#include "fw/headless/HeadlessBackend.h"
#include "fw/headless/HeadlessFrame.h"
#include "platform/SettingsStore.h"
#include "tests/support/TempFolder.h"
#include "ui/Explorer.h"

namespace tallow::test {

class ExplorerFixture : public ::testing::Test {
 protected:
  void TearDown() override {
    explorer.reset();
    app.reset();
  }

  // Settings as an earlier run left them.
  void Store(const std::function<void(Settings&)>& write) {
    platform::SettingsStore store(platform::SettingsStore::DefaultPath());
    Settings settings(store);
    write(settings);
  }
  int Stored(const std::string& section, const std::string& key) {
    platform::SettingsStore store(platform::SettingsStore::DefaultPath());
    return Settings(store).ReadInt(section, key, -12345);
  }
  // A file (or, with a trailing "/", a folder) below the device root.
  void Make(const std::string& relative) {
    if (!relative.empty() && relative.back() == '/')
      MakeFolders(sandbox.Device(relative));
    else
      WriteFile(sandbox.Device(relative), "x");
  }

  // Start-up as the program does it, then the window's first activation and
  // the first idle moment.
  void Start() {
    app = std::make_unique<CBrindleApp>();
    explorer = std::make_unique<Explorer>(*app);
    ASSERT_TRUE(app->InitInstance([this] { return explorer->Create(); }));
    frame().UserActivate();
    Idle();
  }
  // An idle moment of the program's message loop.
  void Idle() {
    app->OnIdle();
    ui.Idle();
  }
  // The user closes the window; the program ends as main() ends it.
  void Quit() {
    frame().Close();
    explorer.reset();
    app->ExitInstance();
    app.reset();
  }

  fw::headless::Frame& frame() {
    return static_cast<fw::headless::Frame&>(explorer->mainFrame().window());
  }
  fw::headless::TreeCtrl& tree() { return *frame().tree(CBrindleView::kPane); }
  fw::headless::ListCtrl& list() { return *frame().list(CBrindleListView::kPane); }
  CBrindleDoc& doc() { return explorer->doc(); }

  Sandbox sandbox;
  fw::headless::HeadlessBackend ui;
  fw::ScopedBackend useBackend{ui};
  std::unique_ptr<CBrindleApp> app;
  std::unique_ptr<Explorer> explorer;
};

}  // namespace tallow::test
