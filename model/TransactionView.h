#pragma once
// What "&Show Transaction" lists of a transaction file: one row per stored
// upload or download (a recorded folder or a file), with its icon and the
// texts of the "Transaction Entry" dialog.
#include <string>
#include <vector>

#include "model/TransactionRecord.h"

namespace tallow {

// Icons of the view's small image list, in its order.
enum class TransactionIcon {
  FtpFile, LocalFile, FtpFolder, LocalFolder,
  FtpFileNewer, LocalFileNewer, FtpFolderNewer, LocalFolderNewer,
};

struct TransactionViewRow {
  std::string shownPath;  // an upload's second path, a download's first
  TransactionIcon icon = TransactionIcon::FtpFile;
  // The "Transaction Entry" boxes.
  std::string action;  // "Action:"
  std::string from;    // "From:"
  std::string to;      // "To:"
  std::string copy;    // "Copy:"
  std::string removeOriginal;  // "Remove Original:"
};

// The rows of the records in file order: name records, local copies and
// server-to-server records are passed over; any other kind ends the list.
std::vector<TransactionViewRow> TransactionViewRows(const std::vector<JobRecord>& records);

}  // namespace tallow
