/*
 * Drives check boxes from a single list of CheckBoxSetting. CheckBoxControls builds the boxes,
 * ShowCheckBoxSettings sets each from its stored integer, and SaveCheckBoxSettings writes each
 * back as 1 or 0.
 */
#include "accounts/CheckBoxSettings.h"

#include "app/StringTable.h"

namespace tallow {

std::vector<fw::ControlDef> CheckBoxControls(std::span<const CheckBoxSetting> boxes) {
  std::vector<fw::ControlDef> controls;
  for (const CheckBoxSetting& box : boxes) {
    controls.push_back(fw::CheckBox(box.id, LoadResString(box.textId)));
  }
  return controls;
}

void ShowCheckBoxSettings(fw::Dialog& dialog, const Settings& settings,
                          std::span<const CheckBoxSetting> boxes) {
  for (const CheckBoxSetting& box : boxes) {
    // Only a stored 1 checks the box. Any other number shows as cleared and is written back as 0
    // on the next save.
    dialog.SetCheck(box.id, settings.ReadInt(box.section, box.key) == 1);
  }
}

void SaveCheckBoxSettings(const fw::Dialog& dialog, Settings& settings,
                          std::span<const CheckBoxSetting> boxes) {
  for (const CheckBoxSetting& box : boxes) {
    settings.WriteInt(box.section, box.key, dialog.IsChecked(box.id) ? 1 : 0);
  }
}

}  // namespace tallow
