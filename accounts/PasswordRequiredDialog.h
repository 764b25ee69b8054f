#pragma once
// The Password Required dialog: shows the account (user name + "@" + server)
// read-only and asks for its password, which is used for this log-in only.
#include <optional>
#include <string>

#include "accounts/PasswordPrompt.h"
#include "fw/Dialog.h"

namespace tallow {

class PasswordRequiredDialog : public fw::Dialog {
 public:
  enum ControlId { kAccountBox = 1001, kPasswordBox = 1002 };

  explicit PasswordRequiredDialog(std::string account);

  // The typed password after OK.
  const std::string& password() const { return password_; }

 protected:
  void OnInitDialog() override;
  void OnOK() override;

 private:
  std::string account_;
  std::string password_;
};

// The log-in's prompt in the running program: the dialog above, modally.
class DialogPasswordPrompt : public PasswordPrompt {
 public:
  std::optional<std::string> AskPassword(const std::string& account) override;
};

}  // namespace tallow
