#pragma once
// "Find Files": searches the device (never the server) by name pattern,
// starting folder, text, date and size, and lists the results as they are
// found. The search runs inside "Start" on the window thread: it is one
// operation of the program (OperationScope), so the application's Stop
// request (`app.cancel`) ends it, and between entries it pumps the window's
// messages so the rows show and "Stop" can be pressed.
//
// Hand-off to the explorer ("Find Files..." in the File menu):
//
//   FindFilesMemory& memory = ...;           // one per program run, kept by the caller
//   CFindFilesDlg dlg(app, memory);
//   if (dlg.DoModal() == fw::kIdOk && !dlg.resultName.empty())
//     navigator.ShowLocalItem(dlg.resultFolder, dlg.resultName);
//
// `resultFolder` is the chosen row's "In Folder": a device path without a
// trailing "\", as "Look In" was typed or chosen ("Docs\Letters" from Choose
// Folder, "\Docs\Letters" typed), and "" for the device root: the form
// ExplorerNavigator::ShowLocalItem takes. Both results are empty when the
// dialog was closed without a selected row. This desktop has no OK in the
// title bar, so the dialog has an "OK" button for that command.
#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

#include "app/CBrindleApp.h"
#include "fw/Dialog.h"
#include "model/FileSearch.h"
#include "ops/FindSettings.h"

namespace tallow {

// One row of the result list, as shown.
struct FindRow {
  std::string name;
  std::string sizeText;
  std::string folder;
  bool operator==(const FindRow&) const = default;
};

// What Find Files keeps from one opening to the next while the program runs:
// the pattern of the last Start, and the rows of the last opening closed
// with OK.
struct FindFilesMemory {
  std::string pattern;
  std::vector<FindRow> rows;
};

class CFindFilesDlg : public fw::Dialog {
 public:
  static constexpr int kSearchFor = 1105;
  static constexpr int kLookIn = 1106;
  static constexpr int kBrowse = 1036;  // "..."
  static constexpr int kFindText = 1118;
  static constexpr int kText = 1107;
  static constexpr int kCaseSensitive = 1108;
  static constexpr int kMultibyte = 1109;
  static constexpr int kAdvanced = 5;
  static constexpr int kStart = 4;
  static constexpr int kStop = 1015;
  static constexpr int kResults = 1049;

  // The date pickers start at `now` (seconds since 1970 UTC).
  CFindFilesDlg(CBrindleApp& app, FindFilesMemory& memory, int64_t now = CurrentTime());

  static int64_t CurrentTime();
  bool searching() const { return searching_; }

  FindSettings settings;  // what the Advanced dialog edits
  std::string resultFolder;
  std::string resultName;
  // The window's messages are pumped at most this often while searching.
  std::chrono::milliseconds pumpInterval{25};

 protected:
  void OnInitDialog() override;
  void OnButton(int id) override;
  void OnCheck(int id) override;
  void OnOK() override;
  void OnCancel() override;

 private:
  void Start();
  void Browse();
  void Advanced();
  void ShowSearching(bool on);
  void AddRow(const FindRow& row);
  bool PumpAndCheck();

  CBrindleApp& app_;
  FindFilesMemory& memory_;
  bool searching_ = false;
  std::chrono::steady_clock::time_point lastPump_{};
};

}  // namespace tallow
