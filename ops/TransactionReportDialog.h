#pragma once
// "Transaction Report": what happened to every file of the last job, read
// from its job file (model/JobRows.h gives the rows and their pictures).
#include "model/TransactionFile.h"
#include "ops/IconListDialog.h"

namespace tallow {

class TransactionReportDialog : public IconListDialog {
 public:
  // `jobFile` must stay open while the dialog runs; it is read from its
  // first record on when the dialog opens.
  explicit TransactionReportDialog(TransactionFile& jobFile);

 protected:
  void OnInitDialog() override;

 private:
  TransactionFile& jobFile_;
};

}  // namespace tallow
