/*
 * Manages the stored FTP accounts through an AccountStore opened on the given path, with the list
 * box showing each record's key. Add and Edit run AccountDialog, build the key from the user name
 * and server, and write the record to the store at once. The passive-mode choice goes into the
 * settings under that key. Delete removes the record from both store and list, and OK compacts the
 * store before closing; the default key lives in the settings.
 */
#include "accounts/FtpAccountsDialog.h"

#include "accounts/AccountDialog.h"
#include "accounts/AccountKey.h"
#include "accounts/AccountList.h"
#include "accounts/AccountModes.h"
#include "accounts/DefaultAccount.h"
#include "app/StringTable.h"
#include "fw/Backend.h"

namespace tallow {
namespace {

fw::DialogTemplate Template() {
  using D = FtpAccountsDialog;
  return {LoadResString(IDS_FTP_ACCOUNTS),
          {
              fw::ListBox(D::kAccounts).Rows(8).Width(320),
              fw::Button(D::kAdd, LoadResString(IDS_ADD)).Inline(),
              fw::Button(D::kEdit, LoadResString(IDS_EDIT)).Inline().SameRow(),
              fw::Button(D::kDelete, LoadResString(IDS_DELETE)).Inline().SameRow(),
              fw::Group(LoadResString(IDS_DEFAULT)),
              fw::Edit(D::kDefaultKey).ReadOnly(),
              fw::Button(D::kSetDefault, LoadResString(IDS_SET)).Inline(),
              fw::Button(D::kNoDefault, LoadResString(IDS_NO_DEFAULT)).Inline().SameRow(),
              fw::EndGroup(),
              fw::DefaultButton(fw::kIdOk, LoadResString(IDS_OK)),
          }};
}

}  // namespace

FtpAccountsDialog::FtpAccountsDialog(Settings& settings, const std::string& storePath)
    : Dialog(Template()), settings_(settings), store_(storePath) {}

void FtpAccountsDialog::OnInitDialog() {
  FillAccountList(*this, kAccounts, store_);
  SetText(kDefaultKey, DefaultAccountKey(settings_));
}

void FtpAccountsDialog::OnButton(int id) {
  switch (id) {
    case kAdd:
      AddAccount();
      break;
    case kEdit:
      EditAccount();
      break;
    case kDelete:
      DeleteAccount();
      break;
    case kSetDefault:
      // Set needs a selected account; with none the default stays as it is.
      if (const std::string key = SelectedAccountKey(*this, kAccounts); !key.empty()) {
        ShowDefaultKey(key);
      }
      break;
    case kNoDefault:
      ShowDefaultKey("");
      break;
    default:
      Dialog::OnButton(id);
  }
}

void FtpAccountsDialog::ShowDefaultKey(const std::string& key) {
  SetDefaultAccountKey(settings_, key);
  SetText(kDefaultKey, DefaultAccountKey(settings_));  // what the settings now hold
}

void FtpAccountsDialog::AddAccount() {
  AccountDialog dialog(LoadResString(IDS_ADD_NEW), {}, DefaultPassiveMode(settings_));
  // Cancel, or an empty server, adds nothing.
  if (dialog.DoModal() != fw::kIdOk || dialog.account().server.empty()) return;
  const FtpAccount& account = dialog.account();
  const std::string key = MakeAccountKey(account.userName, account.server);
  const AccountRecord record{key, account.userName, account.password};
  // An existing key is overwritten only after a Yes answer; the list already holds that key, so no
  // row is added.
  if (store_.Exists(key)) {
    const fw::Answer answer =
        fw::ShowMessage(LoadResString(IDS_RECORD_ALREADY_EXIST_DO_YOU_WANT_TO_REPLACE),
                        LoadResString(IDS_TALLOW), fw::Icon::Question, fw::Buttons::YesNo);
    // A No answer or a failed replace also leaves the passive-mode setting unchanged.
    if (answer != fw::Answer::Yes || !store_.Replace(key, record)) return;
  } else {
    // The row is added only when the store accepted the record.
    if (!store_.Add(record)) return;
    AddString(kAccounts, key);
  }
  SetAccountPassiveMode(settings_, key, dialog.passive());
}

void FtpAccountsDialog::EditAccount() {
  const int selected = GetSelection(kAccounts);
  const std::string oldKey = SelectedAccountKey(*this, kAccounts);
  // With no selection, or a key the store can't find, Edit does nothing.
  const auto stored = oldKey.empty() ? std::nullopt : store_.Find(oldKey);
  if (!stored) return;
  AccountDialog dialog(LoadResString(IDS_EDIT),
                       {ServerOfKey(oldKey), stored->userName, stored->password},
                       AccountUsesPassiveMode(settings_, oldKey));
  if (dialog.DoModal() != fw::kIdOk) return;
  const FtpAccount& account = dialog.account();
  const std::string key = MakeAccountKey(account.userName, account.server);
  // The record is replaced under its old key, even when a new user name or server gives a new key.
  if (!store_.Replace(oldKey, {key, account.userName, account.password})) return;
  // Passive mode is stored under the new key.
  SetAccountPassiveMode(settings_, key, dialog.passive());
  // With the key unchanged, the list row already reads right.
  if (key == oldKey) return;
  // The record keeps its place in the file; the list shows the new key last.
  RemoveListItem(*this, kAccounts, selected);
  SetSelection(kAccounts, AddString(kAccounts, key));
}

void FtpAccountsDialog::DeleteAccount() {
  const int selected = GetSelection(kAccounts);
  const std::string key = SelectedAccountKey(*this, kAccounts);
  // No selection deletes nothing.
  if (key.empty()) return;
  store_.Remove(key);
  RemoveListItem(*this, kAccounts, selected);
}

void FtpAccountsDialog::OnOK() {
  // The records were already removed in DeleteAccount; this drops them from the file.
  store_.Compact();
  EndDialog(fw::kIdOk);
}

}  // namespace tallow
