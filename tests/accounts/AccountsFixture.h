#pragma once
// What the account and dialog tests start from: a sandbox (device root and
// XDG folders of their own, so the account store and the settings are fresh),
// the settings, and the headless window backend that answers and records
// every dialog and message box.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "accounts/AccountStore.h"
#include "app/Settings.h"
#include "fw/ScopedBackend.h"
#include "fw/headless/HeadlessBackend.h"
#include "platform/SettingsStore.h"
#include "tests/support/TempFolder.h"

namespace tallow::test {

class AccountsFixture : public ::testing::Test {
 protected:
  std::string StorePath() const { return AccountStore::DefaultPath(); }

  // The texts of the message boxes shown so far.
  std::vector<std::string> MessageTexts() const {
    std::vector<std::string> texts;
    for (const auto& message : ui.messages()) texts.push_back(message.text);
    return texts;
  }

  // The captions of the dialogs shown so far, in the order they closed.
  std::vector<std::string> DialogCaptions() const {
    std::vector<std::string> captions;
    for (const auto& dialog : ui.dialogs()) captions.push_back(dialog.caption);
    return captions;
  }

  Sandbox sandbox;
  platform::SettingsStore store{platform::SettingsStore::DefaultPath()};
  Settings settings{store};
  fw::headless::HeadlessBackend ui;
  fw::ScopedBackend useUi{ui};
};

}  // namespace tallow::test
