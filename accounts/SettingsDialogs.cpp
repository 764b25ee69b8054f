/*
 * Builds the Settings and Confirmations dialogs from two tables. Each row ties a check box's
 * control id to its caption and to a section and key in the settings. Each dialog passes the same
 * table to its template, to showing on open and to saving on OK, so a row added to a table
 * appears, loads and saves together. The Settings dialog opens Confirmations as a nested modal
 * dialog.
 */
#include "accounts/SettingsDialogs.h"

#include "accounts/CheckBoxSettings.h"
#include "app/StringTable.h"

namespace tallow {
namespace {

using S = SettingsDialog;
constexpr CheckBoxSetting kSettingsBoxes[] = {
    {S::kSaveOnExit, IDS_SAVE_ON_EXIT, "General", "SaveOnExit"},
    {S::kUseToolbar, IDS_USE_TOOLBAR, "General", "UseToolbar"},
    {S::kSelectInCurrentFolder, IDS_SELECT_IN_CURRENT_FOLDER_ONLY, "General",
     "SelectInCurrentDirectory"},
    {S::kFilesInTree, IDS_SHOW_FILES_IN_TREE, "General", "FilesInTree"},
    {S::kAutoQuit, IDS_QUIT_WHEN_FINISH_CMD_LINE_TR, "Auto", "CmdLineCallAutoQuit"},
    {S::kSingleClicks, IDS_SINGLE_CLICKS_ONLY, "General", "SingleClicksOnly"},
};

using C = ConfirmationsDialog;
constexpr CheckBoxSetting kConfirmationBoxes[] = {
    {C::kAnyCut, IDS_ANY_CUT, "Confirmations", "Cut"},
    {C::kLocalCopy, IDS_LOCAL_CUT_COPY, "Confirmations", "Local_T"},
    {C::kFtpTransfer, IDS_FTP_TRANSFER, "Confirmations", "Ftp_T"},
    {C::kDelete, IDS_DELETE, "Confirmations", "Delete"},
};

// Controls come in this order: one check box per table row, then `more`, then OK and Cancel.
fw::DialogTemplate BoxesTemplate(int captionId, std::span<const CheckBoxSetting> boxes,
                                 std::vector<fw::ControlDef> more = {}) {
  fw::DialogTemplate t{LoadResString(captionId), CheckBoxControls(boxes)};
  for (fw::ControlDef& control : more) t.controls.push_back(std::move(control));
  t.controls.push_back(fw::DefaultButton(fw::kIdOk, LoadResString(IDS_OK)));
  t.controls.push_back(fw::Button(fw::kIdCancel, LoadResString(IDS_CANCEL)));
  return t;
}

}  // namespace

SettingsDialog::SettingsDialog(Settings& settings)
    : Dialog(BoxesTemplate(
          IDS_SETTINGS, kSettingsBoxes,
          {fw::Button(kConfirmations, LoadResString(IDS_CONFIRMATIONS_BUTTON)).Inline()})),
      settings_(settings) {}

void SettingsDialog::OnInitDialog() { ShowCheckBoxSettings(*this, settings_, kSettingsBoxes); }

void SettingsDialog::OnButton(int id) {
  if (id != kConfirmations) {
    Dialog::OnButton(id);
    return;
  }
  // Confirmations saves on its own OK. The Settings dialog's later OK saves only its own table,
  // and its Cancel does not take that back.
  ConfirmationsDialog confirmations(settings_);
  confirmations.DoModal();
}

void SettingsDialog::OnOK() {
  // Only the rows of kSettingsBoxes are saved here.
  SaveCheckBoxSettings(*this, settings_, kSettingsBoxes);
  EndDialog(fw::kIdOk);
}

ConfirmationsDialog::ConfirmationsDialog(Settings& settings)
    : Dialog(BoxesTemplate(IDS_CONFIRMATIONS, kConfirmationBoxes)), settings_(settings) {}

void ConfirmationsDialog::OnInitDialog() {
  ShowCheckBoxSettings(*this, settings_, kConfirmationBoxes);
}

void ConfirmationsDialog::OnOK() {
  SaveCheckBoxSettings(*this, settings_, kConfirmationBoxes);
  EndDialog(fw::kIdOk);
}

}  // namespace tallow
