#include "model/TransactionView.h"

namespace tallow {

namespace {

TransactionIcon IconOf(bool upload, bool scheme, bool onlyIfNewer) {
  // An upload's side is local, a download's the server's.
  int icon = scheme ? (upload ? 3 : 2) : (upload ? 1 : 0);
  if (onlyIfNewer) icon += 4;
  return static_cast<TransactionIcon>(icon);
}

}  // namespace

std::vector<TransactionViewRow> TransactionViewRows(const std::vector<JobRecord>& records) {
  std::vector<TransactionViewRow> rows;
  for (const JobRecord& record : records) {
    if (record.has(kSchemeName)) continue;
    if (record.kind == RecordKind::LocalCopy || record.kind == RecordKind::FtpToFtp) continue;
    const bool upload = record.kind == RecordKind::Upload;
    if (!upload && record.kind != RecordKind::Download) break;
    const bool scheme = record.has(kScheme);
    TransactionViewRow row;
    row.shownPath = upload ? record.secondPath : record.firstPath;
    row.icon = IconOf(upload, scheme, record.has(kOnlyIfNewer));
    if (upload) {
      row.action = scheme ? "LOCAL Dir. to FTP" : "LOCAL File to FTP";
      // A scheme names the local folder first; a file record the server path.
      row.from = scheme ? record.firstPath : record.secondPath;
      row.to = scheme ? record.secondPath : record.firstPath;
    } else {
      row.action = scheme ? "FTP Dir. to LOCAL" : "FTP File to LOCAL";
      row.from = record.firstPath;
      row.to = record.secondPath;
    }
    row.copy = record.has(kOnlyIfNewer) ? "If Newer" : "Always";
    row.removeOriginal = record.has(kRemoveSource) ? "Yes" : "No";
    rows.push_back(std::move(row));
  }
  return rows;
}

}  // namespace tallow
