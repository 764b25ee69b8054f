/*
 * Opens the job file, shows its report dialog modally and closes the file; a failed open shows
 * nothing.
 */
#include "ops/ViewJobReport.h"

#include "model/TransactionFile.h"
#include "ops/TransactionReportDialog.h"

namespace tallow {

void ViewJobReport() {
  TransactionFile jobFile;
  if (!jobFile.openJobFile(/*create=*/false, /*quiet=*/false)) return;
  TransactionReportDialog dialog(jobFile);
  dialog.DoModal();
  jobFile.close();
}

}  // namespace tallow
