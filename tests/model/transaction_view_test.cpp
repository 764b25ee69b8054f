#include <gtest/gtest.h>

#include <vector>

#include "model/TransactionView.h"

namespace tallow {
namespace {

JobRecord Record(RecordKind kind, const char* first, const char* second, RecordFlags flags = 0) {
  JobRecord record;
  record.kind = kind;
  record.firstPath = first;
  record.secondPath = second;
  record.flags = flags;
  return record;
}

// A recorded upload scheme with its name record, a cut download file marked
// "only if newer", a local copy and a server-to-server record (not listed),
// then the end marker, after which nothing more is listed.
TEST(TransactionViewTest, ListsUploadsAndDownloadsWithTheirEntryTexts) {
  const std::vector<JobRecord> records = {
      Record(RecordKind::Upload, "\\Docs", "pub", kScheme),
      Record(RecordKind::Upload, "Docs", "", kSchemeNameFlags),
      Record(RecordKind::LocalCopy, "\\a", "\\b"),
      Record(RecordKind::Download, "pub/a.txt", "\\In\\a.txt", kOnlyIfNewer | kRemoveSource),
      Record(RecordKind::FtpToFtp, "x", "y"),
      Record(RecordKind::Upload, "pub/b.txt", "\\Docs\\b.txt"),
      Record(RecordKind::EndMarker, "", "", kEndMarkerFlags),
      Record(RecordKind::Upload, "pub/after.txt", "\\after.txt"),
  };
  const auto rows = TransactionViewRows(records);
  ASSERT_EQ(rows.size(), 3u);

  EXPECT_EQ(rows[0].shownPath, "pub");
  EXPECT_EQ(rows[0].icon, TransactionIcon::LocalFolder);
  EXPECT_EQ(rows[0].action, "LOCAL Dir. to FTP");
  EXPECT_EQ(rows[0].from, "\\Docs");
  EXPECT_EQ(rows[0].to, "pub");
  EXPECT_EQ(rows[0].copy, "Always");
  EXPECT_EQ(rows[0].removeOriginal, "No");

  EXPECT_EQ(rows[1].shownPath, "pub/a.txt");
  EXPECT_EQ(rows[1].icon, TransactionIcon::FtpFileNewer);
  EXPECT_EQ(rows[1].action, "FTP File to LOCAL");
  EXPECT_EQ(rows[1].from, "pub/a.txt");
  EXPECT_EQ(rows[1].to, "\\In\\a.txt");
  EXPECT_EQ(rows[1].copy, "If Newer");
  EXPECT_EQ(rows[1].removeOriginal, "Yes");

  // An upload file record names the server path first: From is the local side.
  EXPECT_EQ(rows[2].shownPath, "\\Docs\\b.txt");
  EXPECT_EQ(rows[2].icon, TransactionIcon::LocalFile);
  EXPECT_EQ(rows[2].action, "LOCAL File to FTP");
  EXPECT_EQ(rows[2].from, "\\Docs\\b.txt");
  EXPECT_EQ(rows[2].to, "pub/b.txt");
}

}  // namespace
}  // namespace tallow
