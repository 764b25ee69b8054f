/*
 * Turns transaction records into display rows for two lists. For Job Info, each kept record goes
 * to a transfer builder or a local-copy builder. A NotProcessed record gets its full pending rows;
 * any other kept status gets one path row and a "discarded" row. For the report, each file record
 * gives a path row from PathRow and a status row from a table indexed by the numeric status. Texts
 * come from the string table; icons are enum values in the image lists' order.
 */
#include "model/JobRows.h"

#include <iterator>

#include "app/StringTable.h"
#include "model/SizeTimeText.h"

namespace tallow {
namespace {

// --- Job Info ------------------------------------------------------------------

void AddTransferInfoRows(std::vector<JobInfoRow>& rows, const JobRecord& record) {
  // For both directions, firstPath is the FTP side and secondPath the local side; PathRow reads
  // them the same way.
  const bool upload = record.kind == RecordKind::Upload;
  const std::string& ftpPath = record.firstPath;
  const std::string& localPath = record.secondPath;
  // Done and DoneSourceKept were filtered out by the caller, so any other status here means the
  // job ended undone. Only the source is then shown: the local path for an upload, the FTP path
  // for a download.
  if (record.status != RecordStatus::NotProcessed) {
    if (upload) {
      rows.push_back({localPath, JobInfoIcon::UploadLocalPath});
      rows.push_back({LoadResString(IDS_UPLOAD_DISCARDED), JobInfoIcon::Discarded});
    } else {
      rows.push_back({ftpPath, JobInfoIcon::DownloadFtpPath});
      rows.push_back({LoadResString(IDS_DOWNLOAD_DISCARDED), JobInfoIcon::Discarded});
    }
    return;
  }
  // Pending rows go in this order: FTP path, size with "to upload" or "to download", the cut line,
  // the if-newer line, then the local path.
  rows.push_back({ftpPath, upload ? JobInfoIcon::UploadFtpPath : JobInfoIcon::DownloadFtpPath});
  rows.push_back({formatSizeText(static_cast<int64_t>(record.size)) +
                      LoadResString(upload ? IDS_TO_UPLOAD : IDS_TO_DOWNLOAD),
                  upload ? JobInfoIcon::UploadSize : JobInfoIcon::DownloadSize});
  if (record.has(kRemoveSource)) {
    rows.push_back({LoadResString(IDS_CUT_SOURCE_WILL_BE_REMOVED),
                    upload ? JobInfoIcon::UploadCut : JobInfoIcon::DownloadCut});
  }
  if (record.has(kOnlyIfNewer)) {
    rows.push_back({LoadResString(IDS_TRANSFER_IF_NEWER_ONLY),
                    upload ? JobInfoIcon::UploadIfNewer : JobInfoIcon::DownloadIfNewer});
  }
  rows.push_back(
      {localPath, upload ? JobInfoIcon::UploadLocalPath : JobInfoIcon::DownloadLocalPath});
}

void AddLocalCopyInfoRows(std::vector<JobInfoRow>& rows, const JobRecord& record) {
  // kRemoveSource chooses the move wording and icon over the copy ones.
  const bool move = record.has(kRemoveSource);
  const JobInfoIcon icon = move ? JobInfoIcon::Move : JobInfoIcon::Copy;
  if (record.status != RecordStatus::NotProcessed) {
    rows.push_back({record.secondPath, icon});
    rows.push_back(
        {LoadResString(move ? IDS_CUT_DISCARDED : IDS_COPY_DISCARDED), JobInfoIcon::Discarded});
    return;
  }
  // One row holds "Move" or "Copy", the first path, "to" and the second path.
  rows.push_back({LoadResString(move ? IDS_MOVE : IDS_COPY) + record.firstPath +
                      LoadResString(IDS_TO) + record.secondPath,
                  icon});
}

// --- Transaction Report ----------------------------------------------------------

struct StatusRow {
  // String id shown for an upload record with this status; localCopy and download hold the ids for
  // their kinds.
  int upload;
  int localCopy;
  int download;
  ReportIcon icon;
};

// By status 0 to 6.
constexpr StatusRow kStatusRows[] = {
    {IDS_UPLOAD_NOT_PROCESSED, IDS_COPY_NOT_PROCESSED, IDS_DOWNLOAD_NOT_PROCESSED,
     ReportIcon::Warning},
    {IDS_ERROR_UPLOAD_BROKEN, IDS_ERROR_COPY_FAILED, IDS_ERROR_DOWNLOAD_BROKEN, ReportIcon::Error},
    {IDS_UPLOAD_OK, IDS_COPY_OK, IDS_DOWNLOAD_OK, ReportIcon::Done},
    {IDS_UPLOAD_OK_SOURCE_NOT_DELETED, IDS_COPY_OK_SOURCE_NOT_DELETED,
     IDS_DOWNLOAD_OK_SOURCE_NOT_DELETED, ReportIcon::Warning},
    {IDS_ERROR_UPLOAD_FAILED, IDS_ERROR_COPY_FAILED, IDS_ERROR_DOWNLOAD_FAILED, ReportIcon::Error},
    {IDS_DESTINATION_FILE_IS_NEWER_COPY_NOT_PROCESSED,
     IDS_DESTINATION_FILE_IS_NEWER_COPY_NOT_PROCESSED,
     IDS_DESTINATION_FILE_IS_NEWER_COPY_NOT_PROCESSED, ReportIcon::Warning},
    {IDS_DESTINATION_FILE_ALREADY_EXISTS_COPY_NOT_PROCESSED,
     IDS_DESTINATION_FILE_ALREADY_EXISTS_COPY_NOT_PROCESSED,
     IDS_DESTINATION_FILE_ALREADY_EXISTS_COPY_NOT_PROCESSED, ReportIcon::Warning},
};
// Status 2 of a record whose source was to be removed.
constexpr StatusRow kDoneSourceRemovedRow = {IDS_UPLOAD_OK_SOURCE_REMOVED,
                                             IDS_COPY_OK_SOURCE_REMOVED,
                                             IDS_DOWNLOAD_OK_SOURCE_REMOVED, ReportIcon::Done};

// The default branch serves local copies; buildReportRows sends no other kind here.
ReportRow PathRow(const JobRecord& record) {
  switch (record.kind) {
    case RecordKind::Upload:
      return {record.secondPath, ReportIcon::LocalFile};
    case RecordKind::Download:
      return {record.firstPath, ReportIcon::FtpFile};
    default: {
      const bool move = record.has(kRemoveSource);
      return {LoadResString(move ? IDS_REPORT_MOVE : IDS_REPORT_COPY) + record.firstPath +
                  LoadResString(IDS_TO) + record.secondPath,
              move ? ReportIcon::Move : ReportIcon::Copy};
    }
  }
}

void AddStatusRow(std::vector<ReportRow>& rows, const JobRecord& record) {
  const auto status = static_cast<uint32_t>(record.status);
  if (status >= std::size(kStatusRows)) return;  // an unknown status has its path row only
  // Example: a Done download with kRemoveSource shows IDS_DOWNLOAD_OK_SOURCE_REMOVED; without the
  // flag it shows IDS_DOWNLOAD_OK.
  const StatusRow& row = record.status == RecordStatus::Done && record.has(kRemoveSource)
                             ? kDoneSourceRemovedRow
                             : kStatusRows[status];
  // Kinds other than upload and download take the local-copy text.
  const int text = record.kind == RecordKind::Upload     ? row.upload
                   : record.kind == RecordKind::Download ? row.download
                                                         : row.localCopy;
  rows.push_back({LoadResString(text), row.icon});
}

}  // namespace

std::vector<JobInfoRow> buildJobInfoRows(const std::vector<JobRecord>& records) {
  std::vector<JobInfoRow> rows;
  for (const JobRecord& record : records) {
    // Schemes and finished records are skipped; records of any other kind pass this test but get
    // no rows below.
    if (record.has(kScheme) || record.status == RecordStatus::Done ||
        record.status == RecordStatus::DoneSourceKept) {
      continue;
    }
    if (record.kind == RecordKind::Upload || record.kind == RecordKind::Download) {
      AddTransferInfoRows(rows, record);
    } else if (record.kind == RecordKind::LocalCopy) {
      AddLocalCopyInfoRows(rows, record);
    }
  }
  return rows;
}

std::vector<ReportRow> buildReportRows(const std::vector<JobRecord>& records) {
  std::vector<ReportRow> rows;
  for (const JobRecord& record : records) {
    const RecordKind kind = record.kind;
    // Unlike buildJobInfoRows, which skips unknown kinds, this loop stops at the first one, so
    // records after it give no rows.
    if (kind != RecordKind::Upload && kind != RecordKind::Download &&
        kind != RecordKind::LocalCopy && kind != RecordKind::FtpToFtp) {
      break;
    }
    // FTP-to-FTP records and schemes are skipped without ending the list.
    if (kind == RecordKind::FtpToFtp || record.has(kScheme)) continue;
    // The path row always comes first; a status outside the table adds nothing after it.
    rows.push_back(PathRow(record));
    AddStatusRow(rows, record);
  }
  return rows;
}

}  // namespace tallow
