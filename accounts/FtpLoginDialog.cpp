#include "accounts/FtpLoginDialog.h"

#include "accounts/AnonymousLogIn.h"
#include "app/StringTable.h"

namespace tallow {
namespace {

fw::DialogTemplate Template() {
  return {LoadResString(IDS_FTP_LOGIN),
          {
              fw::Label(LoadResString(IDS_FTP_SERVER)),
              fw::Edit(FtpLoginDialog::kServer).SameRow().Width(260),
              fw::Label(LoadResString(IDS_USER_NAME)),
              fw::Edit(FtpLoginDialog::kUserName).SameRow(),
              fw::Label(LoadResString(IDS_PASSWORD)),
              fw::Password(FtpLoginDialog::kPassword).SameRow(),
              fw::CheckBox(FtpLoginDialog::kAnonymous, LoadResString(IDS_LOGIN_ANONYMOUSLY)),
              fw::DefaultButton(fw::kIdOk, LoadResString(IDS_OK)),
              fw::Button(fw::kIdCancel, LoadResString(IDS_CANCEL)),
          }};
}

}  // namespace

FtpLoginDialog::FtpLoginDialog() : Dialog(Template()) {}

void FtpLoginDialog::OnInitDialog() { SetFocus(kServer); }

void FtpLoginDialog::OnCheck(int id) {
  if (id == kAnonymous) ApplyAnonymousBox(*this, {kUserName, kPassword}, IsChecked(kAnonymous));
}

void FtpLoginDialog::OnOK() {
  account_ = {GetText(kServer), GetText(kUserName), GetText(kPassword)};
  EndDialog(fw::kIdOk);
}

}  // namespace tallow
