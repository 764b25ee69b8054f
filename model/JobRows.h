#pragma once
// The rows of the two job lists: "Additional  Info" (what a job still has to
// do) and "Transaction Report" (what happened to every file). A dialog reads
// the records (TransactionFile::readAllRecords) and shows these rows in a
// one-column list, each with the image its icon names.
#include <string>
#include <vector>

#include "model/TransactionRecord.h"

namespace tallow {

// Image list of the Job Info dialog, in this order; the list holds fourteen
// images of which these thirteen are used.
enum class JobInfoIcon {
  UploadFtpPath,
  UploadLocalPath,
  DownloadFtpPath,
  DownloadLocalPath,
  UploadSize,
  DownloadSize,
  UploadCut,
  DownloadCut,
  UploadIfNewer,
  DownloadIfNewer,
  Discarded,
  Move,
  Copy,
};
inline constexpr int kJobInfoImageCount = 14;

// Image list of the report dialog, in this order.
enum class ReportIcon { FtpFile, LocalFile, Done, Error, Warning, Move, Copy };

template <typename Icon>
struct JobListRow {
  std::string text;
  Icon icon;
  bool operator==(const JobListRow&) const = default;
};
using JobInfoRow = JobListRow<JobInfoIcon>;
using ReportRow = JobListRow<ReportIcon>;

// Pending records in full (paths, size, cut and only-if-newer lines), records
// that ended without being done as "discarded"; done records, schemes and
// kinds other than upload, download and local copy give no rows.
std::vector<JobInfoRow> buildJobInfoRows(const std::vector<JobRecord>& records);

// A path row and a status row per file record. Schemes and FTP-to-FTP records
// give no rows; the first record of any other unknown kind (the end marker
// among them) ends the list.
std::vector<ReportRow> buildReportRows(const std::vector<JobRecord>& records);

}  // namespace tallow
