// The FTP Accounts, Account, Select Account and FTP Login dialogs on the
// headless backend, driven as a user would drive them, and the default
// account they leave in the settings.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "accounts/AccountDialog.h"
#include "accounts/AccountModes.h"
#include "accounts/AccountStore.h"
#include "accounts/DefaultAccount.h"
#include "accounts/FtpAccountsDialog.h"
#include "accounts/FtpLoginDialog.h"
#include "accounts/SelectAccountDialog.h"
#include "app/AskPasswordMarker.h"
#include "tests/accounts/AccountsFixture.h"

namespace tallow::test {
namespace {

using ::testing::ElementsAre;
using A = AccountDialog;
using L = FtpAccountsDialog;

// A script for the Account dialog: types the fields and presses OK.
struct Typed {
  // What the script types into the Account dialog. Giving only server, user and password keeps the
  // password saved and passive mode off.
  std::string server;
  std::string user;
  std::string password;
  bool savePassword = true;
  bool passive = false;
};

// The lambda copies `t` because the script runs later, when the dialog opens, after the caller's
// Typed may be gone. Fields are typed first. Each box is toggled only when its state differs from
// the wanted one, because a new dialog's passive box starts from the settings' default.
fw::headless::HeadlessBackend::DialogScript FillAccount(const Typed& t) {
  return [t](fw::Dialog& d) {
    d.UserSetText(A::kServer, t.server);
    d.UserSetText(A::kUserName, t.user);
    d.UserSetText(A::kPassword, t.password);
    if (d.IsChecked(A::kSavePassword) != t.savePassword) d.UserToggle(A::kSavePassword);
    if (d.IsChecked(A::kPassiveMode) != t.passive) d.UserToggle(A::kPassiveMode);
    d.UserPress(fw::kIdOk);
  };
}

// Position of the item with exactly this text in a list control, or -1 when no item matches. Tests
// use it to select by key instead of by place.
int IndexOf(const fw::Dialog& d, int list, const std::string& text) {
  for (int i = 0; i < d.GetCount(list); ++i) {
    if (d.GetString(list, i) == text) return i;
  }
  return -1;
}

class AccountDialogsTest : public AccountsFixture {
 protected:
  // Runs the FTP Accounts dialog with `script`, which ends it.
  void RunAccounts(fw::headless::HeadlessBackend::DialogScript script) {
    // The script is registered before DoModal, which returns only after the script has ended the
    // dialog.
    ui.ScriptDialog("FTP Accounts", std::move(script));
    FtpAccountsDialog dialog(settings);
    dialog.DoModal();
  }
  // Adds the accounts through the dialog's "Add" button and closes it with OK.
  void AddAccounts(const std::vector<Typed>& accounts) {
    // One "Add new" script is queued per account, in order, and each Add press opens the Account
    // dialog, which takes the next script. Holding `accounts` by reference is fine because
    // RunAccounts returns before this function does.
    for (const Typed& t : accounts) ui.ScriptDialog("Add new", FillAccount(t));
    RunAccounts([&](fw::Dialog& d) {
      for (size_t i = 0; i < accounts.size(); ++i) d.UserPress(L::kAdd);
      d.UserPress(fw::kIdOk);
    });
  }
  std::vector<std::string> StoredKeys() {
    // A fresh AccountStore reads the file, so these are the keys the dialogs wrote, in file order.
    AccountStore accounts(StorePath());
    std::vector<std::string> keys;
    for (const AccountRecord& r : accounts.List()) keys.push_back(r.key);
    return keys;
  }
  // The items of the list box as the FTP Accounts dialog closed.
  std::vector<std::string> ShownKeys() const {
    // Searched from the newest record backwards, so after several runs the last FTP Accounts
    // dialog counts. at() throws if that dialog recorded no list.
    for (auto it = ui.dialogs().rbegin(); it != ui.dialogs().rend(); ++it) {
      if (it->caption == "FTP Accounts") return it->controls.at(L::kAccounts).items;
    }
    return {};
  }
};

TEST_F(AccountDialogsTest, AddingTheSameAccountAgainAsksBeforeReplacingIt) {
  AddAccounts({{"hostA", "bob", "first"}});
  // No comes first: after No the stored password must still be "first". If Yes ran first, the No
  // round would find "second".
  for (fw::Answer answer : {fw::Answer::No, fw::Answer::Yes}) {
    // Messages are cleared and one answer is scripted per round, so the replace question is the
    // only message and it gets this round's answer.
    ui.ClearMessages();
    ui.ScriptAnswers({answer});
    AddAccounts({{"hostA", "bob", "second"}});
    ASSERT_THAT(MessageTexts(), ElementsAre("Record already exist. Do You want to replace "
                                            "existing record with new ?"));
    EXPECT_EQ(ui.messages()[0].buttons, fw::Buttons::YesNo);
    // Either answer leaves a single record and a single list item.
    EXPECT_THAT(StoredKeys(), ElementsAre("bob@hostA"));
    EXPECT_THAT(ShownKeys(), ElementsAre("bob@hostA"));
    const std::string expected = answer == fw::Answer::Yes ? "second" : "first";
    EXPECT_EQ(AccountStore(StorePath()).Find("bob@hostA")->password, expected);
  }
}

TEST_F(AccountDialogsTest, KeysJoinUserAndServerAndTheServerIsAfterTheLastAt) {
  // The server is what follows the last "@" of a key, so a user name may itself hold "@". The
  // server's leading space stays in the key but its trailing one does not. The account without a
  // server is never stored, so three keys remain.
  AddAccounts({{"hostA", "a@b", "pw"},
               {" ftp.example.org:2121 ", "carol", "pw"},
               {"[2001:db8::5]:2121", "dave", "pw"},
               {"", "nobody", "pw"}});  // no server: nothing is added
  EXPECT_THAT(StoredKeys(),
              ElementsAre("a@b@hostA", "carol@ ftp.example.org:2121", "dave@[2001:db8::5]:2121"));

  // Selecting a key gives the server part back, with its port.
  struct Case {
    const char* key;
    FtpAccount expected;
  } cases[] = {
      {"a@b@hostA", {"hostA", "a@b", "pw"}},
      {"carol@ ftp.example.org:2121", {" ftp.example.org:2121", "carol", "pw"}},
      {"dave@[2001:db8::5]:2121", {"[2001:db8::5]:2121", "dave", "pw"}},
  };
  // Each case opens a new Select Account dialog and finds its key by text, so the check does not
  // depend on list order.
  for (const Case& c : cases) {
    FtpAccount chosen;
    ui.ScriptDialog("Select Account", [&](fw::Dialog& d) {
      d.UserSelect(SelectAccountDialog::kAccounts,
                   IndexOf(d, SelectAccountDialog::kAccounts, c.key));
      d.UserPress(fw::kIdOk);
    });
    SelectAccountDialog dialog(chosen);
    EXPECT_EQ(dialog.DoModal(), fw::kIdOk);
    EXPECT_EQ(chosen, c.expected) << c.key;
  }
}

TEST_F(AccountDialogsTest, EditingMovesAChangedKeyToTheEndOfTheListAndSelectsIt) {
  AddAccounts({{"hostA", "ann", "1"}, {"hostB", "ben", "2"}, {"hostC", "cid", "3"}});
  // Index 0 is ann@hostA. Only its server changes here, and that changes its key.
  ui.ScriptDialog("Edit", [](fw::Dialog& d) {
    // The dialog shows the stored account.
    EXPECT_EQ(d.GetText(A::kServer), "hostA");
    EXPECT_EQ(d.GetText(A::kUserName), "ann");
    EXPECT_EQ(d.GetText(A::kPassword), "1");
    EXPECT_TRUE(d.IsChecked(A::kSavePassword));
    d.UserSetText(A::kServer, "hostZ:2121");
    d.UserPress(fw::kIdOk);
  });
  // -2 is neither a valid index nor -1, so it survives only if the script never ran.
  int selectedAfterEdit = -2;
  RunAccounts([&](fw::Dialog& d) {
    d.UserSelect(L::kAccounts, 0);
    d.UserPress(L::kEdit);
    selectedAfterEdit = d.GetSelection(L::kAccounts);
    d.UserPress(fw::kIdOk);
  });
  EXPECT_THAT(ShownKeys(), ElementsAre("ben@hostB", "cid@hostC", "ann@hostZ:2121"));
  // The edited item moved from position 0 to the end, position 2, and stays selected there.
  EXPECT_EQ(selectedAfterEdit, 2);
  // The record kept its place in the file.
  EXPECT_THAT(StoredKeys(), ElementsAre("ann@hostZ:2121", "ben@hostB", "cid@hostC"));
}

TEST_F(AccountDialogsTest, DeletingTwoAndClosingLeavesOnlyTheRemainingRecords) {
  AddAccounts({{"h", "u1", "p"}, {"h", "u2", "p"}, {"h", "u3", "p"}, {"h", "u4", "p"}});
  RunAccounts([](fw::Dialog& d) {
    d.UserSelect(L::kAccounts, 1);
    d.UserPress(L::kDelete);
    d.UserSelect(L::kAccounts, 2);  // u4, now third
    d.UserPress(L::kDelete);
    d.UserPress(L::kDelete);  // nothing selected any more: nothing happens
    d.UserPress(fw::kIdOk);
  });
  EXPECT_THAT(ShownKeys(), ElementsAre("u1@h", "u3@h"));
  EXPECT_THAT(StoredKeys(), ElementsAre("u1@h", "u3@h"));
  // The file holds exactly two records of 612 bytes each, so deleted records leave no bytes
  // behind.
  EXPECT_EQ(ReadFile(StorePath()).size(), 2u * 612);
}

TEST_F(AccountDialogsTest, AnAccountSavedWithoutItsPasswordKeepsTheAskMarker) {
  // With savePassword false, the store holds kAskPasswordMarker instead of the typed password.
  AddAccounts({{"hostA", "bob", "typed but not kept", /*savePassword=*/false}});
  EXPECT_EQ(AccountStore(StorePath()).Find("bob@hostA")->password, kAskPasswordMarker);

  // Editing it shows an empty password and a cleared box; OK keeps the marker.
  ui.ScriptDialog("Edit", [](fw::Dialog& d) {
    EXPECT_EQ(d.GetText(A::kPassword), "");
    EXPECT_FALSE(d.IsChecked(A::kSavePassword));
    d.UserPress(fw::kIdOk);
  });
  RunAccounts([](fw::Dialog& d) {
    d.UserSelect(L::kAccounts, 0);
    d.UserPress(L::kEdit);
    // OK with the password field still empty keeps the marker; it does not store an empty
    // password.
    d.UserPress(fw::kIdOk);
  });
  EXPECT_EQ(AccountStore(StorePath()).Find("bob@hostA")->password, kAskPasswordMarker);
}

TEST_F(AccountDialogsTest, LoginAnonymouslyFillsAndLocksTheUserName) {
  // The Account dialog and the FTP Login dialog behave alike.
  struct Ids {
    int user, password, anonymous;
  };
  // Types a user name and password, then turns the anonymous box on, off and on. On fills in the
  // fixed anonymous user and password and locks the user name. Off clears both fields and unlocks
  // it. The dialog is then accepted as anonymous.
  auto check = [](fw::Dialog& d, Ids ids) {
    d.UserSetText(ids.user, "bob");
    d.UserSetText(ids.password, "secret");
    d.UserToggle(ids.anonymous);
    EXPECT_EQ(d.GetText(ids.user), "anonymous");
    EXPECT_EQ(d.GetText(ids.password), "HHLYFmxv@");
    EXPECT_FALSE(d.IsEnabled(ids.user));
    d.UserToggle(ids.anonymous);
    EXPECT_EQ(d.GetText(ids.user), "");
    EXPECT_EQ(d.GetText(ids.password), "");
    EXPECT_TRUE(d.IsEnabled(ids.user));
    d.UserToggle(ids.anonymous);
    d.UserPress(fw::kIdOk);
  };
  ui.ScriptDialog("Add new", [&](fw::Dialog& d) {
    d.UserSetText(A::kServer, "hostA");
    d.UserToggle(A::kSavePassword);  // cleared, then forced on by the anonymous box
    check(d, {A::kUserName, A::kPassword, A::kAnonymous});
  });
  AccountDialog account("Add new", {}, false);
  ASSERT_EQ(account.DoModal(), fw::kIdOk);
  EXPECT_EQ(account.account(), (FtpAccount{"hostA", "anonymous", "HHLYFmxv@"}));
  // The recorded state of the closed dialog: anonymous left the save box checked and disabled,
  // although the script had cleared it.
  EXPECT_TRUE(ui.dialogs().back().controls.at(A::kSavePassword).checked);
  EXPECT_FALSE(ui.dialogs().back().controls.at(A::kSavePassword).enabled);

  ui.ScriptDialog("FTP Login", [&](fw::Dialog& d) {
    d.UserSetText(FtpLoginDialog::kServer, "hostB");
    check(d, {FtpLoginDialog::kUserName, FtpLoginDialog::kPassword, FtpLoginDialog::kAnonymous});
  });
  FtpLoginDialog login;
  ASSERT_EQ(login.DoModal(), fw::kIdOk);
  EXPECT_EQ(login.account(), (FtpAccount{"hostB", "anonymous", "HHLYFmxv@"}));

  // An anonymous account opens with the box checked and the user name locked.
  ui.ScriptDialog("Edit", [](fw::Dialog& d) {
    EXPECT_TRUE(d.IsChecked(A::kAnonymous));
    EXPECT_FALSE(d.IsEnabled(A::kUserName));
    EXPECT_FALSE(d.IsEnabled(A::kSavePassword));
    d.UserPress(fw::kIdCancel);
  });
  // A stored anonymous account opened for editing; DoModal returns the Cancel the script pressed.
  AccountDialog edit("Edit", {"hostA", "anonymous", "HHLYFmxv@"}, false);
  EXPECT_EQ(edit.DoModal(), fw::kIdCancel);
}

TEST_F(AccountDialogsTest, EachAccountKeepsItsDataConnectionMode) {
  // Written before any dialog opens, so a new account's passive box starts checked.
  store.SetInt("Ftp", "PassiveMode", 1);  // the program's default
  bool offered = false;
  ui.ScriptDialog("Add new", [&](fw::Dialog& d) {
    // Read before FillAccount unchecks the box.
    offered = d.IsChecked(A::kPassiveMode);
    FillAccount({"hostA", "bob", "pw", true, /*passive=*/false})(d);
  });
  // The second queued script, taken by the second Add press.
  ui.ScriptDialog("Add new", FillAccount({"hostB", "eve", "pw", true, /*passive=*/true}));
  RunAccounts([](fw::Dialog& d) {
    d.UserPress(L::kAdd);
    d.UserPress(L::kAdd);
    d.UserPress(fw::kIdOk);
  });
  EXPECT_TRUE(offered) << "a new account starts with the program's default";
  EXPECT_FALSE(AccountUsesPassiveMode(settings, "bob@hostA"));
  EXPECT_TRUE(AccountUsesPassiveMode(settings, "eve@hostB"));
  EXPECT_TRUE(AccountUsesPassiveMode(settings, "nobody@elsewhere")) << "no account: the default";

  // Edit shows the account's own mode and keeps a change under the new key.
  ui.ScriptDialog("Edit", [](fw::Dialog& d) {
    EXPECT_FALSE(d.IsChecked(A::kPassiveMode));
    // Changing the server changes the key, so the toggled mode must follow the account to
    // bob@hostA:2121.
    d.UserSetText(A::kServer, "hostA:2121");
    d.UserToggle(A::kPassiveMode);
    d.UserPress(fw::kIdOk);
  });
  RunAccounts([](fw::Dialog& d) {
    d.UserSelect(L::kAccounts, 0);
    d.UserPress(L::kEdit);
    d.UserPress(fw::kIdOk);
  });
  EXPECT_TRUE(AccountUsesPassiveMode(settings, "bob@hostA:2121"));
}

TEST_F(AccountDialogsTest, SetAndNoDefaultWriteTheDefaultKeyAndShowWhatWasStored) {
  AddAccounts({{"hostA", "ann", "1"}, {"hostB", "ben", "2"}});
  std::vector<std::string> shown;
  RunAccounts([&](fw::Dialog& d) {
    shown.push_back(d.GetText(L::kDefaultKey));
    d.UserPress(L::kSetDefault);  // nothing selected: nothing changes
    shown.push_back(d.GetText(L::kDefaultKey));
    d.UserSelect(L::kAccounts, 1);
    d.UserPress(L::kSetDefault);
    shown.push_back(d.GetText(L::kDefaultKey));
    d.UserPress(fw::kIdOk);
  });
  EXPECT_THAT(shown, ElementsAre("", "", "ben@hostB"));
  // The default key is written to ServerName in the FTP section of the settings.
  EXPECT_EQ(store.GetString("FTP", "ServerName"), "ben@hostB");

  // Deleting the default account leaves the key in the settings.
  RunAccounts([&](fw::Dialog& d) {
    EXPECT_EQ(d.GetText(L::kDefaultKey), "ben@hostB");
    d.UserSelect(L::kAccounts, 1);
    d.UserPress(L::kDelete);
    // Deleting the default's record leaves the shown key unchanged; only No Default clears it.
    EXPECT_EQ(d.GetText(L::kDefaultKey), "ben@hostB");
    d.UserPress(L::kNoDefault);
    EXPECT_EQ(d.GetText(L::kDefaultKey), "");
    d.UserPress(fw::kIdOk);
  });
  // Once the dialog has closed, the cleared default is empty in the settings too.
  EXPECT_EQ(store.GetString("FTP", "ServerName"), "");
}

TEST_F(AccountDialogsTest, TheDefaultAccountIsLoadedFromTheStore) {
  AddAccounts({{"ftp.example.org:2121", "a@b", "pw"}});
  FtpAccount account{"old", "oldUser", "oldPassword"};
  // With no default key the call returns false and leaves the account as it was.
  EXPECT_FALSE(LoadDefaultAccount(settings, account)) << "no default key";
  EXPECT_EQ(account, (FtpAccount{"old", "oldUser", "oldPassword"}));

  SetDefaultAccountKey(settings, "a@b@ftp.example.org:2121");
  EXPECT_TRUE(LoadDefaultAccount(settings, account));
  EXPECT_EQ(account, (FtpAccount{"ftp.example.org:2121", "a@b", "pw"}));

  // A key no longer stored still counts as a default but changes nothing.
  SetDefaultAccountKey(settings, "gone@hostX");
  FtpAccount kept{"hostY", "u", "p"};
  // A key with no stored record still returns true, yet the account keeps its old values.
  EXPECT_TRUE(LoadDefaultAccount(settings, kept));
  EXPECT_EQ(kept, (FtpAccount{"hostY", "u", "p"}));
}

TEST_F(AccountDialogsTest, SelectAccountInsistsOnAStoredAccountOrALoginDirectly) {
  AddAccounts({{"hostA", "ann", "1"}});
  FtpAccount chosen{"before", "u", "p"};

  // Cancel leaves the account alone.
  {
    // No script is registered for Select Account here; the dialog ends with kIdCancel and leaves
    // `chosen` alone.
    SelectAccountDialog dialog(chosen);
    EXPECT_EQ(dialog.DoModal(), fw::kIdCancel);
    EXPECT_EQ(chosen, (FtpAccount{"before", "u", "p"}));
  }
  // OK without a selection says so and stays open; a cancelled FTP Login too.
  ui.ScriptDialog("Select Account", [](fw::Dialog& d) {
    EXPECT_THAT(d.state(SelectAccountDialog::kAccounts).items, ElementsAre("ann@hostA"));
    // OK with nothing selected shows the warning and keeps the dialog open.
    d.UserPress(fw::kIdOk);
    EXPECT_TRUE(d.IsOpen());
    d.UserPress(SelectAccountDialog::kLoginDirectly);  // the FTP Login is cancelled
    EXPECT_TRUE(d.IsOpen());
    // This second press takes the second FTP Login script, whose OK ends Select Account.
    d.UserPress(SelectAccountDialog::kLoginDirectly);
  });
  // The two FTP Login scripts are used in order: the first cancels, and the second fills in the
  // fields and accepts.
  ui.ScriptDialog("FTP Login", [](fw::Dialog& d) { d.UserPress(fw::kIdCancel); });
  ui.ScriptDialog("FTP Login", [](fw::Dialog& d) {
    // FTP Login opens from Login Directly with an empty server.
    EXPECT_EQ(d.GetText(FtpLoginDialog::kServer), "");
    d.UserSetText(FtpLoginDialog::kServer, "[::1]:2121");
    d.UserSetText(FtpLoginDialog::kUserName, "zed");
    d.UserSetText(FtpLoginDialog::kPassword, "pw");
    d.UserPress(fw::kIdOk);
  });
  SelectAccountDialog dialog(chosen);
  EXPECT_EQ(dialog.DoModal(), fw::kIdOk);
  // The run shows exactly one message; the cancelled FTP Login adds none.
  EXPECT_THAT(MessageTexts(), ElementsAre("Please, select an account!"));
  EXPECT_EQ(ui.messages()[0].icon, fw::Icon::Exclamation);
  // The account typed in FTP Login becomes the chosen one.
  EXPECT_EQ(chosen, (FtpAccount{"[::1]:2121", "zed", "pw"}));
}

}  // namespace
}  // namespace tallow::test
