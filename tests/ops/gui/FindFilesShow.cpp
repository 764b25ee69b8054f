// find_files_show: the Find Files dialog (or its Advanced dialog) on the real
// window backend, over the device tree of the environment
// (TALLOW_DEVICE_ROOT), so that show_find_files.sh can use it as a person
// would. When the dialog closes the program prints what the list showed and
// what the dialog handed back:
//
//   row: <name>|<size>|<in folder>      one line per result row
//   result: <button> <folder>|<name>    the button that closed it, the hand-off
//
//   find_files_show "Find Files" [PATTERN [TEXT]]   or   find_files_show "Advanced"
//
// PATTERN is put into "Search For:" as if remembered from before; TEXT turns
// "Find Text:" on with that text.
#include <cstdio>
#include <memory>
#include <string>

#include "app/CBrindleApp.h"
#include "fw/Application.h"
#include "fw/Backend.h"
#include "fw/Timer.h"
#include "fw/wx/RunApplication.h"
#include "ops/FindAdvancedDialog.h"
#include "ops/FindFilesDialog.h"

namespace tallow {
namespace {

class FindFilesShow : public fw::Application {
 public:
  FindFilesShow(std::string which, std::string pattern, std::string text)
      : which_(std::move(which)), pattern_(std::move(pattern)), text_(std::move(text)) {}

  bool OnInit() override {
    // Shown from the loop, once the toolkit runs.
    start_ = std::make_unique<fw::Timer>([this] { fw::backend().PostQuit(Show()); });
    start_->Start(10, true);
    return true;
  }

 private:
  int Show() {
    CBrindleApp app;
    if (which_ == "Advanced") {
      FindSettings settings;
      settings.dateFrom = settings.dateTo = CFindFilesDlg::CurrentTime();
      settings.sizeFilter = true;
      settings.sizeCompare = SizeCompare::Less;
      settings.sizeUnit = SizeUnit::Kb;
      settings.sizeLimit = 4000;
      CFindAdvancedDlg dialog(settings);
      dialog.DoModal();
      return 0;
    }
    if (which_ != "Find Files") {
      std::fprintf(stderr, "no dialog named \"%s\"\n", which_.c_str());
      return 2;
    }
    FindFilesMemory memory{pattern_, {}};
    CFindFilesDlg dialog(app, memory);
    if (!text_.empty()) {
      dialog.SetCheck(CFindFilesDlg::kFindText, true);
      dialog.SetText(CFindFilesDlg::kText, text_);
    }
    const int button = dialog.DoModal();
    for (int row = 0; row < dialog.GetCount(CFindFilesDlg::kResults); ++row)
      std::printf("row: %s|%s|%s\n", dialog.GetCell(CFindFilesDlg::kResults, row, 0).c_str(),
                  dialog.GetCell(CFindFilesDlg::kResults, row, 1).c_str(),
                  dialog.GetCell(CFindFilesDlg::kResults, row, 2).c_str());
    std::printf("result: %s %s|%s\n", button == fw::kIdOk ? "OK" : "Cancel",
                dialog.resultFolder.c_str(), dialog.resultName.c_str());
    return 0;
  }

  std::string which_, pattern_, text_;
  std::unique_ptr<fw::Timer> start_;
};

}  // namespace
}  // namespace tallow

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: %s DIALOG\n", argv[0]);
    return 2;
  }
  tallow::FindFilesShow show(argv[1], argc > 2 ? argv[2] : "", argc > 3 ? argv[3] : "");
  return fw::wx::RunApplication(show, 1, argv);
}
