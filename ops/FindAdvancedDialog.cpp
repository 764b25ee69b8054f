/*
 * Builds the Advanced search options window and moves FindSettings in and out of it. OnInitDialog
 * copies settings into the controls and disables each group whose checkbox is off, and OnCheck
 * keeps that enabling in step with the two checkboxes. OnOK reads the controls into a copy, which
 * replaces settings only once the size number passes. Cancel never touches settings.
 */
#include "ops/FindAdvancedDialog.h"

#include <string>

#include "app/StringTable.h"

namespace tallow {
namespace {

using Dlg = CFindAdvancedDlg;

fw::DialogTemplate AdvancedTemplate() {
  return {LoadResString(IDS_ADVANCED),
          {
              fw::CheckBox(Dlg::kDateBetween, LoadResString(IDS_DATE_BETWEEN)),
              fw::DatePicker(Dlg::kDateFrom),
              fw::Label(LoadResString(IDS_AND)).SameRow(),
              fw::DatePicker(Dlg::kDateTo).SameRow(),
              fw::DropDown(Dlg::kDateKind)
                  .Items({LoadResString(IDS_FILES_MODIFIED), LoadResString(IDS_FILES_CREATED),
                          LoadResString(IDS_FILES_LAST_ACCESSED)}),
              fw::CheckBox(Dlg::kFileSize, LoadResString(IDS_FILE_SIZE)),
              fw::DropDown(Dlg::kSizeCompare)
                  .Items({LoadResString(IDS_GREATER_THAN), LoadResString(IDS_LESS_THAN),
                          LoadResString(IDS_EQUALS)})
                  .Width(60),
              fw::Edit(Dlg::kSizeNumber).SameRow().Width(100),
              fw::DropDown(Dlg::kSizeUnit)
                  .Items({LoadResString(IDS_BYTES), LoadResString(IDS_KB), LoadResString(IDS_MB)})
                  .SameRow()
                  .Width(80),
              fw::CheckBox(Dlg::kIncludeSubfolders, LoadResString(IDS_INCLUDE_SUBFOLDERS)),
              fw::DefaultButton(fw::kIdOk, LoadResString(IDS_OK)),
              fw::Button(fw::kIdCancel, LoadResString(IDS_CANCEL)),
          }};
}

}  // namespace

CFindAdvancedDlg::CFindAdvancedDlg(const FindSettings& initial)
    : Dialog(AdvancedTemplate()), settings(initial) {}

void CFindAdvancedDlg::OnInitDialog() {
  SetTime(kDateFrom, settings.dateFrom);
  SetTime(kDateTo, settings.dateTo);
  // Drop-down positions are the enum values, so the item order in the template must match
  // SizeCompare, SizeUnit and FileTimeKind.
  SetSelection(kSizeCompare, static_cast<int>(settings.sizeCompare));
  SetSelection(kSizeUnit, static_cast<int>(settings.sizeUnit));
  SetSelection(kDateKind, static_cast<int>(settings.dateKind));
  // The number is always shown, so OK never meets an empty field.
  SetText(kSizeNumber, std::to_string(settings.sizeLimit / UnitBytes(settings.sizeUnit)));
  SetCheck(kFileSize, settings.sizeFilter);
  EnableSize(settings.sizeFilter);
  SetCheck(kIncludeSubfolders, settings.includeSubfolders);
  SetCheck(kDateBetween, settings.dateFilter);
  EnableDate(settings.dateFilter);
}

void CFindAdvancedDlg::EnableDate(bool on) {
  for (int id : {kDateFrom, kDateTo, kDateKind}) Enable(id, on);
}

void CFindAdvancedDlg::EnableSize(bool on) {
  for (int id : {kSizeNumber, kSizeCompare, kSizeUnit}) Enable(id, on);
}

void CFindAdvancedDlg::OnCheck(int id) {
  // Only the two filter checkboxes change what is enabled; the subfolder box has nothing to
  // enable.
  if (id == kDateBetween) EnableDate(IsChecked(kDateBetween));
  if (id == kFileSize) EnableSize(IsChecked(kFileSize));
}

void CFindAdvancedDlg::OnOK() {
  FindSettings result = settings;
  result.sizeFilter = IsChecked(kFileSize);
  result.sizeCompare = static_cast<SizeCompare>(GetSelection(kSizeCompare));
  result.sizeUnit = static_cast<SizeUnit>(GetSelection(kSizeUnit));
  // The number matters only with "File Size:" on; then it must be valid.
  int number = 0;
  // With the filter off, the old sizeLimit is kept, while the compare and unit choices are still
  // taken from the controls.
  if (result.sizeFilter) {
    // GetInt accepts only 0 to kMaxNumber. A failed read returns without EndDialog, so the dialog
    // stays open and settings are unchanged.
    if (!GetInt(kSizeNumber, 0, kMaxNumber, number)) return;
    // Widening before multiplying keeps the product in 64 bits, so up to 1,000,000 of a large unit
    // does not wrap around as an int would.
    result.sizeLimit = static_cast<uint64_t>(number) * UnitBytes(result.sizeUnit);
  }
  result.dateFilter = IsChecked(kDateBetween);
  result.dateKind = static_cast<FileTimeKind>(GetSelection(kDateKind));
  // The dates are stored even with the date filter off, so the picked range survives in settings.
  result.dateFrom = GetTime(kDateFrom);
  result.dateTo = GetTime(kDateTo);
  result.includeSubfolders = IsChecked(kIncludeSubfolders);
  settings = result;
  EndDialog(fw::kIdOk);
}

}  // namespace tallow
