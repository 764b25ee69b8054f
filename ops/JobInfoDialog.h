#pragma once
// "Additional  Info": what a job still has to do, read from its job file
// (model/JobRows.h gives the rows and their pictures).
#include "model/TransactionFile.h"
#include "ops/IconListDialog.h"

namespace tallow {

class JobInfoDialog : public IconListDialog {
 public:
  // `jobFile` must stay open while the dialog runs; it is read from its
  // first record to its last when the dialog opens.
  explicit JobInfoDialog(TransactionFile& jobFile);

 protected:
  void OnInitDialog() override;

 private:
  TransactionFile& jobFile_;
};

}  // namespace tallow
