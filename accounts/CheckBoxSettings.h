#pragma once
// Dialogs whose check boxes stand for integer settings (1 checked, 0 not):
// the Settings and Confirmations dialogs. Each box is declared once, with
// its text and its section and key; the dialog shows the stored values when
// it opens and writes them all on OK.
#include <span>
#include <vector>

#include "app/Settings.h"
#include "fw/Dialog.h"

namespace tallow {

struct CheckBoxSetting {
  int id;
  int textId;  // the box's text in the string table
  const char* section;
  const char* key;
};

std::vector<fw::ControlDef> CheckBoxControls(std::span<const CheckBoxSetting> boxes);
void ShowCheckBoxSettings(fw::Dialog& dialog, const Settings& settings,
                          std::span<const CheckBoxSetting> boxes);
void SaveCheckBoxSettings(const fw::Dialog& dialog, Settings& settings,
                          std::span<const CheckBoxSetting> boxes);

}  // namespace tallow
