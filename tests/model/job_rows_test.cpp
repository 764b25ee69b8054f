/*
 * Checks the two row builders for job records. buildJobInfoRows lists pending work and discarded
 * records. buildReportRows reports each record's outcome after a run. Small factories make records
 * with fixed paths so the expected rows can quote them. Table-driven tests pass each record alone
 * and compare the whole ordered row vector with ElementsAreArray. Two more tests feed mixed
 * sequences to show which kinds give no rows and where each builder stops.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "model/JobRows.h"

namespace tallow {
namespace {

using ::testing::ElementsAreArray;
using S = RecordStatus;

JobRecord Upload(S status, RecordFlags flags = 0, uint64_t size = 0) {
  return {RecordKind::Upload, "/ftp/u", "\\loc\\u", size, status, flags};
}
JobRecord Download(S status, RecordFlags flags = 0, uint64_t size = 0) {
  return {RecordKind::Download, "/ftp/d", "\\loc\\d", size, status, flags};
}
// A local copy takes no size. Its source \\a and destination \\b appear in rows as COPY:\\a TO
// \\b, or as MOVE: once kRemoveSource is set.
JobRecord LocalCopy(S status, RecordFlags flags = 0) {
  return {RecordKind::LocalCopy, "\\a", "\\b", 0, status, flags};
}
// The end marker pairs kEndMarkerFlags with a NotProcessed status. It is expected to yield no row
// of its own in either builder.
JobRecord EndMarker() {
  return {RecordKind::EndMarker, "", "", 0, S::NotProcessed, kEndMarkerFlags};
}

// --- Job Info ----------------------------------------------------------------------

TEST(JobRowsTest, JobInfoRowsPerRecord) {
  using I = JobInfoIcon;
  // what labels a failing case in the test output. rows is the complete ordered list expected for
  // that single record, so an extra or missing row fails the case.
  struct Case {
    const char* what;
    JobRecord record;
    std::vector<JobInfoRow> rows;
  } cases[] = {
      {"pending cut upload, newer only",
       Upload(S::NotProcessed, kRemoveSource | kOnlyIfNewer, 1536),
       {{"/ftp/u", I::UploadFtpPath},
        {"1.5 Kb to Upload", I::UploadSize},
        {"CUT: SOURCE WILL BE REMOVED", I::UploadCut},
        {"Transfer if newer only", I::UploadIfNewer},
        {"\\loc\\u", I::UploadLocalPath}}},
      {"pending download",
       Download(S::NotProcessed, 0, 0),
       {{"/ftp/d", I::DownloadFtpPath},
        {"0  to Download", I::DownloadSize},
        {"\\loc\\d", I::DownloadLocalPath}}},
      {"pending cut download",
       Download(S::NotProcessed, kRemoveSource, 1048576),
       {{"/ftp/d", I::DownloadFtpPath},
        {"1.0 Mb to Download", I::DownloadSize},
        {"CUT: SOURCE WILL BE REMOVED", I::DownloadCut},
        {"\\loc\\d", I::DownloadLocalPath}}},
      {"pending copy", LocalCopy(S::NotProcessed), {{"COPY:\\a TO \\b", I::Copy}}},
      {"pending move", LocalCopy(S::NotProcessed, kRemoveSource), {{"MOVE:\\a TO \\b", I::Move}}},
      {"failed upload",
       Upload(S::Failed),
       {{"\\loc\\u", I::UploadLocalPath}, {"Upload discarded", I::Discarded}}},
      {"skipped download",
       Download(S::Skipped),
       {{"/ftp/d", I::DownloadFtpPath}, {"Download discarded", I::Discarded}}},
      {"broken move",
       LocalCopy(S::Broken, kRemoveSource),
       {{"\\b", I::Move}, {"Cut discarded", I::Discarded}}},
      {"newer destination of a copy",
       LocalCopy(S::DestinationNewer),
       {{"\\b", I::Copy}, {"Copy discarded", I::Discarded}}},
      {"done", Upload(S::Done), {}},
      {"done, source kept", Download(S::DoneSourceKept), {}},
      {"scheme", Upload(S::NotProcessed, kScheme), {}},
      {"end marker", EndMarker(), {}},
      {"FTP to FTP", {RecordKind::FtpToFtp, "/a", "/b", 0, S::NotProcessed, 0}, {}},
  };
  for (const Case& c : cases) {
    // Size text divides by 1024, so 1536 bytes gives 1.5 Kb and 1048576 gives 1.0 Mb. A size of 0
    // gets an empty unit, which leaves two blanks before "to".
    EXPECT_THAT(buildJobInfoRows({c.record}), ElementsAreArray(c.rows)) << c.what;
  }
}

// Only the copy after the marker is expected. The marker neither stops the info list nor adds a
// row, unlike in the report below.
TEST(JobRowsTest, JobInfoListsWhatFollowsTheEndMarkerOfARun) {
  // During a transaction run the expanded records lie after the marker.
  const auto rows = buildJobInfoRows({Download(S::Done), EndMarker(), LocalCopy(S::NotProcessed)});
  EXPECT_THAT(rows, ElementsAreArray<JobInfoRow>({{"COPY:\\a TO \\b", JobInfoIcon::Copy}}));
}

// --- Transaction Report --------------------------------------------------------------

TEST(JobRowsTest, ReportRowsPerKindAndStatus) {
  using R = ReportIcon;
  // The file row names the local path for uploads and the remote path for downloads. Local copies
  // switch from COPY to MOVE whenever kRemoveSource is set, whatever the status.
  const ReportRow upload{"\\loc\\u", R::LocalFile};
  const ReportRow download{"/ftp/d", R::FtpFile};
  const ReportRow copy{"COPY: \\a TO \\b", R::Copy};
  const ReportRow move{"MOVE: \\a TO \\b", R::Move};
  // DestinationNewer and Skipped give these same two warnings for all three kinds. Like every
  // status line, each is indented by four blanks.
  const char* const newer = "    Destination file is newer! Copy not processed.";
  const char* const exists = "    Destination file already exists! Copy not processed.";
  struct Case {
    JobRecord record;
    std::vector<ReportRow> rows;
  } cases[] = {
      {Upload(S::NotProcessed), {upload, {"    Upload Not Processed!", R::Warning}}},
      {Upload(S::Broken), {upload, {"    ERROR: Upload broken!", R::Error}}},
      {Upload(S::Done), {upload, {"    Upload OK", R::Done}}},
      {Upload(S::Done, kRemoveSource), {upload, {"    Upload OK, source removed", R::Done}}},
      {Upload(S::DoneSourceKept, kRemoveSource),
       {upload, {"    Upload OK, Source not deleted!", R::Warning}}},
      {Upload(S::Failed), {upload, {"    ERROR: Upload Failed!", R::Error}}},
      {Upload(S::DestinationNewer), {upload, {newer, R::Warning}}},
      {Upload(S::Skipped), {upload, {exists, R::Warning}}},
      {Download(S::NotProcessed), {download, {"    Download Not Processed!", R::Warning}}},
      {Download(S::Broken), {download, {"    ERROR: Download broken!", R::Error}}},
      {Download(S::Done), {download, {"    Download OK", R::Done}}},
      {Download(S::Done, kRemoveSource), {download, {"    Download OK, source removed", R::Done}}},
      {Download(S::DoneSourceKept),
       {download, {"    Download OK, Source not deleted!", R::Warning}}},
      {Download(S::Failed), {download, {"    ERROR: Download Failed!", R::Error}}},
      {Download(S::DestinationNewer), {download, {newer, R::Warning}}},
      {Download(S::Skipped), {download, {exists, R::Warning}}},
      {LocalCopy(S::NotProcessed), {copy, {"    Copy not Processed!", R::Warning}}},
      {LocalCopy(S::Broken), {copy, {"    ERROR: Copy Failed!", R::Error}}},
      {LocalCopy(S::Done), {copy, {"    Copy OK", R::Done}}},
      {LocalCopy(S::Done, kRemoveSource), {move, {"    Copy OK, source removed", R::Done}}},
      {LocalCopy(S::DoneSourceKept, kRemoveSource),
       {move, {"    Copy OK, Source not deleted!", R::Warning}}},
      {LocalCopy(S::Failed), {copy, {"    ERROR: Copy Failed!", R::Error}}},
      {LocalCopy(S::DestinationNewer), {copy, {newer, R::Warning}}},
      {LocalCopy(S::Skipped, kRemoveSource), {move, {exists, R::Warning}}},
      {Upload(static_cast<S>(7)), {upload}},
  };
  // The last case casts a raw number to a status outside the named ones. It still expects the file
  // row but no status line after it.
  for (const Case& c : cases) {
    EXPECT_THAT(buildReportRows({c.record}), ElementsAreArray(c.rows))
        << static_cast<int>(c.record.kind) << " status " << static_cast<int>(c.record.status);
  }
}

TEST(JobRowsTest, ReportPassesOverSchemesAndFtpToFtpAndEndsAtAnUnknownKind) {
  // Scheme and FtpToFtp records give no rows and the listing goes past them. The end marker stops
  // it, so the done upload after the marker is not reported.
  const auto rows = buildReportRows({
      Upload(S::NotProcessed, kScheme),
      {RecordKind::FtpToFtp, "/a", "/b", 0, S::Done, 0},
      Download(S::Done),
      EndMarker(),
      Upload(S::Done),
  });
  EXPECT_THAT(rows, ElementsAreArray<ReportRow>(
                        {{"/ftp/d", ReportIcon::FtpFile}, {"    Download OK", ReportIcon::Done}}));
  // When the first record has a kind cast from a raw number, nothing comes out, not even the done
  // download after it.
  EXPECT_TRUE(
      buildReportRows({{static_cast<RecordKind>(0x33), "a", "b", 0, S::Done, 0}, Download(S::Done)})
          .empty());
}

}  // namespace
}  // namespace tallow
