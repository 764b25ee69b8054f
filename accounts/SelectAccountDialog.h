#pragma once
// The Select Account dialog of "Log In": pick a stored account, or log in
// directly with a server typed into the FTP Login dialog. The choice goes
// into the account the caller passes (the session's current account) only
// when the dialog ends with OK.
#include "accounts/AccountStore.h"
#include "accounts/FtpAccount.h"
#include "fw/Dialog.h"

namespace tallow {

class SelectAccountDialog : public fw::Dialog {
 public:
  enum ControlId { kAccounts = 1301, kLoginDirectly };

  // `storePath`: the account store to offer (the program's own by default).
  explicit SelectAccountDialog(FtpAccount& result,
                               const std::string& storePath = AccountStore::DefaultPath());

 protected:
  void OnInitDialog() override;
  void OnButton(int id) override;
  void OnOK() override;

 private:
  FtpAccount& result_;
  AccountStore store_;
};

}  // namespace tallow
