#include "ops/JobInfoDialog.h"

#include "app/StringTable.h"
#include "model/JobRows.h"

namespace tallow {
namespace {

// One picture per JobInfoIcon, in its order; the list holds one spare.
std::vector<fw::ImageSource> Pictures() {
  std::vector<fw::ImageSource> pictures = {
      fw::ThemeIcon{"network-workgroup"},  // upload: FTP path
      fw::ThemeIcon{"text-x-generic"},     // upload: local path
      fw::ThemeIcon{"network-workgroup"},  // download: FTP path
      fw::ThemeIcon{"text-x-generic"},     // download: local path
      fw::ThemeIcon{"go-up"},              // upload size
      fw::ThemeIcon{"go-down"},            // download size
      fw::ThemeIcon{"edit-cut"},           // upload cut
      fw::ThemeIcon{"edit-cut"},           // download cut
      fw::ThemeIcon{"view-refresh"},       // upload if newer
      fw::ThemeIcon{"view-refresh"},       // download if newer
      fw::ThemeIcon{"process-stop"},       // discarded
      fw::ThemeIcon{"edit-cut"},           // move
      fw::ThemeIcon{"edit-copy"},          // copy
  };
  pictures.resize(kJobInfoImageCount, fw::DrawnIcon::Blank);
  return pictures;
}

}  // namespace

JobInfoDialog::JobInfoDialog(TransactionFile& jobFile)
    : IconListDialog(LoadResString(IDS_ADDITIONAL_INFO),
                     LoadResString(IDS_FILES_FROM_THE_LIST_WILL_BE_UP_DOWNLOADED),
                     LoadResString(IDS_OK), Pictures()),
      jobFile_(jobFile) {}

void JobInfoDialog::OnInitDialog() {
  ClearRows();
  for (const JobInfoRow& row : buildJobInfoRows(jobFile_.readAllRecords())) {
    AddRow(row.text, static_cast<int>(row.icon));
  }
}

}  // namespace tallow
