#pragma once
// The FTP Accounts dialog ("Accounts..."): add, edit and delete stored
// accounts and choose the default one. Changes reach the store at once;
// closing with OK drops the deleted records from the file.
#include <string>

#include "accounts/AccountStore.h"
#include "app/Settings.h"
#include "fw/Dialog.h"

namespace tallow {

class FtpAccountsDialog : public fw::Dialog {
 public:
  enum ControlId {
    kAccounts = 1401,
    kAdd,
    kEdit,
    kDelete,
    kDefaultKey,
    kSetDefault,
    kNoDefault,
  };

  explicit FtpAccountsDialog(Settings& settings,
                             const std::string& storePath = AccountStore::DefaultPath());

 protected:
  void OnInitDialog() override;
  void OnButton(int id) override;
  void OnOK() override;

 private:
  void AddAccount();
  void EditAccount();
  void DeleteAccount();
  void ShowDefaultKey(const std::string& key);

  Settings& settings_;
  AccountStore store_;
};

}  // namespace tallow
