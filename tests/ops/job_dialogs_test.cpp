// The job lists, "&View Job Report..." and the clipboard view, run on the
// headless backend.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <iterator>
#include <utility>

#include "fw/Backend.h"
#include "fw/ScopedBackend.h"
#include "fw/headless/HeadlessBackend.h"
#include "model/JobRows.h"
#include "ops/ClipboardContentDialog.h"
#include "ops/JobInfoDialog.h"
#include "ops/TransactionReportDialog.h"
#include "ops/ViewJobReport.h"
#include "tests/support/TempFolder.h"

namespace tallow {
namespace {

using ::testing::ElementsAreArray;
using ::testing::IsEmpty;
using Row = std::pair<std::string, int>;  // text, image index

// The rows with the pictures the list control shows beside them.
std::vector<Row> Rows(const IconListDialog& dialog) {
  // The rows are collected as text paired with image index, so a single ElementsAreArray match
  // checks both the wording and the icon of every row, in order. A dialog with zero rows gives an
  // empty vector.
  std::vector<Row> rows;
  for (int i = 0; i < dialog.rowCount(); ++i)
    rows.emplace_back(dialog.rowText(i), dialog.rowImage(i));
  return rows;
}

// Each test gets a fresh sandbox for the job file and its own headless backend. useBackend_ is
// declared after ui, so it is built after ui and destroyed before it, and dialogs run modally
// against ui without a display.
class JobDialogsTest : public ::testing::Test {
 protected:
  // The job file of a paste that ran partly: a pending cut upload, a done
  // download, a failed move and a scheme record.
  void WriteJobFile(TransactionFile& job) {
    ASSERT_TRUE(job.openJobFile(true, false));
    ASSERT_TRUE(job.writeHeader({"l", "l", "l", 0}));
    ASSERT_TRUE(
        job.writeRecord(RecordKind::Upload, "/pub/u.txt", "docs\\u.txt", 1536, kRemoveSource));
    ASSERT_TRUE(job.writeRecord(RecordKind::Download, "/pub/d.txt", "docs\\d.txt", 10, 0));
    // setStatus marks the record written just before it. That is why the download reads "Download
    // OK", the local copy reads "Copy Failed!", and the upload, left unmarked, reads "Not
    // Processed!".
    ASSERT_TRUE(job.setStatus(RecordStatus::Done));
    ASSERT_TRUE(job.writeRecord(RecordKind::LocalCopy, "a\\x", "b\\x", 0, kRemoveSource));
    ASSERT_TRUE(job.setStatus(RecordStatus::Failed));
    // The scheme record gives no row in either dialog: both expected lists end with rows for the
    // move.
    ASSERT_TRUE(job.writeRecord(RecordKind::Download, "/pub/scheme", "s", 0, kScheme));
  }

  // icon turns a ReportIcon into the int image index that the list control stores for a row.
  static int icon(ReportIcon i) { return static_cast<int>(i); }
  // In the report, each record gives a path row and then an indented status row. Uploads show the
  // local path and downloads the FTP path. A LocalCopy record with kRemoveSource reads as a MOVE
  // from source to destination.
  const std::vector<Row> reportRows = {
      {"docs\\u.txt", icon(ReportIcon::LocalFile)},
      {"    Upload Not Processed!", icon(ReportIcon::Warning)},
      {"/pub/d.txt", icon(ReportIcon::FtpFile)},
      {"    Download OK", icon(ReportIcon::Done)},
      {"MOVE: a\\x TO b\\x", icon(ReportIcon::Move)},
      {"    ERROR: Copy Failed!", icon(ReportIcon::Error)},
  };

  // In the job info, only the unprocessed upload shows in full: its FTP path, its size (1536 /
  // 1024 = 1.5 Kb), its cut notice and its local path. The done download is left out, and the
  // failed move shows only its destination with "Cut discarded".
  const std::vector<Row> jobInfoRows = {
      {"/pub/u.txt", static_cast<int>(JobInfoIcon::UploadFtpPath)},
      {"1.5 Kb to Upload", static_cast<int>(JobInfoIcon::UploadSize)},
      {"CUT: SOURCE WILL BE REMOVED", static_cast<int>(JobInfoIcon::UploadCut)},
      {"docs\\u.txt", static_cast<int>(JobInfoIcon::UploadLocalPath)},
      {"b\\x", static_cast<int>(JobInfoIcon::Move)},
      {"Cut discarded", static_cast<int>(JobInfoIcon::Discarded)},
  };

  test::Sandbox sandbox;
  fw::headless::HeadlessBackend ui;
  fw::ScopedBackend useBackend_{ui};
};

TEST_F(JobDialogsTest, JobInfoListsWhatIsLeftToDo) {
  TransactionFile job;
  WriteJobFile(job);
  JobInfoDialog dialog(job);
  dialog.DoModal();

  // The caption is compared exactly, including the double space.
  EXPECT_EQ(dialog.caption(), "Additional  Info");
  EXPECT_EQ(dialog.dialogTemplate().controls[0].text, "Files from the list will be up/downloaded");
  EXPECT_EQ(dialog.images().size(), static_cast<size_t>(kJobInfoImageCount));
  EXPECT_THAT(Rows(dialog), ElementsAreArray(jobInfoRows));
}

TEST_F(JobDialogsTest, ReportListsWhatHappenedToEveryFile) {
  TransactionFile job;
  WriteJobFile(job);
  TransactionReportDialog dialog(job);
  dialog.DoModal();

  EXPECT_EQ(dialog.caption(), "Transaction Report");
  EXPECT_EQ(dialog.dialogTemplate().controls[0].text, "Last transaction detailed report");
  // Each row kind draws the picture registered for it.
  const std::pair<ReportIcon, int> pictures[] = {
      {ReportIcon::FtpFile, kListIconFtpFile}, {ReportIcon::LocalFile, kListIconLocalFile},
      {ReportIcon::Done, kListIconDone},       {ReportIcon::Error, kListIconError},
      {ReportIcon::Warning, kListIconWarning}, {ReportIcon::Move, kListIconCut},
      {ReportIcon::Copy, kListIconCopy}};
  // The size is asserted first so that indexing images() by each icon below stays in range. Move
  // draws the cut picture, and Copy has a picture even though no row here uses it.
  ASSERT_EQ(dialog.images().size(), std::size(pictures));
  for (const auto& [row, resource] : pictures)
    EXPECT_EQ(dialog.images()[icon(row)], fw::ImageSource(fw::ResourceIcon{resource})) << resource;
  EXPECT_THAT(Rows(dialog), ElementsAreArray(reportRows));
}

TEST_F(JobDialogsTest, ViewJobReportShowsTheJobFileAndClosesIt) {
  {
    // The inner scope closes this TransactionFile before ViewJobReport opens the job file on its
    // own.
    TransactionFile job;
    WriteJobFile(job);
  }
  std::vector<Row> shown;
  // The script runs when the "Transaction Report" dialog opens. It copies the rows out, then
  // presses OK so that ViewJobReport can return.
  ui.ScriptDialog("Transaction Report", [&](fw::Dialog& d) {
    shown = Rows(dynamic_cast<IconListDialog&>(d));
    d.UserPress(fw::kIdOk);
  });
  ViewJobReport();
  EXPECT_THAT(shown, ElementsAreArray(reportRows));

  // Without a job file the list is empty, and an empty job file is left.
  std::filesystem::remove(TransactionFile::jobFilePath());
  ViewJobReport();
  // ui.dialogs() keeps every dialog shown, so index 1 is the one from the second call, made with
  // the job file removed.
  ASSERT_EQ(ui.dialogs().size(), 2u);
  EXPECT_THAT(ui.dialogs()[1].controls.at(IconListDialog::kList).rows, IsEmpty());
  EXPECT_TRUE(std::filesystem::exists(TransactionFile::jobFilePath()));
  // A missing job file must show no message box; the empty list is the only sign of it.
  EXPECT_THAT(ui.messages(), IsEmpty());
}

TEST_F(JobDialogsTest, ClipboardViewHeadsTheEntriesWithTheOperation) {
  using D = ClipboardContentDialog;
  Clipboard clipboard;
  clipboard.add("a.txt", "docs\\a.txt", kLocalFile);
  clipboard.add("pub", "pub", kFtpFolder);
  clipboard.add("short", "short", kLocalShortcut);  // not shown
  clipboard.add("x", "pub/x", kFtpFile);
  clipboard.add("docs", "docs", kLocalFolder);
  // The shortcut is dropped, and the other entries keep their insertion order. Each shows its full
  // path, not its name.
  const std::vector<Row> entries = {{"docs\\a.txt", D::kLocalFileImage},
                                    {"pub", D::kFtpFolderImage},
                                    {"pub/x", D::kFtpFileImage},
                                    {"docs", D::kLocalFolderImage}};
  // The flags pick the header row. Plain gives COPY, cutMode gives CUT, and a deletion dialog (run
  // here with cutMode on) gives DELETE.
  struct Case {
    bool cut;
    bool deletion;
    Row header;
  } cases[] = {{false, false, {"COPY:", D::kCopyImage}},
               {true, false, {"CUT:", D::kCutImage}},
               {true, true, {"DELETE:", D::kDeleteImage}}};
  for (const Case& c : cases) {
    clipboard.cutMode = c.cut;
    // A new dialog is built for each case, because cutMode is read from the clipboard at that
    // point.
    D dialog(clipboard, c.deletion);
    dialog.DoModal();
    std::vector<Row> expected = {c.header};
    expected.insert(expected.end(), entries.begin(), entries.end());
    EXPECT_THAT(Rows(dialog), ElementsAreArray(expected));
    EXPECT_EQ(dialog.caption(), "Clipboard Content");
  }
  // The image list in its order: local file, FTP file, FTP folder, local
  // folder, cut, copy, delete; each index draws the picture registered for it.
  const std::pair<int, int> pictures[] = {{D::kLocalFileImage, kListIconLocalFile},
                                          {D::kFtpFileImage, kListIconFtpFile},
                                          {D::kFtpFolderImage, kListIconFtpFolder},
                                          {D::kLocalFolderImage, kListIconLocalFolder},
                                          {D::kCutImage, kListIconCut},
                                          {D::kCopyImage, kListIconCopy},
                                          {D::kDeleteImage, kListIconDelete}};
  // The image list is checked on a dialog that has not been run, so it must already be filled by
  // the constructor.
  D dialog(clipboard, false);
  ASSERT_EQ(dialog.images().size(), std::size(pictures));
  for (int i = 0; i < static_cast<int>(std::size(pictures)); ++i) {
    // Each image constant must equal its position, so the constants can be used directly as
    // image-list indices.
    EXPECT_EQ(pictures[i].first, i);
    EXPECT_EQ(dialog.images()[i], fw::ImageSource(fw::ResourceIcon{pictures[i].second})) << i;
  }

  clipboard.clear();  // as after a paste: only the header is left
  clipboard.cutMode = false;
  // With no entries the list still holds the operation header.
  D empty(clipboard, false);
  empty.DoModal();
  EXPECT_THAT(Rows(empty), ElementsAreArray(std::vector<Row>{{"COPY:", D::kCopyImage}}));
}

}  // namespace
}  // namespace tallow
