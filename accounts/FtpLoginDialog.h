#pragma once
// The FTP Login dialog ("Login Directly"): server, user name and password as
// typed, for a log-in without a stored account.
#include "accounts/FtpAccount.h"
#include "fw/Dialog.h"

namespace tallow {

class FtpLoginDialog : public fw::Dialog {
 public:
  enum ControlId { kServer = 1201, kUserName, kPassword, kAnonymous };

  FtpLoginDialog();

  // The three fields after OK.
  const FtpAccount& account() const { return account_; }

 protected:
  void OnInitDialog() override;
  void OnCheck(int id) override;
  void OnOK() override;

 private:
  FtpAccount account_;
};

}  // namespace tallow
