/*
 * Turns job records into the rows of the transaction view. TransactionViewRows walks the records
 * once and, for each upload or download, picks the shown path, an icon from IconOf and the dialog
 * texts. An upload scheme and an upload file record differ in which of their two paths is the
 * source.
 */
#include "model/TransactionView.h"

#include "app/StringTable.h"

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
    // These kinds are passed over without ending the list, unlike an unknown kind below.
    if (record.kind == RecordKind::LocalCopy || record.kind == RecordKind::FtpToFtp) continue;
    const bool upload = record.kind == RecordKind::Upload;
    // An unknown kind stops the loop, so no record after it is shown.
    if (!upload && record.kind != RecordKind::Download) break;
    const bool scheme = record.has(kScheme);
    TransactionViewRow row;
    row.shownPath = upload ? record.secondPath : record.firstPath;
    row.icon = IconOf(upload, scheme, record.has(kOnlyIfNewer));
    if (upload) {
      row.action = scheme ? LoadResString(IDS_LOCAL_DIR_TO_FTP) : LoadResString(IDS_LOCAL_FILE_TO_FTP);
      // A scheme names the local folder first; a file record the server path.
      row.from = scheme ? record.firstPath : record.secondPath;
      row.to = scheme ? record.secondPath : record.firstPath;
    } else {
      row.action = scheme ? LoadResString(IDS_FTP_DIR_TO_LOCAL) : LoadResString(IDS_FTP_FILE_TO_LOCAL);
      row.from = record.firstPath;
      row.to = record.secondPath;
    }
    // Copy and Remove Original follow the record's own flags, not the header's options.
    row.copy = record.has(kOnlyIfNewer) ? LoadResString(IDS_IF_NEWER) : LoadResString(IDS_ALWAYS);
    row.removeOriginal = record.has(kRemoveSource) ? LoadResString(IDS_YES) : LoadResString(IDS_NO);
    rows.push_back(std::move(row));
  }
  return rows;
}

}  // namespace tallow
