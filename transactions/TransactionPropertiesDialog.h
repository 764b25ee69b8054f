#pragma once
// "Transaction Properties": the account and the run options stored in a
// transaction file's header. OK leaves the edited header in `header`; bits
// of the flag byte that the dialog does not show are kept.
#include "fw/Dialog.h"
#include "model/TransactionRecord.h"

namespace tallow {

class TransactionPropertiesDialog : public fw::Dialog {
 public:
  enum : int {
    kServer = 1101, kUser, kPassword, kAnonymous,
    kSkipConfirmation, kRunSilently, kAlwaysSkip, kAlwaysOverwrite, kGenerateReport,
  };

  explicit TransactionPropertiesDialog(TransactionHeader header);
  const TransactionHeader& header() const { return header_; }

 protected:
  void OnInitDialog() override;
  void OnCheck(int id) override;
  void OnOK() override;

 private:
  TransactionHeader header_;
};

}  // namespace tallow
