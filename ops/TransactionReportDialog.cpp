#include "ops/TransactionReportDialog.h"

#include "app/StringTable.h"
#include "model/JobRows.h"

namespace tallow {
namespace {

// One picture per ReportIcon, in its order.
std::vector<fw::ImageSource> Pictures() {
  return {
      fw::ThemeIcon{"network-workgroup"},  // FTP file
      fw::ThemeIcon{"text-x-generic"},     // local file
      fw::ThemeIcon{"emblem-default"},     // done
      fw::ThemeIcon{"dialog-error"},       // error
      fw::ThemeIcon{"dialog-warning"},     // warning
      fw::ThemeIcon{"edit-cut"},           // move
      fw::ThemeIcon{"edit-copy"},          // copy
  };
}

}  // namespace

TransactionReportDialog::TransactionReportDialog(TransactionFile& jobFile)
    : IconListDialog(LoadResString(IDS_TRANSACTION_REPORT),
                     LoadResString(IDS_LAST_TRANSACTION_DETAILED_REPORT), LoadResString(IDS_OK),
                     Pictures()),
      jobFile_(jobFile) {}

void TransactionReportDialog::OnInitDialog() {
  ClearRows();
  for (const ReportRow& row : buildReportRows(jobFile_.readAllRecords())) {
    AddRow(row.text, static_cast<int>(row.icon));
  }
}

}  // namespace tallow
