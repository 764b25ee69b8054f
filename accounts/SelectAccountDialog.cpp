/*
 * Fills a list box from the account store and ends with OK once an account is chosen, either a
 * stored one or one typed into the FTP Login dialog. In both cases the caller's account is
 * overwritten just before EndDialog, and it is never touched when the dialog is cancelled.
 */
#include "accounts/SelectAccountDialog.h"

#include "accounts/AccountKey.h"
#include "accounts/AccountList.h"
#include "accounts/FtpLoginDialog.h"
#include "app/StringTable.h"
#include "fw/Backend.h"

namespace tallow {
namespace {

fw::DialogTemplate Template() {
  return {LoadResString(IDS_SELECT_ACCOUNT),
          {
              fw::ListBox(SelectAccountDialog::kAccounts).Rows(8).Width(300),
              fw::Button(SelectAccountDialog::kLoginDirectly, LoadResString(IDS_LOGIN_DIRECTLY)),
              fw::DefaultButton(fw::kIdOk, LoadResString(IDS_OK)),
              fw::Button(fw::kIdCancel, LoadResString(IDS_CANCEL)),
          }};
}

}  // namespace

SelectAccountDialog::SelectAccountDialog(FtpAccount& result, const std::string& storePath)
    : Dialog(Template()), result_(result), store_(storePath) {}

void SelectAccountDialog::OnInitDialog() { FillAccountList(*this, kAccounts, store_); }

void SelectAccountDialog::OnButton(int id) {
  if (id != kLoginDirectly) {
    Dialog::OnButton(id);
    return;
  }
  FtpLoginDialog direct;
  // Cancelling the FTP Login dialog leaves Select Account open and the result untouched.
  if (direct.DoModal() != fw::kIdOk) return;
  result_ = direct.account();
  EndDialog(fw::kIdOk);
}

void SelectAccountDialog::OnOK() {
  const auto record = FindSelectedAccount(*this, kAccounts, store_);
  // With nothing selected, OK only warns and the dialog stays open.
  if (!record) {
    fw::ShowMessage(LoadResString(IDS_PLEASE_SELECT_AN_ACCOUNT), LoadResString(IDS_TALLOW),
                    fw::Icon::Exclamation);
    return;
  }
  result_ = {ServerOfKey(record->key), record->userName, record->password};
  EndDialog(fw::kIdOk);
}

}  // namespace tallow
