/*
 * Runs the upload and download records of the job file in a modal progress window. Run reads the
 * records in order, marks each Broken before its transfer and writes the final status back in
 * place, so an interrupted run leaves a record that recovery mode resumes. FileTransfer reports
 * bytes through `progress`, whose onRefresh calls UpdateProgress to refresh the bars, texts and
 * animation and to let mouse events through for Cancel. The animation frame and the last seconds
 * value live in a function static that outlasts each window.
 */
#include "ops/CTransferDlg.h"

#include <algorithm>

#include "app/OperationScope.h"
#include "app/StringTable.h"
#include "ftp/FileTransfer.h"
#include "fw/Backend.h"
#include "model/SizeTimeText.h"
#include "ops/JobInfoDialog.h"
#include "platform/FileOps.h"

namespace tallow {
namespace {

// Kept for the whole run of the program, as the animation and the seconds
// tick carry on from one job to the next.
struct WindowMemory {
  int frame = 0;  // 0 to 7; frames 6 and 7 are a pause
  int64_t lastSeconds = -1;
};
WindowMemory& Memory() {
  // A function-local static is created on first use and lasts until the program ends.
  static WindowMemory memory;
  return memory;
}

// The picture control of animation frames 0 to 5.
constexpr int kFrameIcons[6] = {178, 174, 175, 176, 177, 178};

fw::ImageSource FramePicture(int icon) {
  // 178 is the rest frame; 174 to 177 move the page across.
  if (icon == 178) return fw::DrawnIcon::Transfer0;
  // Icons 174 to 177 map to consecutive drawn icons starting at Transfer1, so 176 gives Transfer1
  // + 2.
  return static_cast<fw::DrawnIcon>(static_cast<int>(fw::DrawnIcon::Transfer1) + icon - 174);
}

fw::DialogTemplate TransferTemplate() {
  using D = CTransferDlg;
  fw::DialogTemplate t{"", {}};
  auto& c = t.controls;
  c.push_back(fw::Group(LoadResString(IDS_CURRENT_FILE_LABEL)));
  c.push_back(fw::Progress(D::kFileBar).Width(300));
  // One hidden image per frame icon, on the file bar's row; Animate shows one at a time.
  for (int icon = D::kFirstFrameIcon; icon <= D::kLastFrameIcon; ++icon)
    c.push_back(fw::Image(icon, FramePicture(icon)).SameRow().Hidden());
  c.push_back(fw::Edit(D::kFileBox).ReadOnly().Width(340));
  c.push_back(fw::EndGroup());
  c.push_back(fw::Group(LoadResString(IDS_TOTAL)));
  c.push_back(fw::Progress(D::kTotalBar).Width(340));
  c.push_back(fw::Label(LoadResString(IDS_DOWNLD)));
  c.push_back(fw::Edit(D::kDownloadText).ReadOnly().SameRow());
  c.push_back(fw::Label(LoadResString(IDS_UPLOAD)));
  c.push_back(fw::Edit(D::kUploadText).ReadOnly().SameRow());
  c.push_back(fw::Label(LoadResString(IDS_ESTIMATED_TIME)));
  c.push_back(fw::Edit(D::kEstimateText).ReadOnly().SameRow());
  c.push_back(fw::Label(LoadResString(IDS_COPY_ALL), D::kModeLabel).Bold());
  c.push_back(fw::EndGroup());
  c.push_back(fw::Button(D::kJobInfo, LoadResString(IDS_JOB_INFO)));
  c.push_back(fw::DefaultButton(D::kStart, LoadResString(IDS_START)));
  c.push_back(fw::Button(fw::kIdCancel, LoadResString(IDS_CANCEL)));
  return t;
}

// Percent of `part` in `whole` in single precision, truncated, at most 100;
// 0 for an empty whole.
int Percent(int64_t part, int64_t whole) {
  // Example: part 50 of whole 200 gives 25; a part larger than the whole is clamped to 100.
  if (whole <= 0) return 0;
  const float value = static_cast<float>(part) * 100.0f / static_cast<float>(whole);
  return std::clamp(static_cast<int>(value), 0, 100);
}

}  // namespace

CTransferDlg::CTransferDlg(FtpSession& session, TransactionFile& jobFile, bool recoveryMode,
                           bool autoStart, TransferEstimate::Clock clock)
    : Dialog(TransferTemplate()),
      session_(session),
      jobFile_(jobFile),
      recoveryMode_(recoveryMode),
      autoStart_(autoStart),
      estimate_(std::move(clock)) {
  // Progress callbacks refresh only what changes: texts are not forced and the estimate may be
  // shown.
  progress.onRefresh = [this] { UpdateProgress(false, false); };
}

// Zeroes the byte counters and restarts the estimate clock, so the estimate is measured from now.
void CTransferDlg::ResetCounters() {
  progress.uploadedBytes = progress.downloadedBytes = 0;
  progress.windowABytes = progress.windowBBytes = 0;
  progress.currentFileBytes = 0;
  estimate_.Start();
  estimateShownAt_ = estimate_.now();
}

void CTransferDlg::OnInitDialog() {
  SetRange(kFileBar, 0, 100);
  SetPos(kFileBar, 0);
  SetRange(kTotalBar, 0, 100);
  SetPos(kTotalBar, 0);
  SetText(kModeLabel, LoadResString(recoveryMode_ ? IDS_COPY_IF_NEWER : IDS_COPY_ALL));
  ResetCounters();
  // Forced once to fill the size texts, with the estimate text left as it is.
  UpdateProgress(true, true);
  SetFocus(kStart);
  // The one-shot timer starts the job by itself unless Cancel or Job Info stops it first.
  if (autoStart_) StartTimer(kAutoStartTimer, kAutoStartMs, /*oneShot=*/true);
}

void CTransferDlg::OnTimer(int timerId) {
  if (timerId != kAutoStartTimer) return;
  StopTimer(kAutoStartTimer);
  Run();
}

void CTransferDlg::OnButton(int id) {
  if (id != kJobInfo) return Dialog::OnButton(id);
  StopTimer(kAutoStartTimer);  // the job then waits for "Start"
  JobInfoDialog info(jobFile_);
  info.DoModal();
}

void CTransferDlg::OnCancel() {
  StopTimer(kAutoStartTimer);
  // Before a run, Cancel just closes the window; during one it asks, and only sets the flags that
  // Run and TransferRecord check.
  if (!running) {
    EndDialog(fw::kIdCancel);
    return;
  }
  const fw::Answer answer =
      fw::ShowMessage(LoadResString(IDS_USER_BREAK_CANCEL_THE_TRANSACTION),
                      LoadResString(IDS_TALLOW), fw::Icon::Stop, fw::Buttons::YesNo);
  cancelRequested = answer == fw::Answer::Yes;
  // Also requests the application's cancel, which Cancelled reads as well.
  if (cancelRequested) session_.app().cancel.Request();
}

bool CTransferDlg::Cancelled() const {
  return cancelRequested || session_.app().cancel.Requested();
}

void CTransferDlg::Run() {
  // A second call while a run is under way returns at once.
  if (running) return;
  running = true;
  errorFlag = false;
  // Rewinding leaves the position just past the header, so readRecord starts at the first record.
  jobFile_.rewind();
  ResetCounters();
  Enable(kStart, false);
  Enable(kJobInfo, false);
  SetFocus(fw::kIdCancel);

  FileTransfer transfer(session_, progress);
  // The loop ends at the end of the file or at a damaged or cut-off record, as readRecord then
  // gives nothing.
  while (auto record = jobFile_.readRecord()) {
    // Cleared for each record so the file bar starts from zero.
    progress.currentFileBytes = 0;
    // Scheme and skipped records are passed over and keep their status.
    if (record->has(kScheme) || record->status == RecordStatus::Skipped) continue;
    if (record->kind == RecordKind::LocalCopy) continue;  // the local copy's business
    // Any other kind ends the run, leaving the records after it untouched.
    if (record->kind != RecordKind::Upload && record->kind != RecordKind::Download) break;
    const RecordStatus status = TransferRecord(*record, transfer);
    // The position is still the record's end, so this rewrites that record's status in place.
    jobFile_.setStatus(status);
    // DestinationNewer and DoneSourceKept set the flag too, since only Done leaves it unset.
    if (status != RecordStatus::Done) errorFlag = true;
    if (Cancelled()) break;
  }

  UpdateProgress(true, false);
  SetText(kEstimateText, "0");
  // The window closes with OK even after a cancel; errorFlag carries the outcome.
  EndDialog(fw::kIdOk);
}

RecordStatus CTransferDlg::TransferRecord(const JobRecord& record, FileTransfer& transfer) {
  currentFileSize = static_cast<int64_t>(record.size);
  // Resumes only in recovery mode, and only for records an earlier run left Broken or Failed.
  const bool resume = recoveryMode_ && (record.status == RecordStatus::Broken ||
                                        record.status == RecordStatus::Failed);
  jobFile_.setStatus(RecordStatus::Broken);  // stays so when the program ends meanwhile

  const bool upload = record.kind == RecordKind::Upload;
  // Direction 1 marks an upload and makes Animate run the frames forward.
  direction = upload ? 1 : 0;
  const bool onlyIfNewer = record.has(kOnlyIfNewer);
  const TransferResult result =
      upload ? transfer.Upload(record.firstPath, record.secondPath, resume, onlyIfNewer)
             : transfer.Download(record.firstPath, record.secondPath, resume, onlyIfNewer);
  if (result == TransferResult::DestinationNewer) return RecordStatus::DestinationNewer;
  // Any result other than Moved or DestinationNewer is recorded as a failure.
  if (result != TransferResult::Moved) return RecordStatus::Failed;

  // After a cancel the source is kept, yet the record still counts as Done.
  if (record.has(kRemoveSource) && !Cancelled()) {
    // A server path loses its leading slash before DeleteFile, so "/pub/a.txt" becomes
    // "pub/a.txt".
    const bool removed =
        upload ? platform::DeleteFile(record.secondPath)
               : session_.DeleteFile(record.firstPath.starts_with('/') ? record.firstPath.substr(1)
                                                                       : record.firstPath);
    if (!removed) return RecordStatus::DoneSourceKept;
  }
  return RecordStatus::Done;
}

void CTransferDlg::UpdateProgress(bool forceTexts, bool suppressEstimate) {
  const int64_t total = session_.downloadTotal + session_.uploadTotal;
  const int64_t moved = progress.downloadedBytes + progress.uploadedBytes;
  const int totalPercent = Percent(moved, total);
  SetPos(kFileBar, Percent(progress.currentFileBytes, currentFileSize));
  SetPos(kTotalBar, totalPercent);
  if (GetText(kFileBox) != progress.currentFile) SetText(kFileBox, progress.currentFile);

  const std::string text =
      estimate_.Text(totalPercent, {total - moved, progress.windowABytes, progress.windowBBytes});
  const int64_t now = estimate_.now();
  const int64_t seconds = now - estimateShownAt_;
  // The estimate text changes only once more than 4 seconds have passed since it was last shown,
  // unless texts are forced.
  if (seconds > 4 || forceTexts) {
    estimateShownAt_ = now;
    if (!suppressEstimate) SetText(kEstimateText, text);
  }

  WindowMemory& memory = Memory();
  // Seconds counts from the last estimate update, so a change between calls is the tick that paces
  // the size texts and the animation: calls at 2, 2 and 3 seconds tick on the first and the third.
  const bool ticked = seconds != memory.lastSeconds;
  memory.lastSeconds = seconds;
  if (ticked || forceTexts) {
    SetText(kDownloadText, formatSizeText(progress.downloadedBytes) + "/" +
                               formatSizeText(session_.downloadTotal));
    SetText(kUploadText,
            formatSizeText(progress.uploadedBytes) + "/" + formatSizeText(session_.uploadTotal));
  }

  fw::backend().DispatchMouseOnly();  // how Cancel is pressed during a transfer
  if (ticked) Animate();
}

void CTransferDlg::Animate() {
  WindowMemory& memory = Memory();
  // Frames 6 and 7 leave the last picture showing, which gives the pause.
  if (memory.frame <= 5) {
    const int shown = kFrameIcons[memory.frame];
    for (int icon = kFirstFrameIcon; icon <= kLastFrameIcon; ++icon) Show(icon, icon == shown);
  }
  // An upload runs the frames forward, a download backward.
  memory.frame = direction == 1 ? (memory.frame + 1) % 8 : (memory.frame + 7) % 8;
}

// The frame icon now visible, or 0 when none is shown.
int CTransferDlg::shownFrameIcon() const {
  for (int icon = kFirstFrameIcon; icon <= kLastFrameIcon; ++icon)
    if (IsVisible(icon)) return icon;
  return 0;
}

bool ShowTransferWindow(FtpSession& session, TransactionFile& jobFile, bool recoveryMode,
                        bool autoStart) {
  CBrindleApp& app = session.app();
  OperationScope scope(app);
  // A value of 0 for Ftp_T under Confirmations makes the window start the job by itself.
  if (app.settings().ReadInt("Confirmations", "Ftp_T") == 0) autoStart = true;
  CTransferDlg window(session, jobFile, recoveryMode, autoStart);
  window.DoModal();
  // Read after the window has closed: true when any transferred record ended with a status other
  // than Done.
  return window.errorFlag;
}

}  // namespace tallow
