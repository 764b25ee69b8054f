/*
 * Builds the login dialog from the shared log-in field controls plus OK and Cancel. It reads the
 * three fields into account_ only on OK, so after Cancel account_ stays empty.
 */
#include "accounts/FtpLoginDialog.h"

#include "accounts/LogInFields.h"
#include "app/StringTable.h"

namespace tallow {
namespace {

using D = FtpLoginDialog;
// Every shared helper is handed these ids, so they must name this dialog's own controls.
constexpr LogInFieldIds kFields{D::kServer, D::kUserName, D::kPassword, D::kAnonymous};

fw::DialogTemplate Template() {
  fw::DialogTemplate t{LoadResString(IDS_FTP_LOGIN),
                       LogInFieldControls({IDS_FTP_SERVER, IDS_USER_NAME, IDS_PASSWORD}, kFields)};
  t.controls.push_back(fw::DefaultButton(fw::kIdOk, LoadResString(IDS_OK)));
  t.controls.push_back(fw::Button(fw::kIdCancel, LoadResString(IDS_CANCEL)));
  return t;
}

}  // namespace

FtpLoginDialog::FtpLoginDialog() : Dialog(Template()) {}

void FtpLoginDialog::OnInitDialog() { SetFocus(kServer); }

void FtpLoginDialog::OnCheck(int id) {
  if (id == kAnonymous) ApplyAnonymousBox(*this, kFields, IsChecked(kAnonymous));
}

void FtpLoginDialog::OnOK() {
  // No field is checked, so an empty server comes back as typed.
  account_ = ReadLogInFields(*this, kFields);
  EndDialog(fw::kIdOk);
}

}  // namespace tallow
