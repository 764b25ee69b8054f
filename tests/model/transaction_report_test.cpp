/*
 * Tests the report text helpers. ReportTimeLine formats a tm into a labelled time line,
 * ReportRecordLines turns job records into per-record text, and AppendToReport adds a block to a
 * report file. The expected strings pin the exact format, CRLF line ends included.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

#include "model/TransactionReport.h"
#include "tests/support/TempFolder.h"

namespace tallow {
namespace {

TEST(TransactionReportTest, TimeLinesAreNotZeroPadded) {
  std::tm t{};
  t.tm_year = 2026 - 1900;
  t.tm_mon = 2;
  t.tm_mday = 7;
  t.tm_hour = 9;
  t.tm_min = 5;
  t.tm_sec = 0;
  // tm_mon counts from 0 and tm_year from 1900, so 2 and 126 print as 3 and 2026; no field is
  // zero-padded.
  EXPECT_EQ(ReportTimeLine("START", t), "START: 2026/3/7 9:5:0 (y/m/d h:m:s)\r\n");
  t.tm_hour = 23;
  t.tm_min = 59;
  t.tm_sec = 58;
  EXPECT_EQ(ReportTimeLine("END", t), "END: 2026/3/7 23:59:58 (y/m/d h:m:s)\r\n");
}

TEST(TransactionReportTest, RecordLinesFollowDirectionAndStatus) {
  const struct {
    RecordKind kind;
    RecordStatus status;
    const char* expected;
  } cases[] = {
      {RecordKind::Upload, RecordStatus::NotProcessed, "FILE UPLOAD: L\r\n    Upload Not Processed!\r\n"},
      {RecordKind::Upload, RecordStatus::Broken, "FILE UPLOAD: L\r\n    ERROR: Upload broken!\r\n"},
      {RecordKind::Upload, RecordStatus::Done, "FILE UPLOAD: L\r\n    Upload OK\r\n"},
      {RecordKind::Upload, RecordStatus::DoneSourceKept,
       "FILE UPLOAD: L\r\n    Upload OK, Source not deleted!\r\n"},
      {RecordKind::Upload, RecordStatus::Failed, "FILE UPLOAD: L\r\n    ERROR: Upload Failed!\r\n"},
      {RecordKind::Upload, RecordStatus::Skipped, "FILE UPLOAD: L\r\n\r\n"},
      {RecordKind::Download, RecordStatus::Done, "FILE DOWNLOAD: R\r\n    Download OK\r\n"},
      {RecordKind::Download, RecordStatus::Failed, "FILE DOWNLOAD: R\r\n    ERROR: Download Failed!\r\n"},
      {RecordKind::Download, RecordStatus::DestinationNewer,
       "FILE DOWNLOAD: R\r\n    Destination file is newer! Copy not processed.\r\n"},
      {RecordKind::LocalCopy, RecordStatus::Done, ""},
  };
  // Upload lines show secondPath (L) and download lines firstPath (R). A Skipped record prints its
  // path line and an empty line, and a local copy prints nothing.
  for (const auto& c : cases) {
    JobRecord record;
    record.kind = c.kind;
    record.firstPath = "R";
    record.secondPath = "L";
    record.status = c.status;
    EXPECT_EQ(ReportRecordLines({record}), c.expected) << static_cast<int>(c.kind);
  }
}

TEST(TransactionReportTest, SchemeRecordsAreLeftOutAndPathsKeepTheirLowBytes) {
  JobRecord scheme;
  scheme.kind = RecordKind::Upload;
  scheme.flags = kScheme;
  JobRecord upload;
  upload.kind = RecordKind::Upload;
  upload.secondPath = "\\Docs\\caf\xC3\xA9.txt";  // é is U+00E9: one byte, 0xE9
  upload.status = RecordStatus::Done;
  // The scheme record adds no lines, so only the upload appears.
  EXPECT_EQ(ReportRecordLines({scheme, upload}), "FILE UPLOAD: \\Docs\\caf\xE9.txt\r\n    Upload OK\r\n");
}

// Two runs append two blocks: the file is never truncated.
TEST(TransactionReportTest, AppendsWithoutTruncating) {
  test::Sandbox sandbox;
  ASSERT_TRUE(AppendToReport("\\t.ftx.txt", "START: a\r\n"));
  ASSERT_TRUE(AppendToReport("\\t.ftx.txt", "START: b\r\n"));
  std::ifstream file(sandbox.Device("t.ftx.txt"), std::ios::binary);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(file), {}), "START: a\r\nSTART: b\r\n");
  // Appending fails when the folder does not exist.
  EXPECT_FALSE(AppendToReport("\\missing\\t.ftx.txt", "x"));
}

}  // namespace
}  // namespace tallow
