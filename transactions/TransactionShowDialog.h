#pragma once
// "Automatic Transaction Viwe": the uploads and downloads a transaction file
// holds, one row each with its picture; tapping a row opens the
// "Transaction Entry" dialog with that record's details, read-only.
#include <vector>

#include "fw/Dialog.h"
#include "model/TransactionView.h"

namespace tallow {

class TransactionEntryDialog : public fw::Dialog {
 public:
  enum : int { kAction = 1201, kFrom, kTo, kCopy, kRemoveOriginal };
  explicit TransactionEntryDialog(const TransactionViewRow& row);

 protected:
  void OnInitDialog() override;

 private:
  TransactionViewRow row_;
};

class TransactionShowDialog : public fw::Dialog {
 public:
  enum : int { kList = 1210, kDetails };
  explicit TransactionShowDialog(std::vector<TransactionViewRow> rows);

 protected:
  void OnInitDialog() override;
  void OnSelChange(int id) override;
  // "Details..." has no action of its own: the details open on a row tap.
  void OnButton(int id) override;

 private:
  std::vector<TransactionViewRow> rows_;
};

}  // namespace tallow
