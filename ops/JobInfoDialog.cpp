#include "ops/JobInfoDialog.h"

#include "app/StringTable.h"
#include "model/JobRows.h"

namespace tallow {
namespace {

// One picture per JobInfoIcon, in its order; the list holds one spare.
std::vector<fw::ImageSource> Pictures() {
  std::vector<fw::ImageSource> pictures = {
      fw::ResourceIcon{kListIconFtpFile},    // upload: FTP path
      fw::ResourceIcon{kListIconLocalFile},  // upload: local path
      fw::ResourceIcon{kListIconFtpFile},    // download: FTP path
      fw::ResourceIcon{kListIconLocalFile},  // download: local path
      fw::ResourceIcon{kListIconUpload},     // upload size
      fw::ResourceIcon{kListIconDownload},   // download size
      fw::ResourceIcon{kListIconCut},        // upload cut
      fw::ResourceIcon{kListIconCut},        // download cut
      fw::ResourceIcon{kListIconIfNewer},    // upload if newer
      fw::ResourceIcon{kListIconIfNewer},    // download if newer
      fw::ResourceIcon{kListIconDiscarded},  // discarded
      fw::ResourceIcon{kListIconCut},        // move
      fw::ResourceIcon{kListIconCopy},       // copy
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
