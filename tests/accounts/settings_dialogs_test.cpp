// The Settings, Confirmations and Firewall Settings dialogs: what they show,
// what OK writes and that Cancel writes nothing.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "accounts/FirewallSettingsDialog.h"
#include "accounts/SettingsDialogs.h"
#include "app/CBrindleApp.h"
#include "tests/accounts/AccountsFixture.h"

namespace tallow::test {
namespace {

using ::testing::ElementsAre;
using S = SettingsDialog;
using C = ConfirmationsDialog;
using F = FirewallSettingsDialog;

// Links a checkbox id to the section and key that store it, and to the state it shows when nothing
// is stored.
struct Box {
  int id;
  const char* section;
  const char* key;
  bool byDefault;
};
// kAutoQuit is stored under "Auto", and several key names differ from the box names, for example
// kSelectInCurrentFolder is stored as SelectInCurrentDirectory.
constexpr Box kSettingsBoxes[] = {
    {S::kSaveOnExit, "General", "SaveOnExit", true},
    {S::kUseToolbar, "General", "UseToolbar", true},
    {S::kSelectInCurrentFolder, "General", "SelectInCurrentDirectory", false},
    {S::kFilesInTree, "General", "FilesInTree", true},
    {S::kAutoQuit, "Auto", "CmdLineCallAutoQuit", false},
    {S::kSingleClicks, "General", "SingleClicksOnly", false},
};
constexpr Box kConfirmationBoxes[] = {
    {C::kAnyCut, "Confirmations", "Cut", true},
    {C::kLocalCopy, "Confirmations", "Local_T", false},
    {C::kFtpTransfer, "Confirmations", "Ftp_T", true},
    {C::kDelete, "Confirmations", "Delete", true},
};

// Each run relies on the fixture's `store` starting empty, so an unchanged box shows its default.
class SettingsDialogsTest : public AccountsFixture {
 protected:
  // Opens the dialog, checks that every box shows its default, flips them
  // all and ends with `button`; then checks what the settings hold.
  template <typename Dialog, size_t N>
  void FlipEveryBox(const char* caption, const Box (&boxes)[N], int button) {
    ui.ScriptDialog(caption, [&](fw::Dialog& d) {
      for (const Box& b : boxes) {
        EXPECT_EQ(d.IsChecked(b.id), b.byDefault) << b.key;
        d.UserToggle(b.id);
      }
      d.UserPress(button);
    });
    // The dialog reads and writes through the fixture's `settings`. The checks afterwards read the
    // same values straight from `store`.
    Dialog dialog(settings);
    dialog.DoModal();
    for (const Box& b : boxes) {
      const auto stored = store.GetInt(b.section, b.key);
      if (button == fw::kIdOk) {
        // OK stores each flipped state: a box that defaults to true is stored as 0, and one that
        // defaults to false is stored as 1.
        EXPECT_EQ(stored, b.byDefault ? 0 : 1) << b.key;
      } else {
        // After Cancel every key is still absent, not just unchanged.
        EXPECT_FALSE(stored.has_value()) << b.key << ": Cancel writes nothing";
      }
    }
  }
};

TEST_F(SettingsDialogsTest, SettingsShowsItsSixValuesAndWritesThemOnOkOnly) {
  // Cancel runs first, so the OK run that follows still opens on the defaults.
  FlipEveryBox<SettingsDialog>("Settings", kSettingsBoxes, fw::kIdCancel);
  FlipEveryBox<SettingsDialog>("Settings", kSettingsBoxes, fw::kIdOk);
  // The stored values are what it shows next time.
  ui.ScriptDialog("Settings", [](fw::Dialog& d) {
    for (const Box& b : kSettingsBoxes) EXPECT_EQ(d.IsChecked(b.id), !b.byDefault) << b.key;
  });
  // A new dialog opened on the same settings shows the values the OK run stored.
  SettingsDialog again(settings);
  again.DoModal();
}

TEST_F(SettingsDialogsTest, ConfirmationsShowsItsFourValuesAndWritesThemOnOkOnly) {
  FlipEveryBox<ConfirmationsDialog>("Confirmations", kConfirmationBoxes, fw::kIdCancel);
  FlipEveryBox<ConfirmationsDialog>("Confirmations", kConfirmationBoxes, fw::kIdOk);
}

// Confirmations, opened from Settings, writes its own OK at once. Cancelling Settings afterwards
// does not undo Delete = 0, and the toggled SaveOnExit is never written.
TEST_F(SettingsDialogsTest, TheConfirmationsButtonSavesOnItsOwnWhateverSettingsDoes) {
  ui.ScriptDialog("Settings", [](fw::Dialog& d) {
    d.UserToggle(S::kSaveOnExit);
    d.UserPress(S::kConfirmations);
    d.UserPress(fw::kIdCancel);
  });
  ui.ScriptDialog("Confirmations", [](fw::Dialog& d) {
    d.UserToggle(C::kDelete);
    d.UserPress(fw::kIdOk);
  });
  SettingsDialog dialog(settings);
  dialog.DoModal();
  EXPECT_EQ(store.GetInt("Confirmations", "Delete"), 0);
  EXPECT_FALSE(store.GetInt("General", "SaveOnExit").has_value());
}

TEST_F(SettingsDialogsTest, FirewallSettingsEditTheApplicationsFirewallFields) {
  // The firewall dialog edits CBrindleApp's fields directly, not a settings store.
  CBrindleApp app(sandbox.configHome() + "/app.ini");
  app.firewallMethod = 3;
  app.firewallHost = "proxy.example.org";
  app.firewallPort = 8021;
  app.firewallAccount = "acct";
  app.firewallUser = "fwuser";
  app.firewallPassword = "fwpass";

  ui.ScriptDialog("Firewall Settings", [](fw::Dialog& d) {
    EXPECT_THAT(d.state(F::kMethod).items,
                ElementsAre("no firewall", "SITE hostname", "USER after logon", "proxy OPEN",
                            "Transparent", "USER with no logon", "USER fireID@remotehost",
                            "USER remoteID@remotehost fireID", "USER remoteID@fireID@remotehost"));
    // The index 3 selects the fourth entry, "proxy OPEN".
    EXPECT_EQ(d.GetSelection(F::kMethod), 3);
    EXPECT_EQ(d.GetText(F::kHost), "proxy.example.org");
    EXPECT_EQ(d.GetText(F::kPort), "8021");
    EXPECT_EQ(d.GetText(F::kAccount), "acct");
    EXPECT_EQ(d.GetText(F::kUserName), "fwuser");
    EXPECT_EQ(d.GetText(F::kPassword), "fwpass");
    // The password field must carry the kPassword display flag.
    EXPECT_TRUE(d.definition(F::kPassword).flags & fw::kPassword);
    d.UserSelect(F::kMethod, 8);
    d.UserSetText(F::kHost, "fw2");
    d.UserPress(fw::kIdCancel);
  });
  {
    FirewallSettingsDialog dialog(app);
    dialog.DoModal();
  }
  // Cancel throws away both the method choice and the new host text.
  EXPECT_EQ(app.firewallMethod, 3) << "Cancel changes nothing";
  EXPECT_EQ(app.firewallHost, "proxy.example.org");

  ui.ScriptDialog("Firewall Settings", [](fw::Dialog& d) {
    d.UserSelect(F::kMethod, 8);
    d.UserSetText(F::kHost, "fw2");
    // 70000 is above 65535. OK is refused, the dialog stays open, and one message is shown,
    // checked after DoModal returns.
    d.UserSetText(F::kPort, "70000");
    d.UserPress(fw::kIdOk);
    EXPECT_TRUE(d.IsOpen()) << "a port out of range is refused";
    // Blanks around the port are accepted, and the port is stored as 2121.
    d.UserSetText(F::kPort, " 2121 ");
    d.UserSetText(F::kAccount, "");
    d.UserSetText(F::kUserName, "u2");
    d.UserSetText(F::kPassword, "p2");
    d.UserPress(fw::kIdOk);
  });
  FirewallSettingsDialog dialog(app);
  EXPECT_EQ(dialog.DoModal(), fw::kIdOk);
  EXPECT_THAT(MessageTexts(), ElementsAre("Please enter an integer between 0 and 65535."));
  EXPECT_EQ(app.firewallMethod, 8);
  EXPECT_EQ(app.firewallHost, "fw2");
  EXPECT_EQ(app.firewallPort, 2121);
  EXPECT_EQ(app.firewallAccount, "");
  EXPECT_EQ(app.firewallUser, "u2");
  EXPECT_EQ(app.firewallPassword, "p2");
}

}  // namespace
}  // namespace tallow::test
