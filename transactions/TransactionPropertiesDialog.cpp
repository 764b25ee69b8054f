/*
 * Builds and runs the Transaction Properties dialog on a copy of a TransactionHeader. OnInitDialog
 * fills the controls from header_, OnCheck keeps the user and password fields in step with the
 * anonymous box, and OnOK writes the controls back into header_. One table drives every flag check
 * box.
 */
#include "transactions/TransactionPropertiesDialog.h"

#include "app/StringTable.h"

namespace tallow {
namespace {

using D = TransactionPropertiesDialog;

struct FlagBox {
  int id;
  int text;
  TransactionFlags flag;
};
// Each row ties a check box id, its label and the header bit it shows. Template, OnInitDialog and
// OnOK all loop over this table, so a new row is laid out, filled and saved with no other change.
constexpr FlagBox kFlagBoxes[] = {
    {D::kSkipConfirmation, IDS_SKIP_CONFIRMATION, kSkipConfirmation},
    {D::kRunSilently, IDS_RUN_SILENTLY, kRunSilently},
    {D::kAlwaysSkip, IDS_ALWAYS_SKIP_IF_FILE_EXIST, kAlwaysSkipExisting},
    {D::kAlwaysOverwrite, IDS_ALWAYS_OVERWRITE_IF_FILE_EXIST, kAlwaysOverwriteExisting},
    {D::kGenerateReport, IDS_GENERATE_REPORT, kGenerateReport},
};

fw::DialogTemplate Template() {
  fw::DialogTemplate t{LoadResString(IDS_TRANSACTION_PROPERTIES), {
      fw::Label(LoadResString(IDS_SERVER)), fw::Edit(D::kServer).SameRow(),
      fw::Label(LoadResString(IDS_USER_NAME_LABEL)), fw::Edit(D::kUser).SameRow(),
      fw::Label(LoadResString(IDS_PASSWORD_LABEL)), fw::Password(D::kPassword).SameRow(),
      fw::CheckBox(D::kAnonymous, LoadResString(IDS_LOGIN_ANONYMOUSLY)),
  }};
  for (const FlagBox& box : kFlagBoxes) t.controls.push_back(fw::CheckBox(box.id, LoadResString(box.text)));
  t.controls.push_back(fw::DefaultButton(fw::kIdOk, LoadResString(IDS_OK)));
  t.controls.push_back(fw::Button(fw::kIdCancel, LoadResString(IDS_CANCEL)));
  return t;
}

}  // namespace

TransactionPropertiesDialog::TransactionPropertiesDialog(TransactionHeader header)
    : Dialog(Template()), header_(std::move(header)) {}

void TransactionPropertiesDialog::OnInitDialog() {
  SetText(kServer, header_.server);
  SetText(kUser, header_.user);
  SetText(kPassword, header_.password);
  // A header counts as anonymous when its user name equals the loaded anonymous name; the user
  // field is then disabled.
  const bool anonymous = header_.user == LoadResString(IDS_ANONYMOUS);
  SetCheck(kAnonymous, anonymous);
  Enable(kUser, !anonymous);
  for (const FlagBox& box : kFlagBoxes) SetCheck(box.id, (header_.flags & box.flag) != 0);
}

void TransactionPropertiesDialog::OnCheck(int id) {
  if (id != kAnonymous) return;
  const bool anonymous = IsChecked(kAnonymous);
  // Checking the box fills user and password with the anonymous values. Unchecking blanks both; it
  // does not bring back what was there before.
  SetText(kUser, anonymous ? LoadResString(IDS_ANONYMOUS) : "");
  SetText(kPassword, anonymous ? LoadResString(IDS_HHLYFMXV) : "");
  Enable(kUser, !anonymous);
}

void TransactionPropertiesDialog::OnOK() {
  header_.server = GetText(kServer);
  header_.user = GetText(kUser);
  header_.password = GetText(kPassword);
  for (const FlagBox& box : kFlagBoxes) {
    // Each shown bit is set or cleared on its own, so bits without a box survive. For example, a
    // header with kRunSilently and an unshown bit, saved with every box cleared, keeps only the
    // unshown bit.
    header_.flags = static_cast<TransactionFlags>(IsChecked(box.id) ? header_.flags | box.flag
                                                                    : header_.flags & ~box.flag);
  }
  EndDialog(fw::kIdOk);
}

}  // namespace tallow
