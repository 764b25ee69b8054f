/*
 * Shows the Password Required dialog modally and hands the typed password to the log-in through
 * DialogPasswordPrompt. The dialog fills in the read-only account as it opens and copies the
 * password on OK, and AskPassword reads that copy after DoModal has returned.
 */
#include "accounts/PasswordRequiredDialog.h"

#include <utility>

#include "app/StringTable.h"

namespace tallow {
namespace {

fw::DialogTemplate Template() {
  return {LoadResString(IDS_PASSWORD_REQUIRED),
          {
              fw::Label(LoadResString(IDS_FTP_ACCOUNT)),
              fw::Edit(PasswordRequiredDialog::kAccountBox).ReadOnly().SameRow(),
              fw::Label(LoadResString(IDS_PASSWORD_LABEL)),
              fw::Password(PasswordRequiredDialog::kPasswordBox).SameRow(),
              fw::DefaultButton(fw::kIdOk, LoadResString(IDS_OK)),
              fw::Button(fw::kIdCancel, LoadResString(IDS_CANCEL)),
          }};
}

}  // namespace

PasswordRequiredDialog::PasswordRequiredDialog(std::string account)
    : Dialog(Template()), account_(std::move(account)) {}

void PasswordRequiredDialog::OnInitDialog() {
  SetText(kAccountBox, account_);
  SetFocus(kPasswordBox);
}

void PasswordRequiredDialog::OnOK() {
  password_ = GetText(kPasswordBox);
  EndDialog(fw::kIdOk);
}

std::optional<std::string> DialogPasswordPrompt::AskPassword(const std::string& account) {
  PasswordRequiredDialog dialog(account);
  // Cancel or the close box gives no password at all; an empty box still counts as a typed, empty
  // password.
  if (dialog.DoModal() != fw::kIdOk) return std::nullopt;
  return dialog.password();
}

}  // namespace tallow
