/*
 * Carries out the transaction-file commands on TransactionFile and remembers the open file's path
 * and header account in path_ and account_. Each command opens its own TransactionFile. path_ and
 * account_ change only when New or Load succeed, and Clear, Properties and Show work on path_.
 * Failures are shown as stop messages from the string table.
 */
#include "transactions/TransactionCommands.h"

#include "app/StringTable.h"
#include "fw/Backend.h"
#include "fw/FileDialog.h"
#include "model/TransactionFile.h"
#include "transactions/TransactionPropertiesDialog.h"
#include "transactions/TransactionShowDialog.h"

namespace tallow {
namespace {

std::optional<std::string> ChooseTransactionFile(bool save) {
  fw::FileDialogRequest request;
  request.save = save;
  request.filter = LoadResString(IDS_TRANSACTION_FILES_FTX_FTX_ALL_FILES);
  // The file dialog filters for transaction files, with "ftx" as the default extension.
  request.defaultExtension = "ftx";
  return fw::backend().ChooseFile(request);
}

void ShowStop(int id) { fw::ShowMessage(LoadResString(id), LoadResString(IDS_TALLOW), fw::Icon::Stop); }

}  // namespace

bool TransactionCommands::newTransaction(const FtpAccount& current) {
  const auto chosen = ChooseTransactionFile(true);
  if (!chosen) return false;
  TransactionFile file;
  if (!file.open(*chosen, /*create=*/true, /*quiet=*/false)) {
    ShowStop(IDS_CANNOT_OPEN_TRANSACTION_FILE);
    return false;
  }
  // The new header holds the current account's server, user and password with flags 0, so no run
  // option is set.
  if (!file.writeHeader({current.server, current.userName, current.password, 0})) {
    ShowStop(IDS_CANNOT_OPEN_TRANSACTION_FILE);
    return false;
  }
  // Set only after the header is written, so a failed New leaves the previous transaction open.
  path_ = *chosen;
  account_ = current;
  return true;
}

bool TransactionCommands::loadTransaction() {
  const auto chosen = ChooseTransactionFile(false);
  return chosen && loadTransactionFrom(*chosen);
}

bool TransactionCommands::loadTransactionFrom(const std::string& devicePath) {
  TransactionFile file;
  if (!file.open(devicePath, /*create=*/false, /*quiet=*/false)) {
    ShowStop(IDS_CANNOT_OPEN_TRANSACTION_FILE);
    return false;
  }
  const auto header = file.readHeader();
  if (!header) {
    ShowStop(IDS_THIS_IS_NOT_VALID_TRANSACTION_FILE);
    return false;
  }
  path_ = devicePath;
  // account_ takes the header's server, user and password; the flags are not kept here.
  account_ = {header->server, header->user, header->password};
  return true;
}

bool TransactionCommands::clearTransaction() {
  if (fw::ShowMessage(LoadResString(IDS_THIS_COMMAND_WILL_DELETE_ALL_ENTRIES_IN_THE),
                      LoadResString(IDS_TALLOW), fw::Icon::Question,
                      fw::Buttons::YesNo) != fw::Answer::Yes) {
    return false;
  }
  std::optional<TransactionHeader> header;
  {
    TransactionFile file;
    if (!file.open(path_, false, false)) return false;
    header = file.readHeader();
  }
  // A file whose header cannot be read is left as it is rather than emptied.
  if (!header) {
    ShowStop(IDS_THIS_IS_NOT_VALID_TRANSACTION_FILE);
    return false;
  }
  TransactionFile file;
  // Reopened with create and given back only the saved header, so no records remain.
  return file.open(path_, /*create=*/true, false) && file.writeHeader(*header);
}

bool TransactionCommands::editProperties() {
  TransactionFile file;
  if (!file.open(path_, false, false)) return false;
  const auto header = file.readHeader();
  if (!header) {
    ShowStop(IDS_THIS_IS_NOT_VALID_TRANSACTION_FILE);
    return false;
  }
  TransactionPropertiesDialog dialog(*header);
  if (dialog.DoModal() != fw::kIdOk) return false;
  // seek(0) puts the edited header over the old one at the start of the same open file; account_
  // is left unchanged.
  return file.seek(0) && file.writeHeader(dialog.header());
}

void TransactionCommands::showTransaction() {
  TransactionFile file;
  // If the file cannot be opened, no list dialog is shown.
  if (!file.open(path_, false, false)) return;
  TransactionShowDialog dialog(TransactionViewRows(file.readAllRecords()));
  dialog.DoModal();
}

bool TransactionCommands::checkTransactionAccount(const FtpAccount& current, bool quiet) {
  // With nothing open the result is false, and nothing is closed or shown.
  if (!isOpen()) return false;
  if (account_ == current) return true;
  if (!quiet) {
    fw::ShowMessage(LoadResString(IDS_SERVER_OR_USER_ACCOUNT_HAVE_BEEN_CHANGED_TRANSACTION),
                    LoadResString(IDS_TALLOW), fw::Icon::Information);
  }
  // A different account closes the transaction, so later commands see none open.
  closeTransaction();
  return false;
}

}  // namespace tallow
