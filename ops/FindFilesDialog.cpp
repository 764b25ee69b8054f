#include "ops/FindFilesDialog.h"

#include "app/OperationScope.h"
#include "app/StringTable.h"
#include "fw/Backend.h"
#include "model/ChooseFolderDialog.h"
#include "ops/FindAdvancedDialog.h"

namespace tallow {
namespace {

using Dlg = CFindFilesDlg;

constexpr int kNameWidth = 95;
constexpr int kSizeWidth = 65;
constexpr int kFolderWidth = 250;
constexpr int kResultRows = 10;

fw::DialogTemplate FindFilesTemplate() {
  return {LoadResString(IDS_FIND_FILES),
          {
              fw::Label(LoadResString(IDS_SEARCH_FOR)),
              fw::Edit(Dlg::kSearchFor).SameRow(),
              fw::Label(LoadResString(IDS_LOOK_IN)),
              fw::Edit(Dlg::kLookIn).SameRow(),
              fw::Button(Dlg::kBrowse, LoadResString(IDS_ELLIPSIS)).SameRow().Inline().Width(40),
              fw::CheckBox(Dlg::kFindText, LoadResString(IDS_FIND_TEXT)),
              fw::Edit(Dlg::kText).SameRow(),
              fw::CheckBox(Dlg::kCaseSensitive, LoadResString(IDS_CASE_SENSITIVE)),
              fw::CheckBox(Dlg::kMultibyte, LoadResString(IDS_MULTIBYTE_CHARSET)).SameRow(),
              fw::ReportList(Dlg::kResults,
                             {{LoadResString(IDS_NAME), fw::Align::Left, kNameWidth},
                              {LoadResString(IDS_SIZE), fw::Align::Right, kSizeWidth},
                              {LoadResString(IDS_IN_FOLDER), fw::Align::Left, kFolderWidth}})
                  .Rows(kResultRows),
              fw::Button(Dlg::kAdvanced, LoadResString(IDS_ADVANCED_BUTTON)),
              fw::DefaultButton(Dlg::kStart, LoadResString(IDS_START)),
              fw::Button(Dlg::kStop, LoadResString(IDS_STOP)),
              fw::Button(fw::kIdOk, LoadResString(IDS_OK)),
              fw::Button(fw::kIdCancel, LoadResString(IDS_CANCEL)),
          }};
}

}  // namespace

CFindFilesDlg::CFindFilesDlg(CBrindleApp& app, FindFilesMemory& memory, int64_t now)
    : Dialog(FindFilesTemplate()), app_(app), memory_(memory) {
  settings.dateFrom = now;
  settings.dateTo = now;
}

int64_t CFindFilesDlg::CurrentTime() {
  return std::chrono::duration_cast<std::chrono::seconds>(
             std::chrono::system_clock::now().time_since_epoch())
      .count();
}

void CFindFilesDlg::OnInitDialog() {
  // The text options act only with "Find Text:" (off at every opening).
  OnCheck(kFindText);
  Enable(kStop, false);
  for (const FindRow& row : memory_.rows) AddRow(row);
  SetText(kSearchFor, memory_.pattern);
  SetFocus(kSearchFor);
}

void CFindFilesDlg::OnButton(int id) {
  switch (id) {
    case kStart:
      if (!searching_) Start();
      break;
    case kStop:
      // The one Stop request of the program; the search sees it at its next check.
      if (searching_) app_.cancel.Request();
      break;
    case kBrowse:
      Browse();
      break;
    case kAdvanced:
      Advanced();
      break;
    default:
      Dialog::OnButton(id);
  }
}

void CFindFilesDlg::OnCheck(int id) {
  if (id != kFindText) return;
  const bool on = IsChecked(kFindText);
  Enable(kCaseSensitive, on);
  Enable(kMultibyte, on);
}

void CFindFilesDlg::Browse() {
  CChooseFolderDlg choose;
  // Cancel leaves the field as it was (the root is chosen by choosing it).
  if (choose.DoModal() == fw::kIdOk) SetText(kLookIn, choose.chosenPath);
}

void CFindFilesDlg::Advanced() {
  CFindAdvancedDlg advanced(settings);
  if (advanced.DoModal() == fw::kIdOk) settings = advanced.settings;
}

void CFindFilesDlg::AddRow(const FindRow& row) {
  InsertRow(kResults, GetCount(kResults), {row.name, row.sizeText, row.folder});
}

// While searching only Stop, OK and Cancel act: Start, "..." and "Advanced..."
// would start a second search or change the running one's settings. The
// keyboard focus goes to Stop and back to the pattern, never staying on a
// button that is disabled (the window would then take no keys, not even
// Escape).
void CFindFilesDlg::ShowSearching(bool on) {
  searching_ = on;
  Enable(kStop, on);
  for (int id : {kStart, kBrowse, kAdvanced}) Enable(id, !on);
  SetFocus(on ? kStop : kSearchFor);
}

bool CFindFilesDlg::PumpAndCheck() {
  const auto now = std::chrono::steady_clock::now();
  if (now - lastPump_ >= pumpInterval) {
    lastPump_ = now;
    app_.PumpMessages();
  }
  // A program that is quitting stops its search too.
  return !app_.cancel.Requested() && !fw::backend().QuitPending();
}

void CFindFilesDlg::Start() {
  memory_.pattern = GetText(kSearchFor);
  ResetContent(kResults);
  SearchCriteria criteria;
  criteria.pattern = TrimPattern(memory_.pattern);
  if (criteria.pattern.empty()) {
    SetFocus(kSearchFor);
    return;
  }
  criteria.lookIn = GetText(kLookIn);
  ApplyFindSettings(settings, criteria);
  if (IsChecked(kFindText) && !GetText(kText).empty())
    criteria.text = TextQuery{GetText(kText), IsChecked(kCaseSensitive), IsChecked(kMultibyte)};

  OperationScope operation(app_);  // clears a Stop left from before; clears ours at the end
  ShowSearching(true);
  lastPump_ = {};  // the first entry pumps at once
  RunFileSearch(
      criteria,
      [this](const FoundFile& found) {
        AddRow({found.name, FoundSizeText(found.size), found.folder});
      },
      [this] { return PumpAndCheck(); });
  ShowSearching(false);
}

void CFindFilesDlg::OnOK() {
  if (searching_) app_.cancel.Request();
  resultFolder.clear();
  resultName.clear();
  const int selected = GetSelection(kResults);
  if (selected >= 0) {
    resultName = GetCell(kResults, selected, 0);
    resultFolder = GetCell(kResults, selected, 2);
  }
  memory_.rows.clear();
  for (int row = 0; row < GetCount(kResults); ++row)
    memory_.rows.push_back(
        {GetCell(kResults, row, 0), GetCell(kResults, row, 1), GetCell(kResults, row, 2)});
  EndDialog(fw::kIdOk);
}

void CFindFilesDlg::OnCancel() {
  if (searching_) app_.cancel.Request();  // the search ends before the window closes
  EndDialog(fw::kIdCancel);
}

}  // namespace tallow
