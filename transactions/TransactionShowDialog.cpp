/*
 * Builds two dialogs from templates made in code: a list of transaction rows, each shown by its
 * shownPath with the picture its icon value picks, and a read-only detail dialog for one row.
 * Selecting a row in the list opens the detail dialog modally on a copy of that row. The Details
 * button itself does nothing.
 */
#include "transactions/TransactionShowDialog.h"

#include "app/StringTable.h"
#include "ops/IconListDialog.h"

namespace tallow {
namespace {

fw::DialogTemplate EntryTemplate() {
  using E = TransactionEntryDialog;
  return {LoadResString(IDS_TRANSACTION_ENTRY), {
      fw::Label(LoadResString(IDS_ACTION)), fw::Edit(E::kAction).ReadOnly().SameRow(),
      fw::Label(LoadResString(IDS_FROM)), fw::Edit(E::kFrom).ReadOnly().SameRow(),
      fw::Label(LoadResString(IDS_TO_LABEL)), fw::Edit(E::kTo).ReadOnly().SameRow(),
      fw::Label(LoadResString(IDS_COPY_LABEL)), fw::Edit(E::kCopy).ReadOnly().SameRow(),
      fw::Label(LoadResString(IDS_REMOVE_ORIGINAL)), fw::Edit(E::kRemoveOriginal).ReadOnly().SameRow(),
      fw::DefaultButton(fw::kIdOk, LoadResString(IDS_CLOSE)),
  }};
}

// The pictures in TransactionIcon order; "only if newer" rows share the
// if-newer badge of the job lists.
std::vector<fw::ImageSource> Pictures() {
  // The picture index is the row's icon value cast to int, so this order has to follow the
  // TransactionIcon enumeration. The last four entries are the same badge.
  return {
      fw::ResourceIcon{kListIconFtpFile},  fw::ResourceIcon{kListIconLocalFile},
      fw::ResourceIcon{kListIconFtpFolder}, fw::ResourceIcon{kListIconLocalFolder},
      fw::ResourceIcon{kListIconIfNewer},  fw::ResourceIcon{kListIconIfNewer},
      fw::ResourceIcon{kListIconIfNewer},  fw::ResourceIcon{kListIconIfNewer},
  };
}

fw::DialogTemplate ShowTemplate() {
  using S = TransactionShowDialog;
  // One untitled column, 360 wide, holds the whole path.
  fw::ControlDef list = fw::ReportList(S::kList, {fw::ListColumn{"", fw::Align::Left, 360}});
  list.smallImages = Pictures();
  list.lines = 10;
  return {LoadResString(IDS_AUTOMATIC_TRANSACTION_VIWE), {
      fw::Label(LoadResString(IDS_DETAILS_ABOUT_CURRENT_AUTOMATIC_TRANSACTION)),
      std::move(list),
      fw::Button(S::kDetails, LoadResString(IDS_DETAILS)),
      fw::DefaultButton(fw::kIdOk, LoadResString(IDS_CLOSE)),
  }};
}

}  // namespace

TransactionEntryDialog::TransactionEntryDialog(const TransactionViewRow& row)
    : Dialog(EntryTemplate()), row_(row) {}

void TransactionEntryDialog::OnInitDialog() {
  SetText(kAction, row_.action);
  SetText(kFrom, row_.from);
  SetText(kTo, row_.to);
  SetText(kCopy, row_.copy);
  SetText(kRemoveOriginal, row_.removeOriginal);
}

TransactionShowDialog::TransactionShowDialog(std::vector<TransactionViewRow> rows)
    : Dialog(ShowTemplate()), rows_(std::move(rows)) {}

void TransactionShowDialog::OnInitDialog() {
  // Clearing first keeps a second initialization from listing the rows twice.
  ResetContent(kList);
  for (const TransactionViewRow& row : rows_) {
    // Position -1 appends, so a row's position in the list equals its index in rows_.
    InsertRow(kList, -1, {row.shownPath}, static_cast<int>(row.icon));
  }
}

void TransactionShowDialog::OnSelChange(int id) {
  const int row = GetSelection(id);
  // The range check lets the selection index rows_ directly, which holds because OnInitDialog
  // inserted the rows in order. No selection (-1) does nothing.
  if (id != kList || row < 0 || row >= static_cast<int>(rows_.size())) return;
  TransactionEntryDialog entry(rows_[static_cast<size_t>(row)]);
  entry.DoModal();
}

// Only kDetails is swallowed; OK and any other button go to the base class.
void TransactionShowDialog::OnButton(int id) {
  if (id != kDetails) Dialog::OnButton(id);
}

}  // namespace tallow
