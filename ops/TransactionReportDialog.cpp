/*
 * Fills an icon list with one row per report row built from every record of the job file. Each
 * row's icon value is cast to an index into Pictures, so that list must follow the ReportIcon
 * order.
 */
#include "ops/TransactionReportDialog.h"

#include "app/StringTable.h"
#include "model/JobRows.h"

namespace tallow {
namespace {

// One picture per ReportIcon, in its order.
std::vector<fw::ImageSource> Pictures() {
  return {
      fw::ResourceIcon{kListIconFtpFile},    // FTP file
      fw::ResourceIcon{kListIconLocalFile},  // local file
      fw::ResourceIcon{kListIconDone},       // done
      fw::ResourceIcon{kListIconError},      // error
      fw::ResourceIcon{kListIconWarning},    // warning
      fw::ResourceIcon{kListIconCut},        // move
      fw::ResourceIcon{kListIconCopy},       // copy
  };
}

}  // namespace

TransactionReportDialog::TransactionReportDialog(TransactionFile& jobFile)
    : IconListDialog(LoadResString(IDS_TRANSACTION_REPORT),
                     LoadResString(IDS_LAST_TRANSACTION_DETAILED_REPORT), LoadResString(IDS_OK),
                     Pictures()),
      jobFile_(jobFile) {}

void TransactionReportDialog::OnInitDialog() {
  // Cleared first so the list holds only the rows of this reading of the job file.
  ClearRows();
  for (const ReportRow& row : buildReportRows(jobFile_.readAllRecords())) {
    // The icon enum value is the position of its picture in the list that Pictures returns.
    AddRow(row.text, static_cast<int>(row.icon));
  }
}

}  // namespace tallow
