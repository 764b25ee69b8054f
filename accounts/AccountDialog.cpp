#include "accounts/AccountDialog.h"

#include <utility>

#include "accounts/AnonymousLogIn.h"
#include "app/AskPasswordMarker.h"
#include "app/StringTable.h"

namespace tallow {
namespace {

constexpr AnonymousBoxIds kAnonymousIds{AccountDialog::kUserName, AccountDialog::kPassword};

fw::DialogTemplate Template(const std::string& caption) {
  return {caption,
          {
              fw::Label(LoadResString(IDS_FTP_SERVER_LABEL)),
              fw::Edit(AccountDialog::kServer).SameRow().Width(260),
              fw::Label(LoadResString(IDS_USER_NAME_LABEL)),
              fw::Edit(AccountDialog::kUserName).SameRow(),
              fw::Label(LoadResString(IDS_PASSWORD_LABEL)),
              fw::Password(AccountDialog::kPassword).SameRow(),
              fw::CheckBox(AccountDialog::kAnonymous, LoadResString(IDS_LOGIN_ANONYMOUSLY)),
              fw::CheckBox(AccountDialog::kSavePassword, LoadResString(IDS_SAVE_PASSWORD)),
              fw::CheckBox(AccountDialog::kPassiveMode, LoadResString(IDS_PASSIVE_MODE)),
              fw::DefaultButton(fw::kIdOk, LoadResString(IDS_OK)),
              fw::Button(fw::kIdCancel, LoadResString(IDS_CANCEL)),
          }};
}

}  // namespace

AccountDialog::AccountDialog(const std::string& caption, FtpAccount account, bool passive)
    : Dialog(Template(caption)), account_(std::move(account)), passive_(passive) {}

void AccountDialog::OnInitDialog() {
  SetText(kServer, account_.server);
  SetText(kUserName, account_.userName);
  SetText(kPassword, account_.password);
  SetCheck(kPassiveMode, passive_);
  if (account_.userName == AnonymousUserName()) {
    SetCheck(kAnonymous, true);
    SetCheck(kSavePassword, true);
    Enable(kUserName, false);
    Enable(kSavePassword, false);
  } else if (account_.password == kAskPasswordMarker) {
    SetText(kPassword, "");
    SetCheck(kSavePassword, false);
  } else {
    SetCheck(kSavePassword, true);
  }
  SetFocus(kServer);
}

void AccountDialog::OnCheck(int id) {
  if (id != kAnonymous) return;
  const bool anonymous = IsChecked(kAnonymous);
  ApplyAnonymousBox(*this, kAnonymousIds, anonymous);
  SetCheck(kSavePassword, anonymous);
  Enable(kSavePassword, !anonymous);
}

void AccountDialog::OnOK() {
  account_ = {GetText(kServer), GetText(kUserName), GetText(kPassword)};
  if (!IsChecked(kAnonymous) && !IsChecked(kSavePassword)) {
    account_.password = std::string(kAskPasswordMarker);
  }
  passive_ = IsChecked(kPassiveMode);
  EndDialog(fw::kIdOk);
}

}  // namespace tallow
