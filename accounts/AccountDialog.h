#pragma once
// The Account dialog: server, user name, password, "Login Anonymously",
// "Save Password", and the account's data-connection mode ("Passive Mode").
// The caller sets the caption ("Add new" or "Edit") and the fields, runs it,
// and reads them back after OK. An account saved without its password gets
// the ask marker instead.
#include <string>

#include "accounts/FtpAccount.h"
#include "fw/Dialog.h"

namespace tallow {

class AccountDialog : public fw::Dialog {
 public:
  enum ControlId {
    kServer = 1101,
    kUserName,
    kPassword,
    kAnonymous,
    kSavePassword,
    kPassiveMode,
  };

  AccountDialog(const std::string& caption, FtpAccount account, bool passive);

  const FtpAccount& account() const { return account_; }
  bool passive() const { return passive_; }

 protected:
  void OnInitDialog() override;
  void OnCheck(int id) override;
  void OnOK() override;

 private:
  FtpAccount account_;
  bool passive_;
};

}  // namespace tallow
