/*
 * Edits one FtpAccount and its passive flag, working on copies taken at construction. OnInitDialog
 * fills the controls from them, OnCheck keeps the anonymous and Save Password boxes in step, and
 * OnOK reads everything back before ending with OK. The stored password is either a real one or
 * the ask marker; the dialog shows the marker as an empty field with Save Password cleared, and
 * turns it back on OK.
 */
#include "accounts/AccountDialog.h"

#include <utility>

#include "accounts/LogInFields.h"
#include "app/AskPasswordMarker.h"
#include "app/StringTable.h"

namespace tallow {
namespace {

using D = AccountDialog;
constexpr LogInFieldIds kFields{D::kServer, D::kUserName, D::kPassword, D::kAnonymous};

fw::DialogTemplate Template(const std::string& caption) {
  fw::DialogTemplate t{
      caption,
      LogInFieldControls({IDS_FTP_SERVER_LABEL, IDS_USER_NAME_LABEL, IDS_PASSWORD_LABEL}, kFields)};
  t.controls.push_back(fw::CheckBox(D::kSavePassword, LoadResString(IDS_SAVE_PASSWORD)));
  t.controls.push_back(fw::CheckBox(D::kPassiveMode, LoadResString(IDS_PASSIVE_MODE)));
  t.controls.push_back(fw::DefaultButton(fw::kIdOk, LoadResString(IDS_OK)));
  t.controls.push_back(fw::Button(fw::kIdCancel, LoadResString(IDS_CANCEL)));
  return t;
}

}  // namespace

AccountDialog::AccountDialog(const std::string& caption, FtpAccount account, bool passive)
    : Dialog(Template(caption)), account_(std::move(account)), passive_(passive) {}

void AccountDialog::OnInitDialog() {
  SetText(kServer, account_.server);
  SetText(kUserName, account_.userName);
  SetText(kPassword, account_.password);
  SetCheck(kPassiveMode, passive_);
  // An anonymous account counts as saving its password, so Save Password is checked and locked
  // along with the user name.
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
  ApplyAnonymousBox(*this, kFields, anonymous);
  SetCheck(kSavePassword, anonymous);
  Enable(kSavePassword, !anonymous);
}

void AccountDialog::OnOK() {
  account_ = ReadLogInFields(*this, kFields);
  // Anonymous keeps its Save Password box checked and locked, so this only applies to named
  // accounts: what was typed is dropped for the marker.
  if (!IsChecked(kAnonymous) && !IsChecked(kSavePassword)) {
    account_.password = std::string(kAskPasswordMarker);
  }
  passive_ = IsChecked(kPassiveMode);
  EndDialog(fw::kIdOk);
}

}  // namespace tallow
